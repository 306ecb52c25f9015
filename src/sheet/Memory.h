#pragma once
// The memory keys of the main window: m+, m-, Mrc and clear on the selected slot.

namespace veltox {

class Calculator;

void MemoryAdd(Calculator& calc);       // m+
void MemorySubtract(Calculator& calc);  // m-
void MemoryRecall(Calculator& calc);    // Mrc
void MemoryClear(Calculator& calc);     // clear

}  // namespace veltox
