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
void SaveClick(Calculator& calc);
void LoadClick(Calculator& calc);
void LoadAutosaveClick(Calculator& calc);
void OpenRecentFile(Calculator& calc, int entry);  // bs0Click … bs4Click
void ExportTextClick(Calculator& calc);
void SaveConstantsClick(Calculator& calc);
void LoadConstantsClick(Calculator& calc);
// The sheet file named on the command line.
void OpenCommandLineFile(Calculator& calc, const std::string& path);
// The memory file at start-up, when the setting asks for it.
void ReadMemoryAtStartup(Calculator& calc);

}  // namespace veltox
