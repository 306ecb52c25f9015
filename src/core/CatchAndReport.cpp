#include "core/CatchAndReport.h"

#include <cerrno>

#include "core/Calculator.h"

namespace veltox {

void ReportFailure(Calculator& calc, FailureKind kind, const char* otherCode, FailureScope scope) {
  const FailureReport report = FailureReportFor(kind, otherCode, scope, errno);
  calc.dialogs.ShowError(report.code, report.Text(calc.messages()));
}

}  // namespace veltox
