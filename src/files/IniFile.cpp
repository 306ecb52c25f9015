// Tuned for speed because the autosave writes the whole sheet and the memory file on every
// "=", and a sheet is read back on every load of the autosave: encoding goes eight ASCII bytes
// at a time and Russian letters by one run of the code page, all names and values of a file
// live in one text, and lookups go through a hash index. Whatever a fast path does not cover
// takes the plain path beside it: byte by byte, through the full UTF-8 decoder and the
// code-page table, names folded one character at a time. The IniWriter spares the autosave
// even the index.
#include "files/IniFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace veltox {

namespace {

// ---------------------------------------------------------------------------------------------
// Windows-1251

// Code points of the bytes 0x80..0xFF. 0x98 is unassigned; like Windows it stands for U+0098.
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// The highest code point of the table is U+2122; a flat reverse table is then 8.5 KB.
constexpr std::size_t kReverseSize = 0x2123;

constexpr std::array<unsigned char, kReverseSize> BuildReverse() {
  std::array<unsigned char, kReverseSize> reverse{};
  for (std::size_t i = 0; i < kCp1251High.size(); ++i)
    reverse[kCp1251High[i]] = static_cast<unsigned char>(0x80 + i);
  return reverse;
}

constexpr std::array<unsigned char, kReverseSize> kReverse = BuildReverse();

bool Representable(char32_t cp) { return cp < 0x80 || (cp < kReverseSize && kReverse[cp] != 0); }

char* PutUtf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at s (lead byte >= 0x80), 0 when it is not one:
// overlong forms, surrogates and values past U+10FFFF are refused.
std::size_t DecodeUtf8(const unsigned char* s, std::size_t n, char32_t& cp) {
  const unsigned char c = s[0];
  if (c >= 0xC2 && c <= 0xDF) {
    if (n < 2 || !IsContinuation(s[1])) return 0;
    cp = (char32_t(c & 0x1F) << 6) | (s[1] & 0x3F);
    return 2;
  }
  if (c >= 0xE0 && c <= 0xEF) {
    if (n < 3 || !IsContinuation(s[1]) || !IsContinuation(s[2])) return 0;
    if (c == 0xE0 && s[1] < 0xA0) return 0;
    if (c == 0xED && s[1] > 0x9F) return 0;
    cp = (char32_t(c & 0x0F) << 12) | (char32_t(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (n < 4 || !IsContinuation(s[1]) || !IsContinuation(s[2]) || !IsContinuation(s[3])) return 0;
    if (c == 0xF0 && s[1] < 0x90) return 0;
    if (c == 0xF4 && s[1] > 0x8F) return 0;
    cp = (char32_t(c & 0x07) << 18) | (char32_t(s[1] & 0x3F) << 12) | (char32_t(s[2] & 0x3F) << 6) |
         (s[3] & 0x3F);
    return 4;
  }
  return 0;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Number of bytes of the text with the high bit set, eight at a time.
std::size_t CountHighBytes(std::string_view text) {
  const char* p = text.data();
  const std::size_t n = text.size();
  std::size_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    high += (((word & kHighBits) >> 7) * 0x0101010101010101ull) >> 56;
  }
  for (; i < n; ++i) high += static_cast<unsigned char>(p[i]) >> 7;
  return high;
}

// Room the Windows-1251 form of utf8 may need: only bytes of non-ASCII characters grow, each
// by at most 3 bytes (two bytes of U+07FF become the seven of "&#2047;").
std::size_t EncodedBound(std::string_view utf8) { return utf8.size() + 3 * CountHighBytes(utf8); }

// Writes the Windows-1251 form of utf8 to out, which has EncodedBound(utf8) bytes of room, and
// returns the end of what it wrote.
char* EncodeCp1251(std::string_view utf8, char* out) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    // Most text is ASCII: eight bytes at a time while no byte has its high bit set.
    std::uint64_t word;
    while (i + 8 <= n && (std::memcpy(&word, s + i, 8), (word & kHighBits) == 0)) {
      std::memcpy(out, &word, 8);
      out += 8;
      i += 8;
    }
    while (i < n && s[i] < 0x80) *out++ = static_cast<char>(s[i++]);
    // Russian letters А..я (U+0410..U+044F) are one run of the code page, 0xC0..0xFF.
    while (i + 1 < n) {
      if (s[i] == 0xD0 && s[i + 1] >= 0x90 && s[i + 1] <= 0xBF)
        *out++ = static_cast<char>(s[i + 1] + 0x30);
      else if (s[i] == 0xD1 && s[i + 1] >= 0x80 && s[i + 1] <= 0x8F)
        *out++ = static_cast<char>(s[i + 1] + 0x70);
      else
        break;
      i += 2;
    }
    if (i == n || s[i] < 0x80) continue;
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(s + i, n - i, cp);
    if (length == 0) {
      *out++ = '?';
      ++i;
      continue;
    }
    i += length;
    if (cp < kReverseSize && kReverse[cp] != 0) {
      *out++ = static_cast<char>(kReverse[cp]);
    } else {
      *out++ = '&';
      *out++ = '#';
      out = std::to_chars(out, out + 7, std::uint32_t{cp}).ptr;
      *out++ = ';';
    }
  }
  return out;
}

// Length of an "&#N;" at s that the writer would have produced for a character the code page
// cannot hold, 0 otherwise.
std::size_t ParseEscape(const unsigned char* s, std::size_t n, char32_t& cp) {
  if (n < 4 || s[1] != '#' || s[2] < '1' || s[2] > '9') return 0;
  char32_t value = 0;
  std::size_t i = 2;
  while (i < n && i < 9 && s[i] >= '0' && s[i] <= '9') value = value * 10 + (s[i++] - '0');
  if (i == n || s[i] != ';') return 0;
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) || Representable(value)) return 0;
  cp = value;
  return i + 1;
}

// True when one of the eight bytes is an "&".
bool HasAmpersand(std::uint64_t word) {
  const std::uint64_t x = word ^ 0x2626262626262626ull;
  return ((x - 0x0101010101010101ull) & ~x & kHighBits) != 0;
}

struct Utf8Form {
  char bytes[4];
  unsigned char length;
};

constexpr std::array<Utf8Form, 128> BuildUtf8High() {
  std::array<Utf8Form, 128> forms{};
  for (std::size_t i = 0; i < 128; ++i) {
    const char32_t cp = kCp1251High[i];
    Utf8Form& f = forms[i];
    if (cp < 0x800) {
      f.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
      f.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
      f.length = 2;
    } else {
      f.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
      f.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      f.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
      f.length = 3;
    }
  }
  return forms;
}

constexpr std::array<Utf8Form, 128> kUtf8High = BuildUtf8High();

// Appends the UTF-8 of Windows-1251 bytes to out, growing it once, and returns where it starts.
// A byte of the code page becomes at most three bytes of UTF-8, and a decoded "&#N;" is shorter
// than the escape.
std::size_t AppendDecoded(std::string& out, std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const std::size_t start = out.size();
  // One spare byte beyond the worst case: a letter is copied as a whole Utf8Form::bytes.
  out.resize(start + n + 2 * CountHighBytes(bytes) + 1);
  char* const first = out.data() + start;
  char* end = first;
  for (std::size_t i = 0; i < n;) {
    std::uint64_t word;
    while (i + 8 <= n && (std::memcpy(&word, s + i, 8), (word & kHighBits) == 0) &&
           !HasAmpersand(word)) {
      std::memcpy(end, &word, 8);
      end += 8;
      i += 8;
    }
    for (; i < n && s[i] >= 0x80; ++i) {  // a run of letters
      const Utf8Form& form = kUtf8High[s[i] - 0x80];
      std::memcpy(end, form.bytes, 4);
      end += form.length;
    }
    if (i == n) break;
    char32_t cp = 0;
    const std::size_t length = s[i] == '&' ? ParseEscape(s + i, n - i, cp) : 0;
    if (length != 0) {
      end = PutUtf8(end, cp);
      i += length;
    } else {
      *end++ = static_cast<char>(s[i++]);
    }
  }
  out.resize(start + static_cast<std::size_t>(end - first));
  return start;
}

// ---------------------------------------------------------------------------------------------
// Names

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Bytes that end a text given by the program: a line break ends every text, "]" a section
// name and "=" a key.
constexpr unsigned char kEndsLine = 1;
constexpr unsigned char kEndsSection = 2;
constexpr unsigned char kEndsKey = 4;

constexpr std::array<unsigned char, 256> BuildEnds() {
  std::array<unsigned char, 256> ends{};
  ends['\r'] = ends['\n'] = kEndsLine;
  ends[']'] = kEndsSection;
  ends['='] = kEndsKey;
  return ends;
}

constexpr std::array<unsigned char, 256> kEnds = BuildEnds();

// What of a text the file can hold and give back: its first line, up to the first byte of
// `ends`, without surrounding blanks.
std::string_view Storable(std::string_view text, unsigned char ends) {
  ends |= kEndsLine;
  std::size_t end = 0;
  while (end < text.size() && (kEnds[static_cast<unsigned char>(text[end])] & ends) == 0) ++end;
  return Trim(text.substr(0, end));
}

std::string_view SectionName(std::string_view name) { return Storable(name, kEndsSection); }
std::string_view KeyName(std::string_view name) { return Storable(name, kEndsKey); }
std::string_view ValueText(std::string_view value) { return Storable(value, kEndsLine); }

// An empty key is ignored on reading, and a line opening with "[" or ";" is no key line.
bool StorableKey(std::string_view key) {
  return !key.empty() && key.front() != '[' && key.front() != ';';
}

constexpr std::array<unsigned char, 256> BuildLowerAscii() {
  std::array<unsigned char, 256> lower{};
  for (std::size_t c = 0; c < 256; ++c)
    lower[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  return lower;
}

constexpr std::array<unsigned char, 256> kLowerAscii = BuildLowerAscii();

// Case folding of Latin and Cyrillic letters on UTF-8. Every folded letter keeps its length
// (one byte or two), so a folded name has the bytes of the name at the same positions and can
// be compared with the raw one in place. Folds the character at s[i] (not ASCII) into out and
// returns its length.
std::size_t FoldStep(const unsigned char* s, std::size_t n, std::size_t i, unsigned char* out) {
  const unsigned char c = s[i];
  if (c == 0xD0 && i + 1 < n) {
    const unsigned char d = s[i + 1];
    if (d >= 0x80 && d <= 0x8F) {  // Ѐ..Џ -> ѐ..џ
      out[0] = 0xD1;
      out[1] = static_cast<unsigned char>(d + 0x10);
      return 2;
    }
    if (d >= 0x90 && d <= 0x9F) {  // А..П -> а..п
      out[0] = 0xD0;
      out[1] = static_cast<unsigned char>(d + 0x20);
      return 2;
    }
    if (d >= 0xA0 && d <= 0xAF) {  // Р..Я -> р..я
      out[0] = 0xD1;
      out[1] = static_cast<unsigned char>(d - 0x20);
      return 2;
    }
  }
  if (c == 0xD2 && i + 1 < n && s[i + 1] == 0x90) {  // Ґ -> ґ
    out[0] = 0xD2;
    out[1] = 0x91;
    return 2;
  }
  out[0] = c;
  return 1;
}

bool MatchesFolded(std::string_view raw, std::string_view folded) {
  if (raw.size() != folded.size()) return false;
  const auto* s = reinterpret_cast<const unsigned char*>(raw.data());
  const auto* f = reinterpret_cast<const unsigned char*>(folded.data());
  unsigned char step[2];
  for (std::size_t i = 0; i < raw.size();) {
    if (s[i] < 0x80) {
      if (kLowerAscii[s[i]] != f[i]) return false;
      ++i;
      continue;
    }
    const std::size_t length = FoldStep(s, raw.size(), i, step);
    if (step[0] != f[i] || (length == 2 && step[1] != f[i + 1])) return false;
    i += length;
  }
  return true;
}

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

// Differs from run to run, so a file cannot be made in advance to pile its names onto a few
// slots of the index and make every lookup walk them all.
std::uint64_t HashSeed() {
  static const std::uint64_t seed =
      Mix(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
          reinterpret_cast<std::uintptr_t>(&seed));
  return seed;
}

// A name folded to lower case and hashed, on the stack when it is short.
class FoldedName {
 public:
  // seed: the file's HashSeed.
  FoldedName(std::string_view name, std::uint64_t seed) {
    const std::size_t n = name.size();
    // Zeros after the name up to a whole word let the hash read words only.
    const std::size_t words = (n + 7) / 8;
    auto* out = reinterpret_cast<unsigned char*>(local_);
    if (words * 8 > sizeof local_) {
      heap_.resize(words * 8);
      out = reinterpret_cast<unsigned char*>(heap_.data());
    }
    if (words > 0) std::memset(out + (words - 1) * 8, 0, 8);
    const auto* s = reinterpret_cast<const unsigned char*>(name.data());
    unsigned char high = 0;
    for (std::size_t i = 0; i < n; ++i) {
      out[i] = kLowerAscii[s[i]];
      high |= s[i];
    }
    if (high & 0x80) {  // not only ASCII: Cyrillic letters fold too
      for (std::size_t i = 0; i < n;) i += s[i] < 0x80 ? 1 : FoldStep(s, n, i, out + i);
    }
    text_ = std::string_view(reinterpret_cast<const char*>(out), n);
    std::uint64_t h = (0x9E3779B97F4A7C15ull * (n + 1)) ^ seed;
    for (std::size_t w = 0; w < words; ++w) {
      std::uint64_t word;
      std::memcpy(&word, out + w * 8, 8);
      h = (h ^ word) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    hash_ = h;
  }
  FoldedName(const FoldedName&) = delete;
  FoldedName& operator=(const FoldedName&) = delete;

  std::string_view Text() const { return text_; }
  std::uint32_t SectionHash() const { return static_cast<std::uint32_t>(Mix(hash_) >> 32); }
  // Keys of all sections share one table, so the section takes part in the hash.
  std::uint32_t KeyHash(std::uint32_t section) const {
    return static_cast<std::uint32_t>(
        Mix(hash_ ^ ((std::uint64_t{section} + 1) * 0x9E3779B97F4A7C15ull)) >> 32);
  }

 private:
  alignas(8) char local_[64];
  std::string heap_;
  std::string_view text_;
  std::uint64_t hash_ = 0;
};

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// Open addressing over indexes into a vector; nothing is ever removed.
class IndexTable {
 public:
  void Reserve(std::size_t count) {
    if (count * 2 > slots_.size()) Grow(count * 2);
  }

  template <class Matches>
  std::uint32_t Find(std::uint32_t hash, Matches matches) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.index == kNone) return kNone;
      if (slot.hash == hash && matches(slot.index)) return slot.index;
    }
  }

  void Insert(std::uint32_t hash, std::uint32_t index) {
    if ((count_ + 1) * 2 > slots_.size()) Grow((count_ + 1) * 2);
    Place(hash, index);
    ++count_;
  }

 private:
  struct Slot {
    std::uint32_t index = kNone;
    std::uint32_t hash = 0;
  };

  void Grow(std::size_t wanted) {
    std::size_t size = 16;
    while (size < wanted) size *= 2;
    std::vector<Slot> old(size);
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.index != kNone) Place(slot.hash, slot.index);
  }

  void Place(std::uint32_t hash, std::uint32_t index) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].index != kNone) at = (at + 1) & mask;
    slots_[at] = {index, hash};
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// IniFile

// All names and values live one after another in one text, so that a file of thousands of
// keys costs a handful of allocations instead of two per key, and reading and writing a file
// walk memory in order.
struct IniFile::Data {
  struct Span {
    std::size_t at = 0;
    std::size_t length = 0;
  };
  struct Section {
    Span name;
    std::uint32_t first = kNone;  // entries in written order, chained through Entry::next
    std::uint32_t last = kNone;
  };
  struct Entry {
    Span key;
    Span value;
    std::uint32_t section = 0;
    std::uint32_t next = kNone;
  };

  std::string text;
  const std::uint64_t seed = HashSeed();
  bool overfull = false;  // parsing stopped at kMaxNames
  // Of every value ever held, so a reader can tell at once that none is out of the ordinary.
  std::size_t longestValue = 0;
  // Bytes of text no name or value refers to: a read file's brackets, line ends and comments,
  // and what rewritten values left behind.
  std::size_t garbage = 0;
  std::vector<Section> sections;
  std::vector<Entry> entries;
  IndexTable sectionIndex;
  IndexTable entryIndex;              // keyed by section and folded key together
  std::uint32_t lastWritten = kNone;  // section of the last WriteString
  mutable std::atomic<std::uint32_t> lastRead{kNone};

  std::string_view View(Span span) const { return {text.data() + span.at, span.length}; }

  Span Append(std::string_view part) {
    const Span span{text.size(), part.size()};
    text.append(part);
    return span;
  }

  // Span of a part of text.
  Span SpanOf(std::string_view part) const {
    return {static_cast<std::size_t>(part.data() - text.data()), part.size()};
  }

  std::uint32_t FindSection(const FoldedName& name) const {
    return sectionIndex.Find(name.SectionHash(), [&](std::uint32_t i) {
      return MatchesFolded(View(sections[i].name), name.Text());
    });
  }

  std::uint32_t AddSection(Span name, const FoldedName& folded) {
    const auto index = static_cast<std::uint32_t>(sections.size());
    sections.push_back({name});
    sectionIndex.Insert(folded.SectionHash(), index);
    return index;
  }

  std::uint32_t FindEntry(std::uint32_t section, const FoldedName& key) const {
    return entryIndex.Find(key.KeyHash(section), [&](std::uint32_t i) {
      return entries[i].section == section && MatchesFolded(View(entries[i].key), key.Text());
    });
  }

  void AddEntry(std::uint32_t section, const FoldedName& folded, Span key, Span value) {
    const auto index = static_cast<std::uint32_t>(entries.size());
    entries.push_back({key, value, section});
    Section& owner = sections[section];
    if (owner.last == kNone)
      owner.first = index;
    else
      entries[owner.last].next = index;
    owner.last = index;
    entryIndex.Insert(folded.KeyHash(section), index);
  }

  void SetValue(Entry& entry, std::string_view value) {
    if (value.size() <= entry.value.length) {
      std::copy(value.begin(), value.end(),
                text.begin() + static_cast<std::ptrdiff_t>(entry.value.at));
      garbage += entry.value.length - value.size();
      entry.value.length = value.size();
    } else {
      garbage += entry.value.length;
      entry.value = Append(value);
    }
    // A value rewritten over and over must not grow the text without end.
    if (garbage > 4096 && garbage > text.size() / 2) Compact();
  }

  void Compact() {
    std::string packed;
    packed.reserve(text.size() - garbage);
    const auto move = [&](Span& span) {
      const std::size_t at = packed.size();
      packed.append(View(span));
      span.at = at;
    };
    for (Section& section : sections) move(section.name);
    for (Entry& entry : entries) {
      move(entry.key);
      move(entry.value);
    }
    text.swap(packed);
    garbage = 0;
  }

  // Names already made storable by SectionName and KeyName.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const {
    // Readers, too, go through a section key by key. Relaxed: it is only a hint, and const
    // lookups stay safe from several threads.
    std::uint32_t s = lastRead.load(std::memory_order_relaxed);
    if (s >= sections.size() || View(sections[s].name) != section) {
      s = FindSection(FoldedName(section, seed));
      if (s == kNone) return std::nullopt;
      lastRead.store(s, std::memory_order_relaxed);
    }
    const std::uint32_t e = FindEntry(s, FoldedName(key, seed));
    if (e == kNone) return std::nullopt;
    return View(entries[e].value);
  }
};

IniFile::IniFile() : data_(new Data) {}
IniFile::~IniFile() { delete data_; }
IniFile::IniFile(IniFile&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
IniFile& IniFile::operator=(IniFile&& other) noexcept {
  std::swap(data_, other.data_);
  return *this;
}

IniFile IniFile::FromBytes(std::string_view bytes) {
  IniFile file;
  Data& d = *file.data_;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // The whole file is decoded at once and kept: names and values are spans of it. Parsing the
  // UTF-8 is the same as parsing the bytes, since neither a Cyrillic letter nor a decoded
  // "&#N;" has an ASCII byte in it.
  AppendDecoded(d.text, bytes);
  const std::string_view text = d.text;  // nothing is added to it while parsing

  // Program files hold a key in every 20 bytes or so and a section in every 130; reserving for
  // that spares most regrowth, and the cap keeps a huge damaged file from reserving much.
  constexpr std::size_t kReserveCap = 16384;
  d.entries.reserve(std::min(text.size() / 16, kReserveCap));
  d.sections.reserve(std::min(text.size() / 64, kReserveCap));
  d.entryIndex.Reserve(d.entries.capacity());
  d.sectionIndex.Reserve(d.sections.capacity());

  std::uint32_t section = kNone;  // kNone before the first section and under a broken header
  std::size_t used = 0;           // bytes of text that names and values refer to
  const std::size_t n = text.size();
  const auto next = [&](char c, std::size_t from) {
    const void* found = std::memchr(text.data() + from, c, n - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : n;
  };
  std::size_t room = kMaxNames;  // names still to be taken; Load refuses a file that has more
  // The next CR and LF are looked up again only once passed, so a file that uses only one of
  // them is still scanned once, not once per line.
  std::size_t nextCr = next('\r', 0);
  std::size_t nextLf = next('\n', 0);
  std::size_t pos = 0;
  while (pos < n) {
    if (nextCr < pos) nextCr = next('\r', pos);
    if (nextLf < pos) nextLf = next('\n', pos);
    const std::size_t end = std::min(nextCr, nextLf);
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + (end == nextCr && nextLf == end + 1 ? 2 : 1);

    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos) {
        section = kNone;
        continue;
      }
      const std::string_view name = Trim(line.substr(1, close - 1));
      const FoldedName folded(name, d.seed);
      section = d.FindSection(folded);  // a repeated section goes on with the first one
      if (section == kNone) {
        if (room == 0) {
          d.overfull = true;
          break;
        }
        --room;
        section = d.AddSection(d.SpanOf(name), folded);
        used += name.size();
      }
      continue;
    }
    if (section == kNone) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) continue;
    const FoldedName folded(key, d.seed);
    if (d.FindEntry(section, folded) != kNone) continue;  // the first occurrence wins
    if (room == 0) {
      d.overfull = true;
      break;
    }
    --room;
    const std::string_view value = Trim(line.substr(equals + 1));
    d.AddEntry(section, folded, d.SpanOf(key), d.SpanOf(value));
    used += key.size() + value.size();
  }
  d.garbage = n - used;
  std::size_t longest = 0;
  for (const Data::Entry& entry : d.entries) longest = std::max(longest, entry.value.length);
  d.longestValue = longest;
  return file;
}

std::string IniFile::ToBytes() const {
  if (!data_) return {};
  const Data& d = *data_;
  // One allocation for the worst case: all the text, rewritten values' leftovers included.
  std::string bytes(EncodedBound(d.text) + d.sections.size() * 4 + d.entries.size() * 3, '\0');
  char* out = bytes.data();
  for (const auto& section : d.sections) {
    *out++ = '[';
    out = EncodeCp1251(d.View(section.name), out);
    out = std::copy_n("]\r\n", 3, out);
    for (std::uint32_t e = section.first; e != kNone; e = d.entries[e].next) {
      const auto& entry = d.entries[e];
      out = EncodeCp1251(d.View(entry.key), out);
      *out++ = '=';
      out = EncodeCp1251(d.View(entry.value), out);
      out = std::copy_n("\r\n", 2, out);
    }
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}

// Texts are UTF-8; the path type is told so, which matters on Windows.
std::filesystem::path FsPath(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

IniFile::LoadStatus IniFile::Load(const std::string& path, IniFile& into) {
  namespace fs = std::filesystem;
  into = IniFile();
  const fs::path fsPath = FsPath(path);
  std::error_code error;
  const fs::file_status status = fs::status(fsPath, error);
  if (status.type() == fs::file_type::not_found) return LoadStatus::Missing;
  // Folders, devices and pipes are refused: a pipe or a device could block or never end.
  if (error || !fs::is_regular_file(status)) return LoadStatus::Unreadable;
  const std::uintmax_t size = fs::file_size(fsPath, error);
  if (error || size > kMaxFileBytes) return LoadStatus::Unreadable;

  std::ifstream in(fsPath, std::ios::binary);
  if (!in) return LoadStatus::Unreadable;
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return LoadStatus::Unreadable;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  // A file that grew since its size was taken is read as far as that size: the writer of this
  // program replaces files by rename, so a growing file is someone else's and half of it is as
  // good as any.
  into = FromBytes(bytes);
  if (into.data_->overfull) {
    into = IniFile();
    return LoadStatus::Unreadable;
  }
  return LoadStatus::Ok;
}

bool IniFile::Save(const std::string& path) const { return WriteFileAtomically(path, ToBytes()); }

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
  const std::string_view keyName = KeyName(key);
  if (!data_ || !StorableKey(keyName)) return std::nullopt;
  if (const auto value = data_->Find(SectionName(section), keyName)) return std::string(*value);
  return std::nullopt;
}

std::optional<std::string_view> IniFile::ReadView(std::string_view section,
                                                  std::string_view key) const {
  const std::string_view keyName = KeyName(key);
  if (!data_ || !StorableKey(keyName)) return std::nullopt;
  return data_->Find(SectionName(section), keyName);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
  std::optional<std::string> value = Read(section, key);
  return value ? std::move(*value) : fallback;
}

long long IniFile::ReadInteger(std::string_view section, std::string_view key,
                               long long fallback) const {
  const std::string_view keyName = KeyName(key);
  if (!data_ || !StorableKey(keyName)) return fallback;
  const std::optional<std::string_view> value = data_->Find(SectionName(section), keyName);
  if (!value) return fallback;
  std::string_view text = Trim(*value);
  // from_chars takes a "-" but no "+"; after either sign a digit must follow.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  const std::size_t sign = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() == sign || text[sign] < '0' || text[sign] > '9') return fallback;
  long long result = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (status != std::errc() || end != text.data() + text.size()) return fallback;
  return result;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view keyName = KeyName(key);
  if (!StorableKey(keyName)) return;
  if (!data_) data_ = new Data;
  Data& d = *data_;
  // Writers fill one section after another; the section of the last write needs no lookup.
  const std::string_view sectionName = SectionName(section);
  if (d.lastWritten >= d.sections.size() || d.View(d.sections[d.lastWritten].name) != sectionName) {
    const FoldedName folded(sectionName, d.seed);
    d.lastWritten = d.FindSection(folded);
    if (d.lastWritten == kNone) d.lastWritten = d.AddSection(d.Append(sectionName), folded);
  }
  const std::uint32_t s = d.lastWritten;
  const FoldedName folded(keyName, d.seed);
  const std::string_view text = ValueText(value);
  d.longestValue = std::max(d.longestValue, text.size());
  const std::uint32_t e = d.FindEntry(s, folded);
  if (e != kNone) {
    d.SetValue(d.entries[e], text);
  } else {
    const Data::Span keySpan = d.Append(keyName);
    d.AddEntry(s, folded, keySpan, d.Append(text));
  }
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  WriteString(section, key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

std::size_t IniFile::LongestValue() const { return data_ ? data_->longestValue : 0; }

bool IniFile::HasSection(std::string_view section) const {
  return data_ && data_->FindSection(FoldedName(SectionName(section), data_->seed)) != kNone;
}

// ---------------------------------------------------------------------------------------------
// Atomic writes

namespace {

// pid and a counter make the name unique among running writers; O_EXCL / CREATE_NEW guard
// against a leftover of a killed run, which the retry then steps over.
std::string TemporaryName(const std::string& path, unsigned long pid, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp" + std::to_string(pid) + "_" + std::to_string(counter++) + "_" +
         std::to_string(attempt);
}

constexpr unsigned kAttempts = 16;

// The writer's process id of a name TemporaryName made, 0 for any other name.
unsigned long WriterOfTemporaryName(std::string_view name) {
  // Backwards: attempt, counter, pid, each digits before a separator.
  const auto digitsBefore = [&](char separator) -> std::optional<std::string_view> {
    const std::size_t start = name.find_last_not_of("0123456789");
    if (start == std::string_view::npos || start + 1 == name.size() || name[start] != separator)
      return std::nullopt;
    const std::string_view digits = name.substr(start + 1);
    name = name.substr(0, start);
    return digits;
  };
  if (!digitsBefore('_') || !digitsBefore('_')) return 0;
  const std::optional<std::string_view> pid = digitsBefore('p');
  if (!pid || name.size() < 4 || name.substr(name.size() - 3) != ".tm") return 0;
  unsigned long value = 0;
  const auto [end, status] = std::from_chars(pid->data(), pid->data() + pid->size(), value);
  return status == std::errc() && end == pid->data() + pid->size() ? value : 0;
}

}  // namespace

#ifdef _WIN32

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

}  // namespace

namespace {

bool ProcessIsRunning(unsigned long pid) {
  if (pid == GetCurrentProcessId()) return true;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // No such process; any other failure (no rights) may be a running writer.
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::wstring target = Wide(path);
  // A read-only file is refused, as writing it in place would be.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return false;
  std::wstring temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < kAttempts && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = Wide(TemporaryName(path, GetCurrentProcessId(), attempt));
    handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    ok = WriteFile(handle, bytes.data(), chunk, &written, nullptr) && written > 0;
    bytes.remove_prefix(written);
  }
  ok = CloseHandle(handle) && ok;
  ok = ok && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

#else

namespace {

bool ProcessIsRunning(unsigned long pid) {
  const auto id = static_cast<pid_t>(pid);
  if (id <= 0 || static_cast<unsigned long>(id) != pid) return true;  // no id a writer had
  if (id == getpid()) return true;
  // EPERM: it runs, under another user.
  return kill(id, 0) == 0 || errno != ESRCH;
}

}  // namespace

bool WriteFileAtomically(const std::string& linkOrPath, std::string_view bytes) {
  // A symbolic link is written through to the file it names, and a file the user may not
  // write is refused, as writing it in place would be: the rename alone needs only the folder.
  std::string path = linkOrPath;
  struct stat link {};
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      path = real;
      std::free(real);
    }
  }
  if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return false;
  std::string temporary;
  int fd = -1;
  for (unsigned attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    temporary = TemporaryName(path, static_cast<unsigned long>(getpid()), attempt);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // The replacement keeps the permissions of the file it replaces.
  struct stat old {};
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)fchmod(fd, old.st_mode & 07777);
  bool ok = true;
  while (ok && !bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    ok = written > 0;
    if (ok) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

#endif

int RemoveStaleTemporaryFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(FsPath(folder), error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& path = it->path();
    const std::u8string name = path.filename().u8string();
    const unsigned long pid = WriterOfTemporaryName(
        std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
    std::error_code ignored;
    // A link or a folder of such a name is nothing the writer made.
    if (pid == 0 || !it->is_regular_file(ignored) || it->is_symlink(ignored) ||
        ProcessIsRunning(pid))
      continue;
    if (fs::remove(path, ignored)) ++removed;
  }
  return removed;
}

namespace {

// Names that differ in letter case only are one file on Windows.
bool SameFileName(std::string_view a, std::string_view b) {
#ifdef _WIN32
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
#else
  return a == b;
#endif
}

// The lock file holds its writer's process id on its first line; one killed before it wrote
// that is empty.
bool LockIsStale(const std::filesystem::path& lock) {
  std::ifstream in(lock, std::ios::binary);
  char head[32] = {};
  in.read(head, sizeof head - 1);
  unsigned long pid = 0;
  const auto [end, status] = std::from_chars(head, head + in.gcount(), pid);
  if (status != std::errc() || end == head) return true;
  return !ProcessIsRunning(pid);
}

}  // namespace

int RemoveStaleLeftoversOf(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target = FsPath(path);
  const std::u8string targetName = target.filename().u8string();
  if (targetName.empty()) return 0;
  const std::string_view name(reinterpret_cast<const char*>(targetName.data()), targetName.size());
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::u8string entryName = it->path().filename().u8string();
    const std::string_view entry(reinterpret_cast<const char*>(entryName.data()), entryName.size());
    if (entry.size() <= name.size() + 1 || !SameFileName(entry.substr(0, name.size()), name) ||
        entry[name.size()] != '.')
      continue;
    const std::string_view rest = entry.substr(name.size() + 1);
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
    bool stale = false;
    if (SameFileName(rest, "lock")) {
      stale = LockIsStale(it->path());
    } else if (rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](char c) {
                 return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
               })) {
      // That library's writes last milliseconds, and this program makes none through it now.
      stale = true;
    } else if (rest.substr(0, 3) == "tmp") {
      const unsigned long pid = WriterOfTemporaryName(entry);
      stale = pid != 0 && !ProcessIsRunning(pid);
    }
    if (stale && fs::remove(it->path(), ignored)) ++removed;
  }
  return removed;
}

// ---------------------------------------------------------------------------------------------
// IniWriter

// The most a byte of UTF-8 grows to in Windows-1251: "&#2047;" for the two bytes of U+07FF.
constexpr std::size_t kEncodedPerByte = 4;

char* IniWriter::Room(std::size_t n) {
  // Grown by doubling, so filling it with zeros costs once, not per line.
  if (bytes_.size() - used_ < n) bytes_.resize(std::max(bytes_.size() * 2, used_ + n));
  return bytes_.data() + used_;
}

void IniWriter::Section(std::string_view name) {
  const std::string_view stored = SectionName(name);
  char* out = Room(stored.size() * kEncodedPerByte + 4);
  *out++ = '[';
  out = EncodeCp1251(stored, out);
  out = std::copy_n("]\r\n", 3, out);
  used_ = static_cast<std::size_t>(out - bytes_.data());
}

void IniWriter::Line(std::string_view key, std::string_view value) {
  const std::string_view storedKey = KeyName(key);
  if (!StorableKey(storedKey)) return;
  const std::string_view storedValue = ValueText(value);
  char* out = Room((storedKey.size() + storedValue.size()) * kEncodedPerByte + 3);
  out = EncodeCp1251(storedKey, out);
  *out++ = '=';
  out = EncodeCp1251(storedValue, out);
  out = std::copy_n("\r\n", 2, out);
  used_ = static_cast<std::size_t>(out - bytes_.data());
}

std::string IniWriter::Take() {
  bytes_.resize(used_);
  used_ = 0;
  return std::move(bytes_);
}

void IniWriter::Key(std::string_view key, std::string_view value) { Line(key, value); }

void IniWriter::Key(std::string_view key, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Line(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void IniWriter::Key(std::string_view prefix, int number, std::string_view value) {
  char name[48];
  if (prefix.size() > sizeof name - 12)
    return Line(std::string(prefix) + std::to_string(number), value);
  std::copy(prefix.begin(), prefix.end(), name);
  const auto end = std::to_chars(name + prefix.size(), name + sizeof name, number).ptr;
  Line(std::string_view(name, static_cast<std::size_t>(end - name)), value);
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(FsPath(path), error);
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out(EncodedBound(utf8), '\0');
  out.resize(static_cast<std::size_t>(EncodeCp1251(utf8, out.data()) - out.data()));
  return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  AppendDecoded(out, bytes);
  return out;
}

}  // namespace veltox
