#pragma once
// The action sheet: up to 399 recorded expressions.

#include <array>

#include "core/ExpressionRecord.h"

namespace veltox {

struct SheetTable {
  static constexpr int sheetCapacity = 400;
  std::array<ExpressionRecord, sheetCapacity> records;  // slot 0 is never written
  int recordCount = 0;
  int currentIndex = 0;
  // Grows with every sheet file loaded; the dialog gate watches it, because the error window
  // can load the autosave underneath a step.
  unsigned loads = 0;
};

}  // namespace veltox
