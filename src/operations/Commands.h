#pragma once
// The one way a key, a button or a menu item reaches the model.

#include "core/Calculator.h"
#include "core/Command.h"

namespace veltox {

// Carries out a command of the model; the commands the windows carry out change nothing here.
void Execute(Calculator& calc, Command command);

}  // namespace veltox
