#include "sheet/Memory.h"

#include <cmath>

#include "core/CatchAndReport.h"
#include "core/NumberCheck.h"
#include "core/NumberText.h"
#include "sheet/SaveFile.h"
#include "sheet/SheetFormat.h"

namespace veltox {

namespace {

void WriteMemoryFile(Calculator& calc) {
  if (calc.dataFolder.empty()) return;
  SaveFile(calc, calc.dataFolder + kMemoryFile, FileKind::Memory, true);
}

// A slot text taken from a file may be anything; it fails only when it is used.
struct BadSlotText {};

// Any failure in the memory keys is "#004"; the slot and the file stay as they were.
template <typename Body>
void MemoryGuard(Calculator& calc, Body body) {
  CatchAndReport(calc, "#004", body);
}

void AddToSlot(Calculator& calc, int sign) {
  MemoryGuard(calc, [&] {
    if (!CheckNumberText(calc, calc.entry.inputText, false)) return;
    long double x;
    if (ParseNumberText(calc.entry.inputText.empty() ? "0" : calc.entry.inputText, x) !=
        ParseStatus::Ok)
      throw BadSlotText{};
    x *= sign;
    MemorySlots& memory = calc.memory;
    const int i = memory.selected;
    if (memory.IsEmpty(i)) {
      memory.texts[i] = StandardNumberText(x);
    } else {
      long double held;
      if (ParseNumberText(memory.texts[i], held) != ParseStatus::Ok) throw BadSlotText{};
      const long double sum = held + x;
      if (!std::isfinite(sum)) throw BadSlotText{};  // an overflow is a failure, not "INF"
      memory.texts[i] = StandardNumberText(sum);
    }
    WriteMemoryFile(calc);
  });
}

}  // namespace

void MemoryAddClick(Calculator& calc) { AddToSlot(calc, 1); }

void MemorySubtractClick(Calculator& calc) { AddToSlot(calc, -1); }

void MemoryRecallClick(Calculator& calc) {
  MemoryGuard(calc, [&] {
    const int i = calc.memory.selected;
    if (!calc.memory.IsEmpty(i)) calc.entry.inputText = calc.memory.texts[i];
  });
}

void MemoryClearClick(Calculator& calc) {
  MemoryGuard(calc, [&] {
    const int i = calc.memory.selected;
    calc.memory.texts[i] = MemorySlots::EmptyMarker(i);
    WriteMemoryFile(calc);
  });
}

}  // namespace veltox
