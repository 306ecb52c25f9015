#pragma once
// Writes INI files in the layout files/IniFile.h describes.

#include <cstddef>
#include <string>
#include <string_view>

namespace veltox {

// A file written whole in one pass, straight to its bytes: sections and keys go out in the
// order given, with the same sanitising and encoding as IniFile. Each section and each key of
// a section must be given once; there is no lookup, which makes the autosave of a long sheet
// cheap.
class IniWriter {
 public:
  explicit IniWriter(std::size_t expectedBytes = 0) : bytes_(expectedBytes, '\0') {}
  void Section(std::string_view name);
  void Key(std::string_view key, std::string_view value);
  void Key(std::string_view key, long long value);
  // Keys named by a prefix and a number, as "h1." and 12 give "h1.12".
  void Key(std::string_view prefix, int number, std::string_view value);
  std::size_t Size() const { return used_; }  // of the bytes written so far
  // The file's bytes; the writer is empty afterwards.
  std::string Take();

 private:
  // Room for at least n more bytes at the end of what is written.
  char* Room(std::size_t n);
  void Line(std::string_view key, std::string_view value);
  std::string bytes_;  // sized ahead; the first used_ bytes are the file
  std::size_t used_ = 0;
};

}  // namespace veltox
