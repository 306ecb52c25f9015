#pragma once
#include <string>

namespace veltox {

// What the engineering window shows, owned by the model so it is right even while hidden.
struct EngineeringViews {
  std::string dec = "0";
  std::string bin = "0";
  std::string oct = "0";
  std::string hex = "0";
  std::string statusLine;
};

}  // namespace veltox
