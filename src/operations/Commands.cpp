/*
 * Turns one command value into one function call on the calculator and keeps no state of its own.
 * Keys that differ only in a value share a function and pass that value along: the digits, the
 * zero and comma keys, and the operators. The switch has no default label, so a compiler that
 * warns about unhandled enumerators can name a command added without a case.
 */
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
      // DigitOf is asked only for 1 to 9. Zero goes through TypeZeroOrComma, which ignores the key
      // when the input is already "0".
      return TypeDigit(calc, DigitOf(command));
    case Command::Digit0:
      return TypeZeroOrComma(calc, ZeroKey::Zero);
    case Command::DoubleZero:
      return TypeZeroOrComma(calc, ZeroKey::DoubleZero);
    case Command::DecimalComma:
      return TypeZeroOrComma(calc, ZeroKey::DecimalComma);
    case Command::Backspace:
      return Backspace(calc);
    case Command::Clear:
      return ClearAll(calc);
    case Command::Plus:
      // The operator may finish a pending operation first: after 2 + 3, pressing * evaluates to 5
      // and then waits for the number to multiply it by.
      return PressOperator(calc, Operator::Plus);
    case Command::Minus:
      return PressOperator(calc, Operator::Minus);
    case Command::Multiply:
      return PressOperator(calc, Operator::Multiply);
    case Command::Divide:
      return PressOperator(calc, Operator::Divide);
    case Command::Equals:
      return Equals(calc);
    case Command::Percent:
      return Percent(calc);
    case Command::ChangeSign:
      return ChangeSign(calc);
    case Command::SquareRoot:
      return TakeSquareRoot(calc);
    case Command::Square:
      return TakeSquare(calc);
    case Command::Reciprocal:
      return TakeReciprocal(calc);
    case Command::RoundToHundredths:
      return RoundToHundredths(calc);
    case Command::IntegerPart:
      return TakeIntegerPart(calc);
    case Command::WheelUp:
      return WheelUp(calc);
    case Command::WheelDown:
      return WheelDown(calc);
    case Command::Copy:
      return CopyNumber(calc);
    case Command::Paste:
      return PasteNumber(calc);
    case Command::Undo:
      // Execute looks at no enabled flag such as undoEnabled, so a command that arrives out of
      // turn has to be handled by the function it calls.
      return Undo(calc);
    case Command::Redo:
      return Redo(calc);
    case Command::MemoryRecall:
      return MemoryRecall(calc);
    case Command::MemoryAdd:
      return MemoryAdd(calc);
    case Command::MemorySubtract:
      return MemorySubtract(calc);
    case Command::MemoryClear:
      return MemoryClear(calc);
    case Command::ExportSheetAsText:
      return ExportSheetAsText(calc);
    case Command::SaveSheetAs:
      return SaveSheetAs(calc);
    case Command::OpenSheetFile:
      return OpenSheetFile(calc);
    case Command::LoadAutosave:
      return OpenAutosave(calc);
    case Command::SaveConstants:
      return SaveConstantList(calc);
    case Command::LoadConstants:
      return LoadConstantList(calc);
    // These share one return and leave calc untouched. A new command of the model must get its own
    // case above, since listing it here makes its key do nothing.
    case Command::OpenSheetWindow:
    case Command::OpenArchive:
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
