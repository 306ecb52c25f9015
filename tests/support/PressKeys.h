#pragma once
// Drives the model as the keypad and the menu would: keys separated by blanks; a number is
// typed digit by digit; U and R are the menu's Undo and Redo.

#include <sstream>
#include <string>

#include "core/Calculator.h"
#include "sheet/ActionSheet.h"

namespace veltox::test {

inline void PressKeys(Calculator& calc, const std::string& keys) {
  std::istringstream in(keys);
  std::string k;
  while (in >> k) {
    if (k == "+" || k == "-" || k == "*" || k == "/")
      calc.dstvClick(k);
    else if (k == "=")
      calc.sbravnClick();
    else if (k == "sqr")
      calc.sbsqrClick();
    else if (k == "+/-")
      calc.sbpmClick();
    else if (k == "U")
      UndoClick(calc);
    else if (k == "R")
      RedoClick(calc);
    else if (k == "0" || k == ",")
      calc.bNull1Click(k);
    else
      for (char c : k) calc.NumButtonClick(std::string(1, c));
  }
}

}  // namespace veltox::test
