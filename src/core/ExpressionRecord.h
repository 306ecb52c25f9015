#pragma once
#include <cstdint>
#include <string>

namespace veltox {

// One recorded expression of the action sheet.
struct ExpressionRecord {
  std::string number1;
  std::string number2;
  std::string result;
  std::string action;
  std::uint8_t flag = 0;  // angle unit when recorded: 1 degrees, 0 radians
};

}  // namespace veltox
