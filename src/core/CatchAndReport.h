#pragma once
// Every user action is one handler that nothing escapes: an arithmetic failure is reported
// by its kind, anything else with the handler's own code and the restart message.

#include <utility>

#include "core/CalcFailure.h"
#include "core/FailureReport.h"

namespace veltox {

class Calculator;

// Reports a caught failure; otherCode for anything the scope does not name. True when the
// error window loaded the autosave meanwhile.
bool ReportFailure(Calculator& calc, FailureKind kind, const char* otherCode,
                   FailureScope scope = FailureScope::Plain);

template <typename Body>
void CatchAndReport(Calculator& calc, const char* code, Body&& body,
                    FailureScope scope = FailureScope::Plain) {
  try {
    body();
  } catch (const CalcFailure& failure) {
    ReportFailure(calc, failure.Kind(), code, scope);
  } catch (...) {
    ReportFailure(calc, FailureKind::Other, code, scope);
  }
}

// The usual handler: anything else is "#001".
template <typename Body>
void CatchAndReport(Calculator& calc, Body&& body) {
  CatchAndReport(calc, "#001", std::forward<Body>(body));
}

}  // namespace veltox
