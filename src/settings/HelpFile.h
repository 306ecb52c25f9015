#pragma once
// Where help is found: the help file beside the program when there is one, else the help page
// installed with it.

#include <string>

namespace veltox {

// programFolder ends with its separator. HELP/HELP.hlp when it exists, else the first
// installed help page found (help/index.html beside the program, or share/veltox/help under
// the installation prefix); the first of them when none is there.
std::string HelpFilePath(const std::string& programFolder);

}  // namespace veltox
