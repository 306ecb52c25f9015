#pragma once
// The evaluator's answer as one text for compact expectations: the number text, "Err" for a
// reported failure, "NOT" for an unknown action.

#include "core/OperationEvaluator.h"

namespace veltox::test {

inline std::string EvalText(const Evaluation& result) { return std::string(result.HintText()); }

}  // namespace veltox::test
