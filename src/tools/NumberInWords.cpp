#include "tools/NumberInWords.h"

#include "core/Calculator.h"
#include "tools/NumberToWords.h"

namespace veltox {

namespace {

template <typename Body>
void Guard(Calculator& calc, Body body) {
  try {
    body();
  } catch (...) {
    calc.ReportFailure(FailureKind::Other, "#001", false, false);
  }
}

}  // namespace

void NumberInWords::NapisatClick(Calculator& calc) {
  Guard(calc, [&] {
    if (hislo.empty()) hislo = "0";
    if (!calc.CheckNumberText(hislo, false)) return;
    prop = NumberToWords(hislo);
  });
}

void NumberInWords::CopyClick(Calculator& calc) {
  // Copying an empty selection leaves the clipboard alone.
  Guard(calc, [&] {
    if (!prop.empty()) calc.ports().clipboard.SetText(prop);
  });
}

void NumberInWords::PropClick(Calculator& calc) {
  Guard(calc, [&] {
    hislo = calc.ResolveNumberText(calc.entry.calcText);
    NapisatClick(calc);
  });
}

}  // namespace veltox
