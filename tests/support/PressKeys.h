#pragma once
// Drives the model as the keypad and the menu would: keys separated by blanks; a number is
// typed digit by digit; U and R are the menu's Undo and Redo.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "core/Calculator.h"
#include "core/Command.h"
#include "operations/Commands.h"

namespace veltox::test {

inline void PressKeys(Calculator& calc, const std::string& keys) {
  static const std::map<std::string, Command> kKeys = {
      {"+", Command::Plus},         {"-", Command::Minus},        {"*", Command::Multiply},
      {"/", Command::Divide},       {"=", Command::Equals},       {"sqr", Command::SquareRoot},
      {"+/-", Command::ChangeSign}, {"U", Command::Undo},         {"R", Command::Redo},
      {"0", Command::Digit0},       {",", Command::DecimalComma},
  };
  std::istringstream in(keys);
  std::string k;
  while (in >> k) {
    if (const auto key = kKeys.find(k); key != kKeys.end()) {
      Execute(calc, key->second);
      continue;
    }
    for (char c : k) {
      if (c < '0' || c > '9') {
        ADD_FAILURE() << "no key " << c;
        return;
      }
      Execute(calc, DigitCommand(c - '0'));
    }
  }
}

}  // namespace veltox::test
