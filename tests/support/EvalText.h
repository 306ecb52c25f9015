#pragma once
// The evaluator with everything it reads and changes, for tests that call it directly, and its
// answer as one text for compact expectations.

#include <cerrno>
#include <cstdint>
#include <string>

#include "core/DialogGate.h"
#include "core/EngineeringViews.h"
#include "core/MessageTable.h"
#include "engineering/OperationEvaluator.h"
#include "support/RecordingDialogs.h"

namespace veltox::test {

// The number text, "Err" for a reported failure, "NOT" for an unknown action.
inline std::string EvalText(const Evaluation& result) { return std::string(result.HintText()); }

struct EvaluatorSetup {
  // The error indicator starts clear, as in a program that has computed nothing yet: the
  // evaluator never clears it, so an earlier test could decide a code.
  EvaluatorSetup() { errno = 0; }

  std::string Eval(long double a, const std::string& action, long double b = 0) {
    return EvalText(EvaluateOperation(a, action, b, ctx));
  }

  std::string pendingAction;
  std::uint8_t angleFlag = 1;
  EngineeringViews views;
  RecordingDialogs dialogs;
  MessageTable messages;
  unsigned sheetLoads = 0;
  DialogGate gate{dialogs, sheetLoads};
  EvaluatorContext ctx{pendingAction, angleFlag, views, gate, messages};
};

}  // namespace veltox::test
