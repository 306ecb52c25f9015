#include "sheet/Memory.h"

#include <cmath>

#include "core/CatchAndReport.h"
#include "core/NumberCheck.h"
#include "core/NumberText.h"
#include "sheet/SaveFile.h"
#include "sheet/SheetFormat.h"

namespace veltox {

namespace {

// A slot text taken from a file may be anything; it fails only when it is used.
struct BadSlotText {};

// Any failure in the memory keys is "#004"; the slot and the file stay as they were.
template <typename Body>
void MemoryGuard(Calculator& calc, Body body) {
  CatchAndReport(calc, "#004", body);
}

// Adds the checked input, times sign, to the selected slot; an empty slot takes it.
void AddToSelectedSlot(MemorySlots& memory, const std::string& input, int sign) {
  long double x;
  if (ParseNumberText(input.empty() ? "0" : input, x) != ParseStatus::Ok) throw BadSlotText{};
  x *= sign;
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
}

void AddToSlot(Calculator& calc, int sign) {
  MemoryGuard(calc, [&] {
    if (!CheckNumberText(NumberCheckIn(calc), calc.entry.inputText, false)) return;
    AddToSelectedSlot(calc.memory, calc.entry.inputText, sign);
    WriteMemoryFile(calc);
  });
}

}  // namespace

void MemoryAdd(Calculator& calc) { AddToSlot(calc, 1); }

void MemorySubtract(Calculator& calc) { AddToSlot(calc, -1); }

void MemoryRecall(Calculator& calc) {
  MemoryGuard(calc, [&] {
    const int i = calc.memory.selected;
    if (!calc.memory.IsEmpty(i)) calc.entry.inputText = calc.memory.texts[i];
  });
}

void MemoryClear(Calculator& calc) {
  MemoryGuard(calc, [&] {
    const int i = calc.memory.selected;
    calc.memory.texts[i] = MemorySlots::EmptyMarker(i);
    WriteMemoryFile(calc);
  });
}

}  // namespace veltox
