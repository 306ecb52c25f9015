#pragma once
// What a key, a button or a menu item of the main window asks for. The windows turn their
// events into these; the model carries out its own (operations/Commands.h), the windows the
// rest.

namespace veltox {

enum class Command {
  // Number entry; the ten digits stay in order, DigitCommand and DigitOf count on it.
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  DoubleZero,
  DecimalComma,
  Backspace,
  Clear,
  // Operators and the evaluation step.
  Plus,
  Minus,
  Multiply,
  Divide,
  Equals,
  Percent,
  // Functions of the number in the input field.
  ChangeSign,
  SquareRoot,
  Square,
  Reciprocal,
  RoundToHundredths,
  IntegerPart,
  WheelUp,    // the input field's number plus one
  WheelDown,  // minus one
  // Clipboard and history.
  Copy,
  Paste,
  Undo,
  Redo,
  // The selected memory slot.
  MemoryRecall,
  MemoryAdd,
  MemorySubtract,
  MemoryClear,
  // Sheet files and the constants list.
  ExportSheetAsText,
  SaveSheetAs,
  OpenSheetFile,
  LoadAutosave,
  SaveConstants,
  LoadConstants,

  // Carried out by the windows.
  OpenSheetWindow,
  OpenArchive,  // the window of past sheets
  OpenNumberInWords,
  OpenFractionCalculator,
  OpenEngineeringWindow,
  SheetReturn,  // return to the sheet window's selected record
  SheetEdit,    // edit it
  BringToFront,
  OpenSettings,  // at the page last shown
  OpenAppearanceSettings,
  OpenColourSchemes,
  OpenPrecisionSettings,
  OpenOtherSettings,
  ToggleMiniMode,
  OpenHelp,
  ShowThanks,
  WriteToAuthor,
  ShowAbout,
  Exit,
};

// digit: 0 to 9.
constexpr Command DigitCommand(int digit) {
  return static_cast<Command>(static_cast<int>(Command::Digit0) + digit);
}

// The digit a command types, -1 for any other command.
constexpr int DigitOf(Command command) {
  const int digit = static_cast<int>(command) - static_cast<int>(Command::Digit0);
  return digit >= 0 && digit <= 9 ? digit : -1;
}

}  // namespace veltox
