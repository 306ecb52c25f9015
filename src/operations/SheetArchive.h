#pragma once
// The archive of past sheets as the steps that empty or replace a sheet use it. The commands
// of the window that lists it are in ArchiveCommands.h above this.

#include <string>

#include "core/Calculator.h"
#include "sheet/Archive.h"

namespace veltox {

// Keeps the sheet in the archive before it is emptied or replaced, through the writer thread
// (ArchiveFolderOf). A sheet without records is nothing to keep; a failed write never stops
// the step, it is only noted in the status bar when its outcome is reported, once until a
// write succeeds again.
void ArchiveSheet(Calculator& calc);

}  // namespace veltox
