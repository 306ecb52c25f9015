#pragma once
// Turns number #1, an action name and number #2 into the text of the result.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/DialogGate.h"
#include "core/EngineeringViews.h"
#include "core/MessageTable.h"

namespace veltox {

struct EvaluatorContext {
  std::string& pendingAction;  // emptied when "/" or "/%" meets a zero divisor
  std::uint8_t& angleFlag;     // read by the trigonometric actions, set by "tograd"/"torad"
  EngineeringViews& views;     // status line written by some engineering actions
  DialogGate& dialogs;
  const MessageTable& messages;
};

// What the evaluator answered.
struct Evaluation {
  enum class Kind {
    Number,   // text holds the result's number text
    Failed,   // the failure has been shown in the error window
    Unknown,  // no such action; nothing shown
  };
  Kind kind = Kind::Unknown;
  std::string text;

  bool IsNumber() const { return kind == Kind::Number; }
  // The number text, or "Err" or "NOT": what the input field's hint shows of it.
  std::string_view HintText() const;
};

// Throws only SheetReplaced, when the error window that shows a failure loaded the autosave.
Evaluation EvaluateOperation(long double a, const std::string& action, long double b,
                             EvaluatorContext& ctx);

}  // namespace veltox
