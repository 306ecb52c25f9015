#include "operations/Commands.h"

#include "operations/ActionSheet.h"
#include "operations/ConstantCommands.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "sheet/Memory.h"

namespace veltox {

void Execute(Calculator& calc, Command command) {
  switch (command) {
    case Command::Digit1:
    case Command::Digit2:
    case Command::Digit3:
    case Command::Digit4:
    case Command::Digit5:
    case Command::Digit6:
    case Command::Digit7:
    case Command::Digit8:
    case Command::Digit9:
      return DigitClick(calc, DigitOf(command));
    case Command::Digit0:
      return ZeroOrCommaClick(calc, ZeroKey::Zero);
    case Command::DoubleZero:
      return ZeroOrCommaClick(calc, ZeroKey::DoubleZero);
    case Command::DecimalComma:
      return ZeroOrCommaClick(calc, ZeroKey::DecimalComma);
    case Command::Backspace:
      return BackspaceClick(calc);
    case Command::Clear:
      return ResetClick(calc);
    case Command::Plus:
      return OperatorClick(calc, Operator::Plus);
    case Command::Minus:
      return OperatorClick(calc, Operator::Minus);
    case Command::Multiply:
      return OperatorClick(calc, Operator::Multiply);
    case Command::Divide:
      return OperatorClick(calc, Operator::Divide);
    case Command::Equals:
      return EqualsClick(calc);
    case Command::Percent:
      return PercentClick(calc);
    case Command::ChangeSign:
      return ChangeSignClick(calc);
    case Command::SquareRoot:
      return SquareRootClick(calc);
    case Command::Square:
      return SquareClick(calc);
    case Command::Reciprocal:
      return ReciprocalClick(calc);
    case Command::RoundToHundredths:
      return RoundToHundredthsClick(calc);
    case Command::IntegerPart:
      return IntegerPartClick(calc);
    case Command::WheelUp:
      return FormMouseWheelUp(calc);
    case Command::WheelDown:
      return FormMouseWheelDown(calc);
    case Command::Copy:
      return CopyClick(calc);
    case Command::Paste:
      return PasteClick(calc);
    case Command::Undo:
      return UndoClick(calc);
    case Command::Redo:
      return RedoClick(calc);
    case Command::MemoryRecall:
      return MemoryRecallClick(calc);
    case Command::MemoryAdd:
      return MemoryAddClick(calc);
    case Command::MemorySubtract:
      return MemorySubtractClick(calc);
    case Command::MemoryClear:
      return MemoryClearClick(calc);
    case Command::ExportSheetAsText:
      return ExportTextClick(calc);
    case Command::SaveSheetAs:
      return SaveClick(calc);
    case Command::OpenSheetFile:
      return LoadClick(calc);
    case Command::LoadAutosave:
      return LoadAutosaveClick(calc);
    case Command::SaveConstants:
      return SaveConstantList(calc);
    case Command::LoadConstants:
      return LoadConstantList(calc);
    case Command::OpenSheetWindow:
    case Command::OpenNumberInWords:
    case Command::OpenFractionCalculator:
    case Command::OpenEngineeringWindow:
    case Command::SheetReturn:
    case Command::SheetEdit:
    case Command::BringToFront:
    case Command::OpenSettings:
    case Command::OpenAppearanceSettings:
    case Command::OpenColourSchemes:
    case Command::OpenPrecisionSettings:
    case Command::OpenOtherSettings:
    case Command::ToggleMiniMode:
    case Command::OpenHelp:
    case Command::ShowThanks:
    case Command::WriteToAuthor:
    case Command::ShowAbout:
    case Command::Exit:
      return;  // the windows' own
  }
}

}  // namespace veltox
