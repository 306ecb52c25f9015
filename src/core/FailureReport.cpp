/*
 * Turns a failure kind into a code and a message key, and looks the text up when it is asked for.
 */
#include "core/FailureReport.h"

#include <cerrno>

namespace veltox {

std::string FailureReport::Text(const MessageTable& messages) const {
  if (errorPrefix) return messages[Msg::ErrorPrefix] + messages[message];
  return messages[message];
}

FailureReport FailureReportFor(FailureKind kind, const char* otherCode, FailureScope scope,
                               int errnoValue) {
  switch (kind) {
    case FailureKind::Overflow:
      return {"#011", Msg::Overflow};
    case FailureKind::Underflow:
      return {"#012", Msg::Underflow};
    case FailureKind::Conversion:
      if (scope == FailureScope::ConvertsText) return kNotNumericReport;
      break;
    case FailureKind::Other:
      break;
  }
  // Reached by Other and by a conversion failure outside ConvertsText; overflow and underflow have
  // returned above, whatever errno holds.
  if (scope == FailureScope::ComputesFunctions && errnoValue == EDOM)
    return {"#014", Msg::BadArgument};
  return {otherCode, Msg::Restart};
}

}  // namespace veltox
