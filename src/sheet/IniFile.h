#pragma once
// INI text files as the program's files hold them: Windows-1251 on disk, CR LF line ends,
// sections and keys kept in the order they were first written, names matched without regard
// to letter case. Texts inside the program are UTF-8; conversion happens only here.

#include <optional>
#include <string>
#include <string_view>

namespace veltox {

class IniFile {
 public:
  enum class LoadStatus { Ok, Missing, Unreadable };

  IniFile();
  ~IniFile();
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;

  // Parses the bytes of a file (Windows-1251; CR LF, LF or CR line ends).
  static IniFile FromBytes(std::string_view bytes);
  // The whole file as it goes to disk.
  std::string ToBytes() const;

  // A missing file gives an empty IniFile and Missing; one that cannot be read, Unreadable.
  static LoadStatus Load(const std::string& path, IniFile& into);
  // Written whole to a temporary file in the same folder and renamed over path.
  bool Save(const std::string& path) const;

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& fallback) const;
  // A missing value or one that is not a decimal integer gives fallback.
  long long ReadInteger(std::string_view section, std::string_view key, long long fallback) const;

  // Rewriting a key keeps its place; a new key goes to the end of its section, a new section
  // to the end of the file. Only the first line of a value of several lines is kept.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, long long value);

  bool HasSection(std::string_view section) const;

 private:
  struct Data;
  Data* data_;
};

// Writes bytes to a temporary file beside path and renames it over path: a crash at any
// moment leaves the old file or the new one, never a part.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Windows-1251 at the file boundary. A character the code page cannot hold is written as
// "&#N;" (N its decimal code point) and read back, so no text is lost.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view bytes);

}  // namespace veltox
