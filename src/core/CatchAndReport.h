#pragma once
// Every user action is one handler that nothing escapes: an arithmetic failure is reported
// by its kind, anything else with the handler's own code and the restart message. It is also
// the one place that catches SheetReplaced: the error window that loaded the autosave has done
// its job, so the step ends without another report and writes nothing more.

#include <utility>

#include "core/CalcFailure.h"
#include "core/DialogGate.h"
#include "core/FailureReport.h"

namespace veltox {

class Calculator;

// Reports a caught failure in the error window; otherCode for anything the scope does not
// name. Throws SheetReplaced when the error window loaded the autosave meanwhile.
void ReportFailure(DialogGate& dialogs, const MessageTable& messages, FailureKind kind,
                   const char* otherCode, FailureScope scope = FailureScope::Plain);
// The same through the calculator's gate, for the handlers below.
void ReportFailure(Calculator& calc, FailureKind kind, const char* otherCode,
                   FailureScope scope = FailureScope::Plain);

template <typename Body>
void CatchAndReport(Calculator& calc, const char* code, Body&& body,
                    FailureScope scope = FailureScope::Plain) {
  try {
    try {
      body();
    } catch (const SheetReplaced&) {
      throw;
    } catch (const CalcFailure& failure) {
      ReportFailure(calc, failure.Kind(), code, scope);
    } catch (...) {
      ReportFailure(calc, FailureKind::Other, code, scope);
    }
  } catch (const SheetReplaced&) {
    // Thrown by the body or by the report above: either way the loaded autosave stands.
  }
}

// The usual handler: anything else is "#001".
template <typename Body>
void CatchAndReport(Calculator& calc, Body&& body) {
  CatchAndReport(calc, "#001", std::forward<Body>(body));
}

}  // namespace veltox
