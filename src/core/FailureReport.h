#pragma once
// The code and the message the error window shows for a failure, for every handler and the
// evaluator alike.

#include <string>

#include "core/CalcFailure.h"
#include "core/MessageTable.h"

namespace veltox {

// What a handler tells apart beyond overflow and underflow.
enum class FailureScope {
  Plain,
  ConvertsText,       // a text that is no number is "#015"
  ComputesFunctions,  // a domain error of the math library is "#014"
};

struct FailureReport {
  const char* code;
  Msg message;
  bool errorPrefix = false;  // the message opens with the error prefix

  std::string Text(const MessageTable& messages) const;
};

// A text that is no number.
inline constexpr FailureReport kNotNumericReport{"#015", Msg::NotNumeric, true};

// otherCode, with the restart message, for anything the scope does not name; errnoValue tells a
// domain error of the math library.
FailureReport FailureReportFor(FailureKind kind, const char* otherCode, FailureScope scope,
                               int errnoValue);

}  // namespace veltox
