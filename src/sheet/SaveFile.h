#pragma once
// Writing the sheet, memory and constants files, the autosave, and the recent files. The
// loads, which run the evaluation step, are in SheetFiles.h above this.

#include <string>

#include "core/Calculator.h"

namespace veltox {

enum class FileKind { Sheet, Memory, Constants };
enum class Saved { Yes, No };

// quiet: no overwrite question. The file is built whole and then put in place, so a failure
// leaves the old one. The autosave and the memory file still queued are written first.
Saved SaveFile(Calculator& calc, const std::string& path, FileKind kind, bool quiet);
// Hands AutoSave.cld and, when it changed, the memory file to the writer; without a data folder
// nothing is kept. With the writes waited for (WriteTiming::Waited) a failure is reported here,
// else at the next autosave or wait; Saved::Yes then means handed over.
Saved Autosave(Calculator& calc);
// After a file was read: the autosave's cache is filled on a thread of its own from copies, so
// the first evaluation after opening a long sheet encodes one record, not the whole file.
void PrepareAutosave(Calculator& calc);
// The memory file alone, as the memory keys keep it.
Saved WriteMemoryFile(Calculator& calc);
// Reports "#041" for each write of the writer that failed since the last report, and lists a
// written autosave among the recent files, as a save on the spot would have.
void ReportFinishedWrites(Calculator& calc);
// Waits until the writer has put everything on disk, then reports. Whatever reads or replaces
// the autosave or the memory file calls it first.
void WaitForFileWrites(Calculator& calc);

// Archive/ of the data folder, with its trailing slash; empty without a data folder. Also the
// label the writer tells an archive step's outcome under: a failed one is noted in the status
// bar, once until one succeeds again.
std::string ArchiveFolderOf(const Calculator& calc);
// "#041" for the path.
void ReportCannotOpen(DialogGate& dialogs, const MessageTable& messages, const std::string& path);

// ".cld" of "/a/b.CLD"; empty when the file name has no dot.
std::string Extension(const std::string& path);
// A name typed without an extension gets the dialog's default one.
std::string WithDefaultExtension(std::string path, const char* extension);

// Recent sheet files: entry 0 the newest; written to the settings under "Files".
void AddRecentFile(RecentFiles& list, SettingsStore& settings, const std::string& path);
void ReadRecentFiles(RecentFiles& list, SettingsStore& settings);
// The calculator's own list from its settings store, as the settings are read.
void ReadRecentFiles(Calculator& calc);
bool HoldsFile(const std::string& entry);  // neither empty nor "not"

}  // namespace veltox
