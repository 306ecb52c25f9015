#include "core/CatchAndReport.h"

#include <cerrno>

#include "core/Calculator.h"

namespace veltox {

bool ReportFailure(Calculator& calc, FailureKind kind, const char* otherCode, FailureScope scope) {
  const MessageTable& m = calc.messages();
  switch (kind) {
    case FailureKind::Overflow:
      return calc.dialogs.ShowError("#011", m[Msg::Overflow]);
    case FailureKind::Underflow:
      return calc.dialogs.ShowError("#012", m[Msg::Underflow]);
    case FailureKind::Conversion:
      if (scope == FailureScope::ConvertsText)
        return calc.dialogs.ShowError("#015", m[Msg::ErrorPrefix] + m[Msg::NotNumeric]);
      break;
    case FailureKind::Other:
      break;
  }
  if (scope == FailureScope::ComputesFunctions && errno == EDOM)
    return calc.dialogs.ShowError("#014", m[Msg::BadArgument]);
  return calc.dialogs.ShowError(otherCode, m[Msg::Restart]);
}

}  // namespace veltox
