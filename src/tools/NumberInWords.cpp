#include "tools/NumberInWords.h"

#include "core/CatchAndReport.h"
#include "core/NumberCheck.h"
#include "tools/NumberToWords.h"

namespace veltox {

namespace {

template <typename Body>
void Guard(Calculator& calc, Body body) {
  CatchAndReport(calc, body);
}

}  // namespace

void NumberInWords::NapisatClick(Calculator& calc) {
  Guard(calc, [&] {
    if (hislo.empty()) hislo = "0";
    if (!CheckNumberText(calc, hislo, false)) return;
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
    hislo = ResolveNumberText(calc, calc.entry.calcText);
    NapisatClick(calc);
  });
}

}  // namespace veltox
