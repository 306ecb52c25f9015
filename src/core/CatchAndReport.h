#pragma once
// Every user action is one handler that nothing escapes: an arithmetic failure is reported
// by its kind, anything else as "#001" with the restart message.

#include "core/CalcFailure.h"
#include "core/Calculator.h"

namespace veltox {

template <typename Body>
void CatchAndReport(Calculator& calc, Body&& body) {
  try {
    body();
  } catch (const CalcFailure& failure) {
    calc.ReportFailure(failure.Kind(), "#001", false, false);
  } catch (...) {
    calc.ReportFailure(FailureKind::Other, "#001", false, false);
  }
}

}  // namespace veltox
