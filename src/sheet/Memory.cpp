#include "sheet/Memory.h"

#include "core/Calculator.h"

// Placeholder until the memory keys land.
namespace veltox {
void sbmpl1Click(Calculator&) {}
void sbmmin1Click(Calculator&) {}
void sbmrc1Click(Calculator&) {}
void sbclear1Click(Calculator&) {}
}  // namespace veltox
