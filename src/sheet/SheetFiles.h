#pragma once
// The one dispatcher through which every sheet, memory and constants file is opened, the
// sheet file format, the recent files and the text export.

#include <string>

namespace veltox {

class Calculator;
class IniFile;

inline constexpr const char* kAutosaveFile = "AutoSave.cld";
inline constexpr const char* kMemoryFile = "ASMemory.vxm";

enum class FileMode { Load, Save };
enum class FileKind { Sheet, Memory, Constants };

// quiet: no overwrite question, and a sheet that cannot be read is skipped silently.
// Returns false when the file was not read or written.
bool OpenFile(Calculator& calc, const std::string& path, FileMode mode, FileKind kind, bool quiet);

// A sheet file and the memory file are always written whole, so they go straight to bytes.
std::string SheetFileBytes(Calculator& calc);
void ReadSheet(Calculator& calc, const IniFile& file);
std::string MemoryFileBytes(const Calculator& calc);
void ReadMemory(Calculator& calc, const IniFile& file);

// Recent sheet files: entry 0 the newest; written to the settings under "Files".
void AddRecentFile(Calculator& calc, const std::string& path);
void ReadRecentFiles(Calculator& calc);
bool HoldsFile(const std::string& entry);  // neither empty nor "not"

// Menu commands of the main window.
void SaveClick(Calculator& calc);
void LoadClick(Calculator& calc);
void LoadAutosavse1Click(Calculator& calc);
void OpenRecentFile(Calculator& calc, int entry);  // bs0Click … bs4Click
void SaveTXTClick(Calculator& calc);
void SaveConstsClick(Calculator& calc);
void LoadConstsClick(Calculator& calc);
// The sheet file named on the command line.
void OpenCommandLineFile(Calculator& calc, const std::string& path);
// The memory file at start-up, when the setting asks for it.
void ReadMemoryAtStartup(Calculator& calc);

}  // namespace veltox
