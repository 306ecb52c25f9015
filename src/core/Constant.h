#pragma once
#include <string>

namespace veltox {

// One named constant; the value is kept as typed and read as a number only when used.
struct Constant {
  std::string name;
  std::string value;
  std::string comment;
};

}  // namespace veltox
