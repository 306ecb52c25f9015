#pragma once
// INI text files as the program's files hold them: Windows-1251 on disk, CR LF line ends,
// sections and keys kept in the order they were first written, names matched without regard
// to letter case. Texts inside the program are UTF-8; files/CodePage1251.h converts them.
//
// Written layout: a "[Section]" line, then its "key=value" lines, every line ended by CR LF, no
// blank or comment lines, the way Windows' own profile writer lays out a file it creates:
// "[Parameters]\r\nversion=1.4\r\n[Main]\r\nh1.1=2\r\n".
//
// Reading is lenient: CR LF, LF or a lone CR end a line; a UTF-8 byte-order mark at the start is
// skipped; blanks (spaces, tabs) around section names, keys and values are dropped; ";" comment
// lines, lines without "=", keys before the first section and empty keys are ignored. A line that
// opens with "[" but has no "]" starts no usable section: the keys under it are dropped instead
// of landing in the section above. A repeated section merges into its first occurrence and of a
// repeated key the first wins, as Windows reads such files.
//
// Names match regardless of the case of Latin and Cyrillic letters (A/a, Я/я, Ё/ё, Ґ/ґ).
// Only the first line of a name or a value counts; a key ends before its first "=", a section
// name before its first "]", and blanks around them go at once, so Read gives the same before a
// save as after it. A key that is empty or starts with "[" or ";" could not be read back and is
// not written at all.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veltox {

class IniFile {
 public:
  enum class LoadStatus { Ok, Missing, Unreadable };

  // Larger files are refused as Unreadable: no program file comes near it, and a stray huge file
  // must not make the program allocate without bound.
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
  // Likewise a file of more sections and keys than this: a program file holds a few thousand,
  // and a stray file of millions of tiny keys must not cost seconds and hundreds of megabytes.
  static constexpr std::size_t kMaxNames = 1u << 18;

  IniFile();
  ~IniFile();
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;

  // Parses the bytes of a file (Windows-1251; CR LF, LF or CR line ends). Parsing stops at
  // kMaxNames sections and keys.
  static IniFile FromBytes(std::string_view bytes);
  // The whole file as it goes to disk.
  std::string ToBytes() const;

  // A missing file gives an empty IniFile and Missing; one that cannot be read, Unreadable (a
  // folder, a device, a file over kMaxFileBytes or kMaxNames), and into is left empty as well.
  static LoadStatus Load(const std::string& path, IniFile& into);
  // Written whole to a temporary file in the same folder and renamed over path.
  bool Save(const std::string& path) const;

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& fallback) const;
  // The value without a copy, valid until the file is next written, moved or destroyed.
  std::optional<std::string_view> ReadView(std::string_view section, std::string_view key) const;
  // A missing value or one that is not a decimal integer gives fallback. Only an optional sign
  // and decimal digits are taken ("0x1A" is not a number here); a value beyond the range of
  // long long gives fallback too.
  long long ReadInteger(std::string_view section, std::string_view key, long long fallback) const;
  // A value read as ReadInteger reads it; nullopt where that gives the fallback.
  static std::optional<long long> IntegerValue(std::string_view value);
  // Every key of the section and its value, in the file's order, each key once (the first
  // occurrence), as Read would find them: for a reader that takes a whole section.
  void ForEachKey(
      std::string_view section,
      const std::function<void(std::string_view key, std::string_view value)>& visit) const;
  // The same through every section in the file's order, each section once (a repeated one
  // merged into its first occurrence, under the name that one has).
  void ForEachKey(const std::function<void(std::string_view section, std::string_view key,
                                           std::string_view value)>& visit) const;

  // Rewriting a key keeps its place; a new key goes to the end of its section, a new section
  // to the end of the file. Only the first line of a value of several lines is kept.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, long long value);

  bool HasSection(std::string_view section) const;
  // Bytes of the longest value read or written (a value rewritten shorter still counts).
  std::size_t LongestValue() const;

 private:
  struct Data;
  Data* data_;  // null only after a move; every member treats that as an empty file
};

}  // namespace veltox
