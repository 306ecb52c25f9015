#pragma once
// Turns number #1, an action name and number #2 into the text of the result.

#include <cstdint>
#include <string>

#include "core/EngineeringViews.h"
#include "core/MessageTable.h"
#include "core/Ports.h"

namespace veltox {

struct EvaluatorContext {
  std::string& pendingAction;  // emptied when "/" or "/%" meets a zero divisor
  std::uint8_t& angleFlag;     // read by the trigonometric actions, set by "tograd"/"torad"
  EngineeringViews& views;     // status line written by some engineering actions
  Dialogs& dialogs;
  const MessageTable& messages;
};

// Returns a number text, "Err" (the failure has been shown in the error window) or "NOT"
// (no such action; nothing shown). Never throws.
std::string EvaluateOperation(long double a, const std::string& action, long double b,
                              EvaluatorContext& ctx);

}  // namespace veltox
