/*
 * Wires the calculator's parts to the ports and sets the command state that windows repaint from
 * out of the sheet's counters.
 */
#include "core/Calculator.h"

namespace veltox {

Calculator::Calculator(Ports ports, const MessageTable& messages)
    : dialogs(ports.dialogs, sheet.loads),
      constants(dialogs, messages),
      search(dialogs, messages),
      ports_{ports.settings, ports.clipboard, ports.clock, ports.shell},
      messages_(messages) {
  commands.statusCount = messages_[Msg::Count] + "0";
}

void Calculator::UpdateUndoRedo() {
  // With three records and index 2 both are on; at index 1 undo is off.
  commands.undoEnabled = sheet.currentIndex >= 2;
  commands.redoEnabled = sheet.currentIndex < sheet.recordCount;
}

void Calculator::RefreshSheetWindow() {
  commands.statusCount = messages_[Msg::Count] + std::to_string(sheet.recordCount);
  ++commands.sheetRevision;
}

}  // namespace veltox
