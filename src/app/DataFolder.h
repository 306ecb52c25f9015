#pragma once
// Where the program keeps the autosave, the memory file and new colour schemes when no
// --data-dir is given.

#include <QString>

namespace veltox {

// True when a file can be created in folder (and it is removed again). Asking the file system
// is the only answer that holds for every way a folder can be closed to the user: access lists,
// a read-only medium, a folder that is not there.
bool CanWriteFolder(const QString& folder);

// The uninstaller the Windows installer puts beside the program.
inline constexpr const char* kUninstallerName = "Uninstall.exe";

// The portable rule of the Windows build: the program's own folder when it can be written
// (unpacked into a folder of the user's), else the per-user folder (as under Program Files).
// An installed program (its uninstaller beside it) is never portable: the uninstall removes
// that folder, and the user's files must outlive it.
QString PortableDataFolder(const QString& programFolder, const QString& userFolder);

// The data folder of this platform: PortableDataFolder on Windows, the per-user application
// data folder elsewhere.
QString DefaultDataFolder();

}  // namespace veltox
