/*
 * Stores past sheets as files whose names alone carry their order, so the folder itself is the
 * only state. Writing lists the folder, compares the new bytes with the newest file, picks a stamp
 * that sorts after it, writes the file and only then prunes from the old end. Reading uses the
 * same listing and turns each file that passes the checks into a summary with one line per record.
 * The folder argument has to end in a slash, because file names are appended to it directly.
 */
#include "sheet/Archive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <tuple>

#include "core/SheetTable.h"
#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "files/IniFile.h"
#include "sheet/SheetFormat.h"

namespace veltox {

namespace {

// The tuple holds references into s, so it must be used while s is alive. Its fields run from most
// to least significant, which makes the tuple comparison chronological, with sequence deciding
// only within one second.
auto Key(const ArchiveStamp& s) {
  const LocalTime& t = s.time;
  return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second, s.sequence);
}

bool SameSecond(const LocalTime& a, const LocalTime& b) {
  return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) ==
         std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

// Reads count digits at pos; -1 when they are not all digits.
int Digits(std::string_view text, std::size_t pos, std::size_t count) {
  if (pos + count > text.size()) return -1;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Pads with zeros on the left; a value already wider than width is kept whole, not cut.
std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

// The sheet's bytes without the line of the day they were written.
std::string_view WithoutDate(std::string_view bytes, std::string& kept) {
  // The leading line break ties the match to the start of a line, so "Date=" inside a value is not
  // taken for the key. For "a\r\nDate=1\r\nb" the result is "a\r\nb": the cut starts at the break
  // before the key and ends before the next one, hence the search from date + 2.
  const std::size_t date = bytes.find("\r\nDate=");
  if (date == std::string_view::npos) return bytes;
  const std::size_t end = bytes.find("\r\n", date + 2);
  kept.assign(bytes.substr(0, date));
  if (end != std::string_view::npos) kept.append(bytes.substr(end));
  // The result points into kept here and into bytes when no date was found, so both must outlive
  // it.
  return kept;
}

bool SameSheet(std::string_view a, std::string_view b) {
  // Each side needs a buffer of its own, since both views are alive during the comparison.
  std::string keptA, keptB;
  return WithoutDate(a, keptA) == WithoutDate(b, keptB);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Bytes outside A to Z are compared exactly, so UTF-8 letters beyond Latin match only in the same
// case.
bool Contains(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }) != text.end();
}

}  // namespace

bool NewerThan(const ArchiveStamp& a, const ArchiveStamp& b) { return Key(a) > Key(b); }

std::string ArchiveFileName(const ArchiveStamp& stamp) {
  const LocalTime& t = stamp.time;
  std::string name = Padded(t.year, 4) + '-' + Padded(t.month, 2) + '-' + Padded(t.day, 2) + '_' +
                     Padded(t.hour, 2) + '-' + Padded(t.minute, 2) + '-' + Padded(t.second, 2);
  if (stamp.sequence > 1) name += '_' + std::to_string(stamp.sequence);
  return name + ".cld";
}

std::optional<ArchiveStamp> ParseArchiveFileName(std::string_view name) {
  // yyyy-mm-dd_hh-mm-ss, 19 characters, then an optional _N and ".cld".
  constexpr std::size_t kStampLength = 19;
  // The length test has to come first: it is what makes the fixed positions read below valid.
  if (name.size() < kStampLength + 4 || name.substr(name.size() - 4) != ".cld") return {};
  for (const std::size_t pos : {4, 7, 13, 16})
    if (name[pos] != '-') return {};
  if (name[10] != '_') return {};
  ArchiveStamp stamp;
  LocalTime& t = stamp.time;
  t.year = Digits(name, 0, 4);
  t.month = Digits(name, 5, 2);
  t.day = Digits(name, 8, 2);
  t.hour = Digits(name, 11, 2);
  t.minute = Digits(name, 14, 2);
  t.second = Digits(name, 17, 2);
  // The -1 of Digits falls below each lower bound, so this one test also refuses non-digits. Days
  // are checked against 31 whatever the month, and second 60 leaves room for a leap second.
  if (t.year < 0 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 ||
      t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
    return {};
  // What stands between the stamp and the extension: a 25-character name leaves 25 - 4 - 19 = 2
  // characters, such as "_2".
  const std::string_view rest = name.substr(kStampLength, name.size() - 4 - kStampLength);
  if (!rest.empty()) {
    // _2 … _999999: no leading zero, so each file has one name.
    if (rest.size() < 2 || rest.size() > 7 || rest[0] != '_' || rest[1] == '0') return {};
    stamp.sequence = Digits(rest, 1, rest.size() - 1);
    // Refuses "_1", since the first file of a second has no suffix, and also the -1 of a suffix
    // with non-digits.
    if (stamp.sequence < 2) return {};
  }
  return stamp;
}

std::vector<ArchivedFile> ListArchive(const std::string& folder, std::size_t limit) {
  namespace fs = std::filesystem;
  std::vector<ArchivedFile> files;
  std::error_code error;
  // The error code overloads do not throw: a folder that cannot be opened skips the loop, and an
  // error midway ends it with the files found so far.
  for (fs::directory_iterator it(FsPath(folder), error), end; !error && it != end;
       it.increment(error)) {
    const std::u8string name = it->path().filename().u8string();
    const auto stamp = ParseArchiveFileName(
        std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
    std::error_code ignored;
    if (!stamp || !it->is_regular_file(ignored)) continue;
    const std::uintmax_t size = it->file_size(ignored);
    // A failed size query counts as 0 bytes, because file_size then returns the largest possible
    // value, which would upset the size total when pruning.
    files.push_back({folder + std::string(reinterpret_cast<const char*>(name.data()), name.size()),
                     *stamp, ignored ? 0 : size});
  }
  const auto newer = [](const ArchivedFile& a, const ArchivedFile& b) {
    return NewerThan(a.stamp, b.stamp);
  };
  if (files.size() > limit) {
    // Only the newest limit entries need to be in order; the rest are dropped by the resize.
    std::partial_sort(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(limit),
                      files.end(), newer);
    files.resize(limit);
  } else {
    std::sort(files.begin(), files.end(), newer);
  }
  return files;
}

Archived ArchiveSheetFile(const std::string& folder, const std::string& bytes, const LocalTime& now,
                          const ArchiveLimits& limits) {
  std::error_code error;
  // A failure here is not checked, as it shows up when the write below fails.
  std::filesystem::create_directories(FsPath(folder), error);
  RemoveStaleTemporaryFiles(folder);
  // Listed without a limit so that pruning sees the files beyond the limits too.
  std::vector<ArchivedFile> files = ListArchive(folder, std::numeric_limits<std::size_t>::max());
  ArchiveStamp stamp{now, 1};
  if (!files.empty()) {
    const ArchivedFile& newest = files.front();
    std::string previous;
    // Only the newest file is compared, so a sheet equal to an older one is stored again. A newest
    // file that cannot be read counts as different.
    if (ReadWholeFile(newest.path, IniFile::kMaxFileBytes, previous) == FileReadStatus::Ok &&
        SameSheet(previous, bytes))
      return Archived::Unchanged;
    // Within the same second, or when the clock went back, the new file still sorts newest.
    if (SameSecond(newest.stamp.time, now) || !NewerThan(stamp, newest.stamp))
      stamp = {newest.stamp.time, newest.stamp.sequence + 1};
  }
  const std::string path = folder + ArchiveFileName(stamp);
  if (!WriteFileAtomically(path, bytes)) return Archived::Failed;
  // Put in front to keep the list newest first, which the pruning loop relies on.
  files.insert(files.begin(), {path, stamp, bytes.size()});
  std::uintmax_t total = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The total also counts files being removed, so once the size limit is passed all older files
    // go. With a limit of 50 and sizes 30, 15, 10 and 1, the totals are 30, 45, 55 and 56, and the
    // last two are removed although the 1 alone would still fit.
    total += files[i].bytes;
    // The sheet just written stays whatever its size.
    if (i > 0 && (i >= limits.maxFiles || total > limits.maxBytes)) {
      std::error_code ignored;
      std::filesystem::remove(FsPath(files[i].path), ignored);
    }
  }
  return Archived::Written;
}

std::string SummaryLine(const ArchiveSummary& summary) {
  const LocalTime& t = summary.stamp.time;
  return Padded(t.day, 2) + '.' + Padded(t.month, 2) + '.' + Padded(t.year, 4) + ' ' +
         Padded(t.hour, 2) + ':' + Padded(t.minute, 2) + " \u2014 " +
         std::to_string(summary.records) + " выр.: " + summary.lastLine;
}

bool SummaryMatches(const ArchiveSummary& summary, std::string_view text) {
  if (text.empty()) return true;
  return std::any_of(summary.lines.begin(), summary.lines.end(),
                     [&](const std::string& line) { return Contains(line, text); });
}

std::optional<ArchiveSummary> ReadArchiveSummary(const ArchivedFile& archived) {
  IniFile file;
  // The counts are checked before the records because they bound the record numbers looked up
  // next.
  if (IniFile::Load(archived.path, file) != IniFile::LoadStatus::Ok || !SheetCountsFit(file) ||
      !SheetRecordsFit(file))
    return {};
  const auto sheet = std::make_unique<SheetTable>();
  ReadSheetRecords(file, *sheet);
  // A sheet without records has nothing to show, and lines.back() below needs at least one line.
  if (sheet->recordCount < 1) return {};
  ArchiveSummary summary;
  summary.path = archived.path;
  summary.stamp = archived.stamp;
  summary.records = sheet->recordCount;
  summary.lines.reserve(static_cast<std::size_t>(sheet->recordCount));
  for (int n = 1; n <= sheet->recordCount; ++n) summary.lines.push_back(RecordLine(*sheet, n));
  summary.lastLine = summary.lines.back();
  return summary;
}

std::vector<ArchiveSummary> ReadArchive(const std::string& folder, std::size_t limit) {
  RemoveStaleTemporaryFiles(folder);
  std::vector<ArchiveSummary> sheets;
  // The limit applies to files before they are read, so a damaged one shortens the result instead
  // of making room for an older sheet.
  for (const ArchivedFile& file : ListArchive(folder, limit))
    if (auto summary = ReadArchiveSummary(file)) sheets.push_back(std::move(*summary));
  return sheets;
}

}  // namespace veltox
