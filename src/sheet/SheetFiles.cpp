#include "sheet/SheetFiles.h"

#include "core/Calculator.h"
#include "sheet/IniFile.h"

// Placeholder until the file layer lands.
namespace veltox {
bool OpenFile(Calculator&, const std::string&, FileMode, FileKind, bool) { return false; }
void WriteSheet(Calculator&, IniFile&) {}
void ReadSheet(Calculator&, const IniFile&) {}
void WriteMemory(const Calculator&, IniFile&) {}
void ReadMemory(Calculator&, const IniFile&) {}
void AddRecentFile(Calculator&, const std::string&) {}
void ReadRecentFiles(Calculator&) {}
bool HoldsFile(const std::string& entry) { return !entry.empty() && entry != "not"; }
void SaveClick(Calculator&) {}
void LoadClick(Calculator&) {}
void LoadAutosavse1Click(Calculator&) {}
void OpenRecentFile(Calculator&, int) {}
void SaveTXTClick(Calculator&) {}
void SaveConstsClick(Calculator&) {}
void LoadConstsClick(Calculator&) {}
void OpenCommandLineFile(Calculator&, const std::string&) {}
void ReadMemoryAtStartup(Calculator&) {}
}  // namespace veltox
