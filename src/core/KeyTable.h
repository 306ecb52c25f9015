#pragma once
// The main window's hot keys, by Windows virtual-key code, so the same physical key acts in
// every keyboard layout. The sheet, engineering and fraction windows read their keys here too.

#include <optional>

#include "core/Command.h"

namespace veltox {

// The command the key stands for; none for a key that does nothing.
std::optional<Command> CommandForKey(int vk);

}  // namespace veltox
