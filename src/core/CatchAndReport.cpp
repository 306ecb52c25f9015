/*
 * Turns a caught failure into a code and a text and shows them through the gate, which may throw
 * SheetReplaced.
 */
#include "core/CatchAndReport.h"

#include <cerrno>

#include "core/Calculator.h"

namespace veltox {

void ReportFailure(DialogGate& dialogs, const MessageTable& messages, FailureKind kind,
                   const char* otherCode, FailureScope scope) {
  // errno is read before the dialog can overwrite it.
  const FailureReport report = FailureReportFor(kind, otherCode, scope, errno);
  dialogs.ShowError(report.code, report.Text(messages));
}

void ReportFailure(Calculator& calc, FailureKind kind, const char* otherCode, FailureScope scope) {
  ReportFailure(calc.dialogs, calc.messages(), kind, otherCode, scope);
}

}  // namespace veltox
