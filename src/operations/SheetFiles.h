#pragma once
// The one dispatcher through which every sheet, memory and constants file is opened, and the
// file commands of the menus.

#include <string>

#include "sheet/SaveFile.h"

namespace veltox {

class IniFile;

enum class FileMode { Load, Save };

// quiet: no overwrite question, and a missing file reads as empty (the autosave, the memory).
// Returns false when the file was not read or written.
bool OpenFile(Calculator& calc, const std::string& path, FileMode mode, FileKind kind, bool quiet);

// Puts a sheet file's records, memory and constants in place and shows its current record.
void ReadSheet(Calculator& calc, const IniFile& file);
void LoadAutosave(Calculator& calc);

// Menu commands of the main window.
void SaveSheetAs(Calculator& calc);
void OpenSheetFile(Calculator& calc);
void OpenAutosave(Calculator& calc);
void OpenRecentFile(Calculator& calc, int entry);  // the recent-files menu items bs0 … bs4
void ExportSheetAsText(Calculator& calc);
void SaveConstantsFile(Calculator& calc);
void OpenConstantsFile(Calculator& calc);
// The sheet file named on the command line.
void OpenCommandLineFile(Calculator& calc, const std::string& path);
// The memory file at start-up, when the setting asks for it.
void ReadMemoryAtStartup(Calculator& calc);

}  // namespace veltox
