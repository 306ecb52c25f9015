/*
 * Reads and writes settings in the INI dialect of QSettings, keeping each value in its escaped
 * file form until it is asked for. FromBytes cuts the text into lines, decodes the names and hands
 * "section/key" with the raw value to Put, which fills entries_ in order and index_ by folded
 * name. Read decodes one raw value, Write encodes one, and ToBytes groups the entries by section
 * and copies their raw values. So a list or typed value that Read cannot give as text is still
 * there after a load and save.
 */
#include "files/SettingsIniFile.h"

#include <utility>

#include "files/AtomicFile.h"
#include "files/FileSystem.h"

namespace veltox {

namespace {

// ---------------------------------------------------------------------------------------------
// UTF-8 and UTF-16

constexpr char32_t kReplacement = 0xFFFD;

// bytes tells how far to advance. It also tells a malformed byte (U+FFFD with 1) from a U+FFFD
// that really stands in the text (3 bytes).
struct CodePoint {
  char32_t value;
  std::size_t bytes;
};

// A byte that starts no well-formed sequence counts as one U+FFFD, as Qt decodes it.
CodePoint NextCodePoint(std::string_view text, std::size_t at) {
  // The position must lie inside the text. A failure uses up a single byte, so decoding resumes at
  // the very next one.
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  // The smallest value that needs this many bytes. It rejects overlong forms such as C0 80, which
  // would decode to 0 although two bytes start at 0x80.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  if (text.size() - at < length) return {kReplacement, 1};
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return {kReplacement, 1};
    value = (value << 6) | (next & 0x3F);
  }
  // Surrogates have no place in UTF-8, and no character lies beyond U+10FFFF.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return {kReplacement, 1};
  return {value, length};
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The text as it comes out of a QString: every malformed byte a U+FFFD.
std::string WellFormed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint cp = NextCodePoint(text, i);
    if (cp.value == kReplacement && cp.bytes == 1)
      AppendUtf8(out, kReplacement);
    else
      out.append(text, i, cp.bytes);
    i += cp.bytes;
  }
  return out;
}

std::size_t CodePoints(std::string_view utf8) {
  std::size_t count = 0;
  // Every byte but a continuation byte (10xxxxxx) opens a character, so "Ж" with its bytes D0 96
  // counts once.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A text made of UTF-16 code units, which the escapes give, and of runs of UTF-8 between them.
// A surrogate pair of escapes is one character; a lone surrogate a U+FFFD.
class TextBuilder {
 public:
  void Unit(char16_t unit) {
    // A waiting high half either joins this unit or is settled as U+FFFD first, and then the unit
    // is handled on its own.
    if (high_ != 0) {
      if (IsLowSurrogate(unit)) {
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
        high_ = 0;
        return;
      }
      Settle();
    }
    if (IsHighSurrogate(unit))
      high_ = unit;
    else
      AppendUtf8(out_, IsLowSurrogate(unit) ? kReplacement : unit);
  }
  void Run(std::string_view utf8) {
    // An empty run must not settle a waiting half: UnescapedName passes one between two escapes
    // that touch, and their pair would fall apart into two U+FFFD.
    if (utf8.empty()) return;
    Settle();
    out_ += WellFormed(utf8);
  }
  // Bytes so far; a surrogate waiting for its pair is no blank, so chopping never reaches it.
  std::size_t Size() const { return out_.size(); }
  std::string Take() {
    Settle();
    return std::move(out_);
  }

 private:
  void Settle() {
    if (high_ == 0) return;
    AppendUtf8(out_, kReplacement);
    high_ = 0;
  }
  std::string out_;
  // The high surrogate waiting for its other half; 0, which is no surrogate, means none.
  char32_t high_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Names and values

bool IsHexDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that IsHexDigit accepted; nothing is checked here.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

void AppendHex(std::string& out, char32_t value, int digits, bool upper) {
  const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // From here on digits counts the digits after the first: 0x41 with 0 gives "41", 0x9 with 2
  // gives "09".
  if (digits == 0)  // as few as it takes
    for (char32_t rest = value >> 4; rest != 0; rest >>= 4) ++digits;
  else
    --digits;
  for (int shift = digits * 4; shift >= 0; shift -= 4) out += symbols[(value >> shift) & 0xF];
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // For a text shorter than the prefix substr stops at its end, and the two compare unequal.
  return text.substr(0, prefix.size()) == prefix;
}

// How names match: QSettings folds the case of INI names on Windows only.
std::string Folded(std::string_view key) {
  // Put, Read and Write all look names up in this form; skipping it in one of them would make keys
  // miss on Windows. Only A to Z are folded.
  std::string folded(key);
#ifdef _WIN32
  for (char& c : folded) c = AsciiLower(c);
#endif
  return folded;
}

// A section or a key inside one: "\" stands for "/", "%XX" and "%UXXXX" for a UTF-16 unit.
std::string UnescapedName(std::string_view name) {
  TextBuilder text;
  // Start of the plain text not yet handed over; each escape flushes it first to keep the order.
  std::size_t run = 0;
  for (std::size_t i = 0; i < name.size();) {
    if (name[i] == '\\') {
      text.Run(name.substr(run, i - run));
      text.Unit(u'/');
      run = ++i;
      continue;
    }
    // A "%" without enough hex digits behind it stays as it is, so "50%" and "%zz" come back
    // unchanged.
    if (name[i] == '%' && i + 1 < name.size()) {
      // Only a capital U announces four digits: "%U0416" is "Ж", while "%41b" is "Ab".
      const std::size_t digits = name[i + 1] == 'U' ? 4 : 2;
      const std::size_t first = i + 1 + (digits == 4 ? 1 : 0);
      bool hex = first + digits <= name.size();
      for (std::size_t k = first; hex && k < first + digits; ++k) hex = IsHexDigit(name[k]);
      if (hex) {
        char16_t unit = 0;
        for (std::size_t k = first; k < first + digits; ++k)
          unit = static_cast<char16_t>((unit << 4) + HexValue(name[k]));
        text.Run(name.substr(run, i - run));
        text.Unit(unit);
        run = i = first + digits;
        continue;
      }
    }
    ++i;
  }
  text.Run(name.substr(run));
  return text.Take();
}

std::string EscapedName(std::string_view name) {
  std::string out;
  const std::string text = WellFormed(name);
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint cp = NextCodePoint(text, i);
    i += cp.bytes;
    const char32_t c = cp.value;
    // ToBytes splits a key at its first slash, so only later ones get here: "a/b/c" becomes "b\c"
    // under [a].
    if (c == '/') {
      out += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.') {
      out += static_cast<char>(c);
    } else if (c <= 0xFF) {
      // These are the digits of the code point, not of its UTF-8 bytes: a space is "%20" and "é"
      // is "%E9".
      out += '%';
      AppendHex(out, c, 2, true);
    } else if (c < 0x10000) {
      out += "%U";
      AppendHex(out, c, 4, true);
    } else {
      // A character above U+FFFF goes out as its surrogate pair, U+1F600 as "%UD83D%UDE00", which
      // UnescapedName joins again.
      out += "%U";
      AppendHex(out, 0xD800 + ((c - 0x10000) >> 10), 4, true);
      out += "%U";
      AppendHex(out, 0xDC00 + ((c - 0x10000) & 0x3FF), 4, true);
    }
  }
  return out;
}

std::string EscapedValue(std::string_view value) {
  const std::string text = WellFormed(value);
  std::string out;
  out.reserve(text.size() + 3);
  // TextOfVariant gives a leading "@" a meaning of its own. Doubled, "@Invalid()" goes out as
  // "@@Invalid()" and reads back as plain text.
  if (!text.empty() && text.front() == '@') out += '@';
  bool quotes = false;
  // After "\0" or "\xN" a hex digit would be read as part of the escape.
  bool escapeHexDigit = false;
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint cp = NextCodePoint(text, i);
    const char32_t c = cp.value;
    // Outside quotes ";" would end the line in NextLine, and "," would make UnescapedValue see a
    // list.
    if (c == ';' || c == ',' || c == '=') quotes = true;
    // The flag stays set here, since "\x41" would swallow a following digit too: NUL, "A", "1" go
    // out as "\0\x41\x31".
    if (escapeHexDigit && IsHexDigit(c)) {
      out += "\\x";
      AppendHex(out, c, 0, false);
      i += cp.bytes;
      continue;
    }
    escapeHexDigit = false;
    switch (c) {
      case 0:
        out += "\\0";
        escapeHexDigit = true;
        break;
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '"':
      case '\\':
        out += '\\';
        out += static_cast<char>(c);
        break;
      default:
        if (c < 0x20) {
          out += "\\x";
          AppendHex(out, c, 0, false);
          escapeHexDigit = true;
        } else {
          out.append(text, i, cp.bytes);
        }
    }
    i += cp.bytes;
  }
  // Reading drops bare blanks at either end, so such a value needs quotes. Tabs need no test, as
  // they have become "\t" by now.
  if (quotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) return '"' + out + '"';
  return out;
}

// 0 means that the letter is no simple escape. This is unambiguous because "\0" is left to the
// octal branch of UnescapedValue.
char EscapedCharacter(char e) {
  switch (e) {
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'v':
      return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
      return e;
    default:
      return 0;
  }
}

// What QSettings makes of a text that starts with "@": its typed values are no texts.
std::optional<std::string> TextOfVariant(std::string_view text) {
  if (!text.empty() && text.front() == '@') {
    if (text.back() == ')') {
      // The 12 is the opening 11 characters and the final ")": "@ByteArray(ab)" has 14, which
      // leaves the 2 of "ab".
      if (StartsWith(text, "@ByteArray(")) return std::string(text.substr(11, text.size() - 12));
      if (StartsWith(text, "@String(")) return std::string(text.substr(8, text.size() - 9));
      for (const char* typed : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
        if (StartsWith(text, typed)) return std::nullopt;
      if (text == "@Invalid()") return std::nullopt;
    }
    // Undoes the doubling done by EscapedValue; a single "@" that opens no known type stays in the
    // text.
    if (StartsWith(text, "@@")) text.remove_prefix(1);
  }
  return std::string(text);
}

// Blanks at the end of an unquoted value go, except those an escape made.
std::optional<std::string> UnescapedValue(std::string_view raw) {
  TextBuilder text;
  std::size_t i = 0;
  // Length of the decoded text that chopping must not cut into. It moves past each escape, so
  // "a\t" followed by two blanks keeps the tab and loses the blanks.
  std::size_t chopLimit = 0;
  bool inQuotes = false;
  bool quoted = false;
  bool chop = true;
  const auto skipBlanks = [&] {
    while (i < raw.size() && IsBlank(raw[i])) ++i;
  };
  skipBlanks();
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '\\') {
      // A value that ends in "\" or "\x" keeps even its trailing blanks, as QSettings reads it.
      if (++i == raw.size()) {
        chop = false;
        break;
      }
      const char e = raw[i++];
      if (const char plain = EscapedCharacter(e)) {
        text.Unit(static_cast<unsigned char>(plain));
      } else if (e == 'x') {
        if (i == raw.size()) {
          chop = false;
          break;
        }
        if (IsHexDigit(raw[i])) {
          char16_t unit = 0;
          // Every hex digit in a row belongs to the escape, and the unit keeps the low 16 bits:
          // "\x12345" gives 0x2345.
          while (i < raw.size() && IsHexDigit(raw[i]))
            unit = static_cast<char16_t>((unit << 4) + HexValue(raw[i++]));
          text.Unit(unit);
        }
      } else if (e >= '0' && e <= '7') {
        // Octal: "\101" is (1 * 8 + 0) * 8 + 1 = 65, the letter "A".
        char16_t unit = static_cast<char16_t>(e - '0');
        while (i < raw.size() && raw[i] >= '0' && raw[i] <= '7')
          unit = static_cast<char16_t>((unit << 3) + (raw[i++] - '0'));
        text.Unit(unit);
      } else if (e == '\n' || e == '\r') {
        // A "\" before a line end continues the value on the next line and adds nothing; CR LF
        // goes as one line end.
        if (i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e) ++i;
      }
      // Any other character after "\" is dropped with it.
      chopLimit = text.Size();
    } else if (c == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipBlanks();
        chopLimit = text.Size();
      }
    } else if (c == ',' && !inQuotes) {
      return std::nullopt;  // a list
    } else {
      // Starting at i + 1 takes at least one byte, so the loop moves on even when it stands on a
      // "," inside quotes.
      std::size_t end = i + 1;
      while (end < raw.size() && raw[end] != '\\' && raw[end] != '"' && raw[end] != ',') ++end;
      text.Run(raw.substr(i, end - i));
      i = end;
    }
  }
  std::string result = text.Take();
  if (chop && !quoted)
    while (result.size() > chopLimit && IsBlank(result.back())) result.pop_back();
  // The test for "@" comes after decoding, so a typed value is recognised inside quotes as well.
  return TextOfVariant(result);
}

// One logical line, as QSettings splits a file: a line end or ";" inside quotes, or escaped by
// "\", does not end it. Blank lines and ";" comments are skipped. equals: the position of the
// first "=" outside quotes, npos for none.
bool NextLine(std::string_view data, std::size_t& pos, std::string_view& line,
              std::size_t& equals) {
  for (;;) {
    while (pos < data.size() && IsSpace(data[pos])) ++pos;
    if (pos == data.size()) return false;
    if (data[pos] != ';') break;
    while (pos < data.size() && data[pos] != '\n' && data[pos] != '\r') ++pos;
  }
  const std::size_t start = pos;
  equals = std::string_view::npos;
  bool inQuotes = false;
  std::size_t i = pos;
  // The first byte is neither a blank nor ";", so at least one is taken and the line is never
  // empty; FromBytes relies on this for line.front().
  while (i < data.size()) {
    const char c = data[i];
    if ((c == '\n' || c == '\r' || c == ';') && !inQuotes) break;
    ++i;
    if (c == '=') {
      if (!inQuotes && equals == std::string_view::npos) equals = i - 1 - start;
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == '\\' && i < data.size()) {
      // The byte after "\" is passed over unseen, so an escaped quote does not toggle inQuotes.
      const char escaped = data[i++];
      if (i < data.size() &&
          ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
        ++i;
    }
  }
  line = data.substr(start, i - start);
  // Left on the character that ended the line: after a ";" in mid-line the next call meets a
  // comment and skips it.
  pos = i;
  return true;
}

// Such keys would not survive a save: ToBytes would put "/a" under [General] as "a", and "a/"
// would give a line with an empty key, which FromBytes ignores.
bool StorableKey(std::string_view key) {
  return !key.empty() && key.front() != '/' && key.back() != '/' &&
         key.find("//") == std::string_view::npos;
}

}  // namespace

SettingsIniFile SettingsIniFile::FromBytes(std::string_view bytes) {
  SettingsIniFile file;
  // Left in place, the byte-order mark would hide the "[" of a header on the first line.
  if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // Empty until the first header, so keys that stand before it belong to [General].
  std::string section;  // "" or the section's name followed by "/"
  std::size_t pos = 0;
  std::string_view line;
  std::size_t equals = 0;
  while (NextLine(bytes, pos, line, equals)) {
    if (line.front() == '[') {
      // Without a "]" the rest of the line is the name.
      const std::size_t close = line.find(']');
      const std::string_view name =
          Trimmed(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
      // [General] holds the keys that have no section, while [%General] is a section really called
      // General: a key "a" is "a" under the first and "General/a" under the second.
      if (SameIgnoringCase(name, "general"))
        section.clear();
      else if (SameIgnoringCase(name, "%general"))
        section = std::string(name.substr(1)) + '/';
      else
        section = UnescapedName(name) + '/';
      continue;
    }
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    if (key.empty()) continue;
    // The value goes in undecoded, with its quotes and escapes, so that ToBytes can give it back
    // as it was.
    file.Put(section + UnescapedName(key), std::string(line.substr(equals + 1)));
  }
  return file;
}

std::string SettingsIniFile::ToBytes() const {
#ifdef _WIN32
  constexpr std::string_view eol = "\r\n";
#else
  constexpr std::string_view eol = "\n";
#endif
  // Sections in the order they first appear, each with its keys in their order.
  std::vector<std::string_view> sections;
  // Keys of one section may lie apart in entries_, since Write appends new ones at the end.
  // Collecting their indexes first gives each section a single header.
  std::vector<std::vector<std::size_t>> members;
  // The views point into the keys of entries_, which does not change while this runs.
  std::unordered_map<std::string_view, std::size_t> sectionIndex;
  for (std::size_t e = 0; e < entries_.size(); ++e) {
    const std::string& key = entries_[e].key;
    const std::size_t slash = key.find('/');
    const std::string_view section =
        slash == std::string::npos ? std::string_view() : std::string_view(key).substr(0, slash);
    const auto [it, added] = sectionIndex.try_emplace(section, sections.size());
    if (added) {
      sections.push_back(section);
      members.emplace_back();
    }
    members[it->second].push_back(e);
  }
  std::string out;
  for (std::size_t s = 0; s < sections.size(); ++s) {
    if (s != 0) out += eol;
    // A section spelled like General in any letter case needs the "%" form, because FromBytes
    // takes the plain header for keys without a section.
    const std::string name = EscapedName(sections[s]);
    if (sections[s].empty())
      out += "[General]";
    else if (SameIgnoringCase(name, "general"))
      out += "[%General]";
    else
      out += '[' + name + ']';
    out += eol;
    for (const std::size_t e : members[s]) {
      const std::string& key = entries_[e].key;
      const std::size_t slash = key.find('/');
      out += EscapedName(slash == std::string::npos ? std::string_view(key)
                                                    : std::string_view(key).substr(slash + 1));
      out += '=';
      out += entries_[e].raw;
      out += eol;
    }
  }
  return out;
}

SettingsIniFile::LoadStatus SettingsIniFile::Load(const std::string& path, SettingsIniFile& into) {
  // Emptied first, so that a failing return leaves no earlier settings behind.
  into = SettingsIniFile();
  std::string bytes;
  switch (ReadWholeFile(path, kMaxFileBytes, bytes)) {
    case FileReadStatus::Ok:
      break;
    case FileReadStatus::Missing:
      return LoadStatus::Missing;
    case FileReadStatus::Unreadable:
      return LoadStatus::Unreadable;
    case FileReadStatus::TooLarge:
      return LoadStatus::TooLarge;
  }
  into = FromBytes(bytes);
  return LoadStatus::Ok;
}

bool SettingsIniFile::Save(const std::string& path) const {
  return WriteFileAtomically(path, ToBytes());
}

// Nothing comes back for an unknown key, a list, a typed value such as "@Rect(...)" or a text of
// more than kMaxTextChars characters. The value is decoded anew on each call.
std::optional<std::string> SettingsIniFile::Read(std::string_view key) const {
  const auto found = index_.find(Folded(key));
  if (found == index_.end()) return std::nullopt;
  std::optional<std::string> text = UnescapedValue(entries_[found->second].raw);
  if (text && CodePoints(*text) > kMaxTextChars) return std::nullopt;
  return text;
}

// True only when an entry was added or changed; false covers both a key that cannot be stored and
// a text that is already there.
bool SettingsIniFile::Write(std::string_view key, std::string_view value) {
  if (!StorableKey(key)) return false;
  const auto found = index_.find(Folded(key));
  if (found != index_.end()) {
    Entry& entry = entries_[found->second];
    const std::optional<std::string> now = UnescapedValue(entry.raw);
    // Compared with the well-formed text, as that is what would be stored. A list or typed value
    // has no text to compare and is overwritten.
    if (now && *now == WellFormed(value)) return false;
    entry.raw = EscapedValue(value);
    return true;
  }
  Put(std::string(key), EscapedValue(value));
  return true;
}

void SettingsIniFile::Put(std::string key, std::string raw) {
  // entries_.size() is the index the new entry is about to get, so it is taken before push_back. A
  // repeated key keeps its place and its first spelling but takes the later value.
  const auto [found, added] = index_.try_emplace(Folded(key), entries_.size());
  if (added)
    entries_.push_back({std::move(key), std::move(raw)});
  else
    entries_[found->second].raw = std::move(raw);
}

}  // namespace veltox
