#pragma once
// The settings file in the INI syntax of Qt's QSettings, which wrote it in earlier versions: a
// user's file reads back exactly, and what is written here reads back through QSettings too.
// UTF-8 on disk, unlike the program's other INI files.
//
// A key is a path of names joined by "/" ("Pos/List/Left"). Its first name is the file's
// section, the rest the key inside it, with "\" for "/": "[Pos]" then "List\Left=1"; a key of
// one name lives in "[General]". Key characters other than letters, digits, "_", "-" and "."
// are written "%XX" (up to U+00FF) or "%UXXXX". A value is quoted when it holds "," ";" "=" or
// starts or ends with a blank; '"' and "\" are escaped with "\", control characters as "\t",
// "\n", "\x1", ...; a leading "@" is doubled, since "@" opens QSettings' typed values.
//
// Reading takes what QSettings takes: CR LF, LF or CR line ends, a UTF-8 byte-order mark,
// ";" comments, blanks around keys and values, quotes anywhere in a value, octal and hex escapes
// (earlier versions wrote "\x441" for a Cyrillic letter). A value QSettings would not give as a
// text (a list "a, b", "@Invalid()", "@Rect(...)", "@Variant(...)") reads as missing; it is still
// written back as it was, like every key the program does not know. Of a repeated key the last
// value counts. Names match as QSettings matches them: exactly, but regardless of letter case
// on Windows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veltox {

class SettingsIniFile {
 public:
  enum class LoadStatus { Ok, Missing, Unreadable, TooLarge };

  // A larger file loads as empty, without being read: settings take a few kilobytes, and a
  // stray huge file must not cost seconds at every start.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
  // A longer text reads as missing, so as its default: it is above the longest path any system
  // takes, and no setting comes near it.
  static constexpr std::size_t kMaxTextChars = 1u << 15;

  static SettingsIniFile FromBytes(std::string_view bytes);
  std::string ToBytes() const;

  // A missing file, one that is no regular file or cannot be read, and one over kMaxFileBytes
  // all leave into empty.
  static LoadStatus Load(const std::string& path, SettingsIniFile& into);
  // Through WriteFileAtomically: on any failure the old file keeps its bytes.
  bool Save(const std::string& path) const;

  std::optional<std::string> Read(std::string_view key) const;
  // Rewriting a key keeps its place, a new key goes to the end of its section. True when the
  // stored text changed. An empty key, or one with an empty name in it, is not stored.
  bool Write(std::string_view key, std::string_view value);

 private:
  struct Entry {
    std::string key;
    std::string raw;  // the value as it stands in the file, escapes and quotes included
  };
  void Put(std::string key, std::string raw);

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;  // by the key as names match
};

}  // namespace veltox
