#pragma once
// Opening a file or an address with the desktop's handler: the help, the mail and web links.
// A failure is not reported; the user has nothing to do about it here.

#include <string>

#include "core/Ports.h"

namespace veltox {

inline void ShellOpen(Shell& shell, const std::string& target) { (void)shell.Open(target); }

}  // namespace veltox
