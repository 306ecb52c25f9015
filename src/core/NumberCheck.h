#pragma once
// Number texts against the constants store: where a number is typed, a constant's name
// stands for its value.

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/Calculator.h"
#include "core/ConstantsStore.h"
#include "core/NumberText.h"

namespace veltox {

// The longest text that can stand where a number is typed: a number text or a constant's
// name. A longer paste could never pass the check, so it is refused before it is copied.
inline constexpr std::size_t kMaxNumberOrNameLength =
    std::max(kMaxNumberTextLength, ConstantsStore::kMaxNameLength);

// Number texts against the constants store; the check reports through the error window.
bool CheckNumberText(Calculator& calc, const std::string& text, bool allowNames);
std::string ResolveNumberText(const Calculator& calc, const std::string& text);

}  // namespace veltox
