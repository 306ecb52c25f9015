#pragma once
// The archive of past sheets as the steps that empty or replace a sheet use it. The commands
// of the window that lists it are in ArchiveCommands.h above this.

#include <string>

#include "core/Calculator.h"
#include "sheet/Archive.h"

namespace veltox {

// Archive/ of the data folder, with its trailing slash; empty without a data folder.
std::string ArchiveFolderOf(const Calculator& calc);

// Keeps the sheet in the archive before it is emptied or replaced. A sheet without records
// is nothing to keep; a failed write never stops the step, it is only noted in the status bar,
// once until a write succeeds again.
void ArchiveSheet(Calculator& calc);

}  // namespace veltox
