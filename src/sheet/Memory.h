#pragma once
// The memory keys of the main window: m+, m-, Mrc and clear on the selected slot.

namespace veltox {

class Calculator;

void MemoryAddClick(Calculator& calc);    // m+
void MemorySubtractClick(Calculator& calc);   // m-
void MemoryRecallClick(Calculator& calc);    // Mrc
void MemoryClearClick(Calculator& calc);  // clear

}  // namespace veltox
