#pragma once
// Opening a file or an address with the desktop's handler: the help, the mail and web links.
// A failure is not reported; the user has nothing to do about it here.

#include <string>

#include "core/Calculator.h"

namespace veltox {

inline void ShellOpen(Calculator& calc, const std::string& target) {
  (void)calc.ports().shell.Open(target);
}

}  // namespace veltox
