/*
 * Translates a virtual-key code into a command through two digit ranges and a switch; it keeps no
 * state.
 */
#include "core/KeyTable.h"

namespace veltox {

std::optional<Command> CommandForKey(int vk) {
  // Virtual-key codes of the digit and letter keys equal the ASCII codes of '0' to '9' and 'A' to
  // 'Z', so character literals serve here: key 50 is '2' and gives digit 2. A lower-case literal
  // would name another key.
  if (vk >= '0' && vk <= '9') return DigitCommand(vk - '0');
  if (vk >= 96 && vk <= 105) return DigitCommand(vk - 96);  // numeric pad 0..9
  switch (vk) {
    case 8:   // Backspace
    case 46:  // Delete
      return Command::Backspace;
    case 13:
      return Command::Equals;
    case 110:  // numeric-pad decimal point
      return Command::DecimalComma;
    case 107:
      return Command::Plus;
    case 109:
      return Command::Minus;
    case 106:
      return Command::Multiply;
    case 111:
      return Command::Divide;
    case 'C':
      return Command::MemoryClear;
    case 'D':
      return Command::SheetReturn;
    case 'F':
      return Command::BringToFront;
    case 'I':
      return Command::IntegerPart;
    case 'M':
      return Command::MemoryAdd;
    case 'P':
      return Command::Percent;
    case 'Q':
    case 113:  // F2
      return Command::SquareRoot;
    case 'R':
      return Command::MemoryRecall;
    case 'X':
      return Command::SheetEdit;
    case 'Z':
      return Command::RoundToHundredths;
    default:
      return std::nullopt;
  }
}

}  // namespace veltox
