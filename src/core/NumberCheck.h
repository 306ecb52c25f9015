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

// Where a check looks names up and where it reports a text that is no number.
struct NumberCheckContext {
  const ConstantsStore& constants;
  DialogGate& dialogs;
  const MessageTable& messages;
};

inline NumberCheckContext NumberCheckIn(Calculator& calc) {
  return {calc.constants, calc.dialogs, calc.messages()};
}

// True when text (a name too, with allowNames) reads as a number; the empty text is 0.
// Otherwise the failure is shown in the error window.
bool CheckNumberText(const NumberCheckContext& context, const std::string& text, bool allowNames);
// The text itself when it is a number, else the value of the constant it names.
std::string ResolveNumberText(const ConstantsStore& constants, const std::string& text);

}  // namespace veltox
