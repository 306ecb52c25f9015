#pragma once
// The main window's hot keys, by Windows virtual-key code, so the same physical key acts in
// every keyboard layout.

#include <string_view>

namespace veltox {

// The object name of the main-window button whose click the key stands for, or one of the
// actions that live on other windows: "LForm.Return" (D), "LForm.Edit" (X), "BringToFront"
// (F). Empty for a key that does nothing.
std::string_view KeyTableLookup(int vk);

}  // namespace veltox
