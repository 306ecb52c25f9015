#pragma once
// The memory keys of the main window: m+, m-, Mrc and clear on the selected slot.

namespace veltox {

class Calculator;

void sbmpl1Click(Calculator& calc);    // m+
void sbmmin1Click(Calculator& calc);   // m-
void sbmrc1Click(Calculator& calc);    // Mrc
void sbclear1Click(Calculator& calc);  // clear

}  // namespace veltox
