#pragma once
// Drives the model as the keypad and the menu would: keys separated by blanks; a number is
// typed digit by digit; U and R are the menu's Undo and Redo.

#include <sstream>
#include <string>

#include "core/Calculator.h"
#include "operations/EvaluationStep.h"
#include "operations/ActionSheet.h"

namespace veltox::test {

inline void PressKeys(Calculator& calc, const std::string& keys) {
  std::istringstream in(keys);
  std::string k;
  while (in >> k) {
    if (k == "+" || k == "-" || k == "*" || k == "/")
      OperatorClick(calc, k);
    else if (k == "=")
      EqualsClick(calc);
    else if (k == "sqr")
      SquareRootClick(calc);
    else if (k == "+/-")
      ChangeSignClick(calc);
    else if (k == "U")
      UndoClick(calc);
    else if (k == "R")
      RedoClick(calc);
    else if (k == "0" || k == ",")
      ZeroOrCommaClick(calc, k);
    else
      for (char c : k) DigitClick(calc, std::string(1, c));
  }
}

}  // namespace veltox::test
