#pragma once
// The commands of the window of past sheets: list them, open one, delete one.

#include <string>
#include <vector>

#include "core/Calculator.h"
#include "sheet/Archive.h"

namespace veltox {

// The archived sheets, newest first.
std::vector<ArchiveSummary> ListArchivedSheets(Calculator& calc);
// Opens an archived sheet as a sheet file is opened, after the sheet on screen went into the
// archive; false when it was not read.
bool OpenArchivedSheet(Calculator& calc, const std::string& path);
// Removes an archived sheet after asking; true when it was removed.
bool DeleteArchivedSheet(Calculator& calc, const ArchiveSummary& sheet);

}  // namespace veltox
