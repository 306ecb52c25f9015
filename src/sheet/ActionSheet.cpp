#include "sheet/ActionSheet.h"

#include "core/Calculator.h"

// Placeholder until the sheet operations land.
namespace veltox {
void UndoClick(Calculator&) {}
void RedoClick(Calculator&) {}
std::string RecordLine(const Calculator&, int) { return {}; }
void ReturnClick(Calculator&, int) {}
void YdalitClick(Calculator&, int) {}
void RecomputeChain(Calculator&, const std::string&, const std::string&, bool, int,
                    const std::string&) {}
void RecomputeWholeSheet(Calculator&) {}
}  // namespace veltox
