#pragma once
// Names and values as an INI file of the program can hold them, shared by the document
// (IniFile) and the one-pass writer (IniWriter) so both store a text the same way.

#include <array>
#include <cstddef>
#include <string_view>

namespace veltox::ini {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Bytes that end a text given by the program: a line break ends every text, "]" a section
// name and "=" a key.
inline constexpr unsigned char kEndsLine = 1;
inline constexpr unsigned char kEndsSection = 2;
inline constexpr unsigned char kEndsKey = 4;

constexpr std::array<unsigned char, 256> BuildEnds() {
  std::array<unsigned char, 256> ends{};
  ends['\r'] = ends['\n'] = kEndsLine;
  ends[']'] = kEndsSection;
  ends['='] = kEndsKey;
  return ends;
}

inline constexpr std::array<unsigned char, 256> kEnds = BuildEnds();

// What of a text the file can hold and give back: its first line, up to the first byte of
// `ends`, without surrounding blanks.
inline std::string_view Storable(std::string_view text, unsigned char ends) {
  ends |= kEndsLine;
  std::size_t end = 0;
  while (end < text.size() && (kEnds[static_cast<unsigned char>(text[end])] & ends) == 0) ++end;
  return Trim(text.substr(0, end));
}

inline std::string_view SectionName(std::string_view name) { return Storable(name, kEndsSection); }
inline std::string_view KeyName(std::string_view name) { return Storable(name, kEndsKey); }
inline std::string_view ValueText(std::string_view value) { return Storable(value, kEndsLine); }

// An empty key is ignored on reading, and a line opening with "[" or ";" is no key line.
inline bool StorableKey(std::string_view key) {
  return !key.empty() && key.front() != '[' && key.front() != ';';
}

}  // namespace veltox::ini
