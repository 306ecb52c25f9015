// Tuned for speed because a sheet is read back on every load of the autosave: all names and
// values of a file live in one text, and lookups go through a hash index. Whatever a fast path
// does not cover takes the plain path beside it, names folded one character at a time.
#include "files/IniFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "files/AtomicFile.h"
#include "files/CodePage1251.h"
#include "files/FileSystem.h"
#include "files/IniNames.h"

namespace veltox {

using ini::KeyName;
using ini::SectionName;
using ini::StorableKey;
using ini::Trim;
using ini::ValueText;

namespace {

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

// True when both are ASCII and equal but for letter case. A name with any other byte gives false
// whether it matches or not; the caller then asks the index.
bool SameAsciiName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (((x | y) & 0x80) != 0 || kLowerAscii[x] != kLowerAscii[y]) return false;
  }
  return true;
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

// A name hashed without regard to case, and folded to lower case when that takes more than ASCII.
// The hash mixes the name's bytes ORed with 0x20, which turns A..Z into a..z (and makes some other
// ASCII bytes collide, which costs only a comparison); a name of ASCII alone is hashed straight
// from its bytes, any other from its folded copy, on the stack when it is short.
class FoldedName {
 public:
  // seed: the file's HashSeed.
  FoldedName(std::string_view name, std::uint64_t seed) {
    const std::size_t n = name.size();
    const auto* s = reinterpret_cast<const unsigned char*>(name.data());
    std::uint64_t high = 0;
    hash_ = HashWords(s, n, seed, high);
    if ((high & kHighBits) == 0) {
      text_ = name;
      ascii_ = true;
      return;
    }
    auto* out = reinterpret_cast<unsigned char*>(local_);
    if (n > sizeof local_) {
      heap_.resize(n);
      out = reinterpret_cast<unsigned char*>(heap_.data());
    }
    for (std::size_t i = 0; i < n;) {
      if (s[i] < 0x80) {
        out[i] = kLowerAscii[s[i]];
        ++i;
      } else {
        i += FoldStep(s, n, i, out + i);
      }
    }
    text_ = std::string_view(reinterpret_cast<const char*>(out), n);
    hash_ = HashWords(out, n, seed, high);
  }
  FoldedName(const FoldedName&) = delete;
  FoldedName& operator=(const FoldedName&) = delete;

  // Whether a stored name, as it was written, is this one but for letter case.
  bool Matches(std::string_view raw) const {
    return ascii_ ? SameAsciiName(raw, text_) : MatchesFolded(raw, text_);
  }
  std::uint32_t SectionHash() const { return static_cast<std::uint32_t>(Mix(hash_) >> 32); }
  // Keys of all sections share one table, so the section takes part in the hash.
  std::uint32_t KeyHash(std::uint32_t section) const {
    return static_cast<std::uint32_t>(
        Mix(hash_ ^ ((std::uint64_t{section} + 1) * 0x9E3779B97F4A7C15ull)) >> 32);
  }

 private:
  static constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

  // Eight bytes at a time, the last word padded with zeros; high collects the bytes' bits.
  static std::uint64_t HashWords(const unsigned char* s, std::size_t n, std::uint64_t seed,
                                 std::uint64_t& high) {
    std::uint64_t h = (0x9E3779B97F4A7C15ull * (n + 1)) ^ seed;
    const auto mix = [&](std::uint64_t word) {
      high |= word;
      h = (h ^ (word | 0x2020202020202020ull)) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      mix(word);
    }
    if (i < n) {
      std::uint64_t word = 0;
      std::memcpy(&word, s + i, n - i);
      mix(word);
    }
    return h;
  }

  char local_[64];
  std::string heap_;
  std::string_view text_;  // as given when ascii_, else folded
  std::uint64_t hash_ = 0;
  bool ascii_ = false;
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

  // The index of a match, or kNone after taking the slot for index: one probe for both.
  template <class Matches>
  std::uint32_t FindOrInsert(std::uint32_t hash, Matches matches, std::uint32_t index) {
    if ((count_ + 1) * 2 > slots_.size()) Grow((count_ + 1) * 2);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.index == kNone) {
        slot = {index, hash};
        ++count_;
        return kNone;
      }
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
  IndexTable entryIndex;                               // keyed by section and folded key together
  std::uint32_t lastWritten = kNone;                   // section of the last WriteString
  mutable std::atomic<std::uint32_t> lastRead{kNone};  // section of the last Find
  mutable std::atomic<std::uint32_t> lastReadEntry{kNone};  // and its entry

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
    return sectionIndex.Find(name.SectionHash(),
                             [&](std::uint32_t i) { return name.Matches(View(sections[i].name)); });
  }

  std::uint32_t AddSection(Span name, const FoldedName& folded) {
    const auto index = static_cast<std::uint32_t>(sections.size());
    sections.push_back({name});
    sectionIndex.Insert(folded.SectionHash(), index);
    return index;
  }

  std::uint32_t FindEntry(std::uint32_t section, const FoldedName& key) const {
    return entryIndex.Find(key.KeyHash(section), [&](std::uint32_t i) {
      return entries[i].section == section && key.Matches(View(entries[i].key));
    });
  }

  void AddEntry(std::uint32_t section, const FoldedName& folded, Span key, Span value) {
    entryIndex.Insert(folded.KeyHash(section), static_cast<std::uint32_t>(entries.size()));
    LinkEntry(section, key, value);
  }

  // False when the section holds the key already: the first occurrence wins.
  bool AddEntryIfNew(std::uint32_t section, const FoldedName& folded, Span key, Span value) {
    const auto matches = [&](std::uint32_t i) {
      return entries[i].section == section && folded.Matches(View(entries[i].key));
    };
    if (entryIndex.FindOrInsert(folded.KeyHash(section), matches,
                                static_cast<std::uint32_t>(entries.size())) != kNone)
      return false;
    LinkEntry(section, key, value);
    return true;
  }

  void LinkEntry(std::uint32_t section, Span key, Span value) {
    const auto index = static_cast<std::uint32_t>(entries.size());
    entries.push_back({key, value, section});
    Section& owner = sections[section];
    if (owner.last == kNone)
      owner.first = index;
    else
      entries[owner.last].next = index;
    owner.last = index;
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
    // Readers, too, go through a file in its order, section after section and key by key: the
    // section and the entry after the last found are tried before the index. The entries hold
    // no repeated key (the first occurrence wins when parsing), so a match there is the one the
    // index would give. Relaxed: only hints, and const lookups stay safe from several threads.
    std::uint32_t s = lastRead.load(std::memory_order_relaxed);
    if (s >= sections.size() || View(sections[s].name) != section) {
      if (s + 1 < sections.size() && SameAsciiName(View(sections[s + 1].name), section))
        ++s;
      else
        s = FindSection(FoldedName(section, seed));
      if (s == kNone) return std::nullopt;
      lastRead.store(s, std::memory_order_relaxed);
    }
    const std::uint32_t last = lastReadEntry.load(std::memory_order_relaxed);
    const std::uint32_t after = last < entries.size() && entries[last].section == s
                                    ? entries[last].next
                                    : sections[s].first;
    std::uint32_t e = after;
    if (e == kNone || !SameAsciiName(View(entries[e].key), key)) {
      e = FindEntry(s, FoldedName(key, seed));
      if (e == kNone) return std::nullopt;
    }
    lastReadEntry.store(e, std::memory_order_relaxed);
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
  AppendCp1251AsUtf8(d.text, bytes);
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
    if (room == 0) {
      if (d.FindEntry(section, folded) != kNone) continue;  // the first occurrence wins
      d.overfull = true;
      break;
    }
    const std::string_view value = Trim(line.substr(equals + 1));
    if (!d.AddEntryIfNew(section, folded, d.SpanOf(key), d.SpanOf(value))) continue;
    --room;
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
  std::string bytes(EncodedCp1251Bound(d.text) + d.sections.size() * 4 + d.entries.size() * 3,
                    '\0');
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

IniFile::LoadStatus IniFile::Load(const std::string& path, IniFile& into) {
  into = IniFile();
  std::string bytes;
  const FileReadStatus read = ReadWholeFile(path, kMaxFileBytes, bytes);
  if (read == FileReadStatus::Missing) return LoadStatus::Missing;
  if (read != FileReadStatus::Ok) return LoadStatus::Unreadable;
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
  if (value) return std::move(*value);
  return fallback;
}

long long IniFile::ReadInteger(std::string_view section, std::string_view key,
                               long long fallback) const {
  const std::string_view keyName = KeyName(key);
  if (!data_ || !StorableKey(keyName)) return fallback;
  const std::optional<std::string_view> value = data_->Find(SectionName(section), keyName);
  if (!value) return fallback;
  return IntegerValue(*value).value_or(fallback);
}

void IniFile::ForEachKey(
    std::string_view section,
    const std::function<void(std::string_view key, std::string_view value)>& visit) const {
  if (!data_) return;
  const Data& d = *data_;
  const std::uint32_t s = d.FindSection(FoldedName(SectionName(section), d.seed));
  if (s == kNone) return;
  for (std::uint32_t e = d.sections[s].first; e != kNone; e = d.entries[e].next)
    visit(d.View(d.entries[e].key), d.View(d.entries[e].value));
}

void IniFile::ForEachKey(const std::function<void(std::string_view section, std::string_view key,
                                                  std::string_view value)>& visit) const {
  if (!data_) return;
  const Data& d = *data_;
  for (const Data::Section& section : d.sections)
    for (std::uint32_t e = section.first; e != kNone; e = d.entries[e].next)
      visit(d.View(section.name), d.View(d.entries[e].key), d.View(d.entries[e].value));
}

std::optional<long long> IniFile::IntegerValue(std::string_view value) {
  std::string_view text = Trim(value);
  // from_chars takes a "-" but no "+"; after either sign a digit must follow.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  const std::size_t sign = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() == sign || text[sign] < '0' || text[sign] > '9') return std::nullopt;
  long long result = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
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

}  // namespace veltox
