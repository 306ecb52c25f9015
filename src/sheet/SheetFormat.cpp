#include "sheet/SheetFormat.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "engineering/ConstantFiles.h"
#include "files/IniFile.h"
#include "files/IniWriter.h"

namespace veltox {

namespace {

// The largest sheet file the program can write must stay readable: every record holding names
// of the longest (at most ten bytes, "&#1114111;", per character on disk) or number texts of
// the longest, and a full store of the longest names, values and comments; a hundred bytes of
// keys and line ends each, generously.
constexpr std::uintmax_t kLongestNameOnDisk = 10 * kMaxConstantTextChars;
constexpr std::uintmax_t kLongestRecordText =
    std::max<std::uintmax_t>(kLongestNameOnDisk, kMaxNumberTextLength);
static_assert((SheetTable::sheetCapacity - 1) * (3 * kLongestRecordText + 100) +
                  MemorySlots::kSlots * (kMaxNumberTextLength + 100) +
                  ConstantsStore::kCapacity *
                      (2 * kLongestNameOnDisk + kMaxNumberTextLength + 100) +
                  1000 <=
              IniFile::kMaxFileBytes);

void WriteSlots(const MemorySlots& memory, IniWriter& file) {
  for (int i = 0; i < MemorySlots::kSlots; ++i) file.Key("slot#", i + 1, memory.texts[i]);
}

void WriteRecord(const ExpressionRecord& r, int n, IniWriter& file) {
  file.Key("h1.", n, r.number1);
  file.Key("dstv.", n, r.action);
  file.Key("h2.", n, r.number2);
  file.Key("itg.", n, r.result);
  file.Key("grd.", n, r.flag ? "1" : "0");
}

bool SameRecord(const ExpressionRecord& a, const ExpressionRecord& b) {
  return (a.flag != 0) == (b.flag != 0) && a.result == b.result && a.number1 == b.number1 &&
         a.number2 == b.number2 && a.action == b.action;
}

std::size_t ExpectedBytes(int records, int constants) {
  return 256 + 64 * static_cast<std::size_t>(records) + 96 * static_cast<std::size_t>(constants);
}

// The sections in the order of a file written key by key: the sheet's own, then those the
// constants add (their keys of Parameters and Main included). Between the head and the tail go
// the records' lines, after the tail the "Const_" sections.
void WriteHead(const std::string& version, const std::string& date, IniWriter& file) {
  file.Section("Parameters");
  file.Key("version", version);
  file.Key("Date", date);
  file.Key("type", "SLD+M");
  file.Key("type_const", kConstantsType);
  file.Section("Main");
}

void WriteTail(const SheetTable& sheet, const MemorySlots& memory, const ConstantsStore& consts,
               IniWriter& file) {
  file.Key("maxhd", sheet.recordCount);
  file.Key("techd", sheet.currentIndex);
  file.Key("maxnumber", consts.Count());
  file.Section("MSlots");
  WriteSlots(memory, file);
}

}  // namespace

std::string SheetFileBytes(const SheetTable& sheet, const MemorySlots& memory,
                           const ConstantsStore& consts, const std::string& version,
                           const std::string& date) {
  IniWriter file(ExpectedBytes(sheet.recordCount, consts.Count()));
  WriteHead(version, date, file);
  for (int n = 1; n <= sheet.recordCount; ++n) WriteRecord(sheet.records[n], n, file);
  WriteTail(sheet, memory, consts, file);
  WriteConstantSections(consts, file);
  return file.Take();
}

namespace {

// Brings the cached parts in step with sheet and consts; cachedStore is the store a later build
// names, which is consts itself unless consts is a copy of it.
void UpdateCache(const SheetTable& sheet, const ConstantsStore& consts,
                 const ConstantsStore* cachedStore, SheetFileCache& cache) {
  if (cache.store != cachedStore || cache.constantsRevision != consts.Revision()) {
    IniWriter constants(ExpectedBytes(0, consts.Count()));
    WriteConstantSections(consts, constants);
    cache.constantsBytes = constants.Take();
    cache.store = cachedStore;
    cache.constantsRevision = consts.Revision();
  }
  // The records up to the first that changed keep their lines; those after it are built anew,
  // since an edit or a deletion recomputes the records that follow it anyway.
  const auto records = static_cast<std::size_t>(sheet.recordCount);
  std::size_t kept = 0;
  while (kept < records && kept < cache.records.size() &&
         SameRecord(cache.records[kept], sheet.records[kept + 1]))
    ++kept;
  cache.records.resize(kept);
  cache.recordEnds.resize(kept);
  cache.recordBytes.resize(kept == 0 ? 0 : cache.recordEnds.back());
  if (kept < records) {
    IniWriter lines(64 * (records - kept));
    for (std::size_t i = kept; i < records; ++i) {
      const ExpressionRecord& r = sheet.records[i + 1];
      WriteRecord(r, static_cast<int>(i + 1), lines);
      cache.records.push_back(r);
      cache.recordEnds.push_back(cache.recordBytes.size() + lines.Size());
    }
    cache.recordBytes += lines.Take();
  }
}

}  // namespace

SheetFileCache BuildSheetFileCache(const SheetTable& sheet, const ConstantsStore& consts,
                                   const ConstantsStore* cachedStore) {
  SheetFileCache cache;
  UpdateCache(sheet, consts, cachedStore, cache);
  return cache;
}

std::string SheetFileBytes(const SheetTable& sheet, const MemorySlots& memory,
                           const ConstantsStore& consts, const std::string& version,
                           const std::string& date, SheetFileCache& cache) {
  UpdateCache(sheet, consts, &consts, cache);
  IniWriter head(128);
  WriteHead(version, date, head);
  IniWriter tail(256);
  WriteTail(sheet, memory, consts, tail);
  // Put together in one string sized once: the bulk is copied, never encoded or zeroed.
  std::string bytes = head.Take();
  const std::string tailBytes = tail.Take();
  bytes.reserve(bytes.size() + cache.recordBytes.size() + tailBytes.size() +
                cache.constantsBytes.size());
  bytes += cache.recordBytes;
  bytes += tailBytes;
  bytes += cache.constantsBytes;
  return bytes;
}

namespace {

enum class RecordField { None, Number1, Action, Number2, Result, Flag };

// The field and record of a key of "Main" as the writer names them ("h1.12": number #1 of
// record 12), matched as a lookup matches names: ASCII letters in either case, the number in
// plain decimal without leading zeros.
RecordField RecordKey(std::string_view key, int& n) {
  static constexpr std::pair<std::string_view, RecordField> kPrefixes[] = {
      {"h1.", RecordField::Number1}, {"dstv.", RecordField::Action}, {"h2.", RecordField::Number2},
      {"itg.", RecordField::Result}, {"grd.", RecordField::Flag},
  };
  for (const auto& [prefix, field] : kPrefixes) {
    if (key.size() <= prefix.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < prefix.size() && same; ++i) {
      const char c = key[i];
      same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == prefix[i];
    }
    if (!same) continue;
    const std::string_view digits = key.substr(prefix.size());
    if (digits.size() > 3 || digits.front() == '0') return RecordField::None;
    n = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return RecordField::None;
      n = n * 10 + (c - '0');
    }
    return field;
  }
  return RecordField::None;
}

}  // namespace

bool SheetCountsFit(const IniFile& file) {
  // Every sheet file the program writes has both, so a file without them (a truncated one,
  // random bytes, a file that is no sheet at all) is refused rather than read as an empty
  // sheet; a missing or non-integer value reads as -1 here.
  const long long count = file.ReadInteger("Main", "maxhd", -1);
  const long long current = file.ReadInteger("Main", "techd", -1);
  return count >= 0 && count <= SheetTable::sheetCapacity - 1 && current >= 0 && current <= count;
}

bool FitsNumberText(const IniFile& file, std::string_view section, const std::string& key) {
  const std::optional<std::string_view> value = file.ReadView(section, key);
  return !value || value->size() <= kMaxNumberTextLength;
}

bool SheetRecordsFit(const IniFile& file) {
  // The common case, settled without looking up a single key.
  if (file.LongestValue() <= kMaxNumberTextLength) return true;
  const long long count = file.ReadInteger("Main", "maxhd", 0);
  for (int n = 1; n <= count; ++n)
    for (const char* prefix : {"h1.", "dstv.", "h2.", "itg.", "grd."})
      if (!FitsNumberText(file, "Main", prefix + std::to_string(n))) return false;
  return true;
}

void ReadSheetRecords(const IniFile& file, SheetTable& sheet) {
  ++sheet.loads;
  // Counts outside the table are refused before this; clamp anyway so no slot outside it
  // is ever touched.
  const int last = SheetTable::sheetCapacity - 1;
  sheet.recordCount =
      static_cast<int>(std::clamp<long long>(file.ReadInteger("Main", "maxhd", 0), 0, last));
  sheet.currentIndex = static_cast<int>(
      std::clamp<long long>(file.ReadInteger("Main", "techd", 0), 0, sheet.recordCount));
  // One walk through "Main", each text copied once from the file's into its record: the keys
  // a lookup of "h1.5" and the like would find, any other left alone.
  for (int n = 1; n <= sheet.recordCount; ++n) {
    ExpressionRecord& r = sheet.records[n];
    r.number1 = r.number2 = r.result = "0";  // what a missing key reads as
    r.action.clear();
    r.flag = 1;
  }
  file.ForEachKey("Main", [&](std::string_view key, std::string_view value) {
    int n = 0;
    const RecordField field = RecordKey(key, n);
    if (field == RecordField::None || n > sheet.recordCount) return;
    ExpressionRecord& r = sheet.records[n];
    switch (field) {
      case RecordField::Number1:
        r.number1.assign(value);
        break;
      case RecordField::Action:
        r.action.assign(value);
        break;
      case RecordField::Number2:
        r.number2.assign(value);
        break;
      case RecordField::Result:
        r.result.assign(value);
        break;
      case RecordField::Flag:
        r.flag = IniFile::IntegerValue(value).value_or(1) != 0 ? 1 : 0;
        break;
      case RecordField::None:
        break;
    }
  });
}

std::string RecordLine(const SheetTable& sheet, int n) {
  if (n < 0 || n >= SheetTable::sheetCapacity) return {};
  const ExpressionRecord& r = sheet.records[n];
  std::string line;
  line.reserve(r.number1.size() + r.action.size() + r.number2.size() + r.result.size() + 5);
  line.append(r.number1).append(" ").append(r.action).append(" ").append(r.number2);
  line.append(" = ").append(r.result);
  return line;
}

std::string MemoryFileBytes(const MemorySlots& memory, const std::string& version) {
  IniWriter file(256);
  file.Section("Parameters");
  file.Key("version", version);
  file.Section("MSlots");
  WriteSlots(memory, file);
  return file.Take();
}

void ReadMemory(const IniFile& file, MemorySlots& memory) {
  for (int i = 0; i < MemorySlots::kSlots; ++i)
    if (auto text = file.Read("MSlots", "slot#" + std::to_string(i + 1)))
      memory.texts[i] = std::move(*text);
}

}  // namespace veltox
