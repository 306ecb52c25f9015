#pragma once
// The archive of past sheets: every sheet the program empties or replaces is kept in the
// folder Archive of the data folder, one sheet file each, named by the time it was put there.
// The folder is bounded by count and size, the oldest going first.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ports.h"

namespace veltox {

inline constexpr const char* kArchiveFolder = "Archive";

struct ArchiveLimits {
  std::size_t maxFiles = 500;
  std::uintmax_t maxBytes = 50u << 20;
};

// A file's place among the archived ones: its time, and its number within that second (1 for
// the first, which has no suffix).
struct ArchiveStamp {
  LocalTime time;
  int sequence = 1;
};
// Newest first.
bool NewerThan(const ArchiveStamp& a, const ArchiveStamp& b);

// "2026-12-21_15-42-07.cld", or "2026-12-21_15-42-07_2.cld" for the second of that second.
std::string ArchiveFileName(const ArchiveStamp& stamp);
// Only names ArchiveFileName gives; a temporary file, a foreign file or a folder is none.
std::optional<ArchiveStamp> ParseArchiveFileName(std::string_view name);

struct ArchivedFile {
  std::string path;
  ArchiveStamp stamp;
  std::uintmax_t bytes = 0;
};

// The one place the archive folder is listed: the archived files, newest first, at most
// limit of them. A missing folder lists nothing.
std::vector<ArchivedFile> ListArchive(const std::string& folder, std::size_t limit);

enum class Archived { Written, Unchanged, Failed };
// Puts the bytes of a sheet file into folder (made when missing) as the newest file, unless
// the newest already holds the same sheet (the day it was written aside), then removes the
// oldest files beyond the limits. What killed writers left in the folder goes first. Failed:
// nothing was written, and what the folder held stays.
Archived ArchiveSheetFile(const std::string& folder, const std::string& bytes, const LocalTime& now,
                          const ArchiveLimits& limits = {});

// What the list of archived sheets shows of one.
struct ArchiveSummary {
  std::string path;
  ArchiveStamp stamp;
  int records = 0;
  std::string lastLine;  // the last record's line
  std::vector<std::string> lines;
};
// «21.12.2026 15:42 — 4 выр.: 47,7 - 5,7 = 42»
std::string SummaryLine(const ArchiveSummary& summary);
// Whether any of its records' lines holds text (letter case of Latin letters aside); an empty
// text keeps every sheet.
bool SummaryMatches(const ArchiveSummary& summary, std::string_view text);
// nullopt for a file that is not a whole sheet file with records the sheet could hold.
std::optional<ArchiveSummary> ReadArchiveSummary(const ArchivedFile& file);
// The sheets of the newest limit files, newest first; damaged and foreign files are left out.
// What killed writers left in the folder goes first.
std::vector<ArchiveSummary> ReadArchive(const std::string& folder, std::size_t limit = 500);

}  // namespace veltox
