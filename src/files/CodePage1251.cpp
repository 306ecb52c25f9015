// Tuned for speed because the autosave encodes the whole sheet and the memory file on every
// "=": eight ASCII bytes go at a time and Russian letters by one run of the code page. What a
// fast path does not cover takes the plain path beside it: the full UTF-8 decoder and the
// code-page table.
#include "files/CodePage1251.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace veltox {

namespace {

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

}  // namespace

// Two bytes of U+07FF become the seven of "&#2047;".
std::size_t EncodedCp1251Bound(std::string_view utf8) {
  return utf8.size() + 3 * CountHighBytes(utf8);
}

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

// A byte of the code page becomes at most three bytes of UTF-8, and a decoded "&#N;" is shorter
// than the escape.
std::size_t AppendCp1251AsUtf8(std::string& out, std::string_view bytes) {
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

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out(EncodedCp1251Bound(utf8), '\0');
  out.resize(static_cast<std::size_t>(EncodeCp1251(utf8, out.data()) - out.data()));
  return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  AppendCp1251AsUtf8(out, bytes);
  return out;
}

}  // namespace veltox
