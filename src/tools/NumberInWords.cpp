/*
 * Converts a number text to Russian words and copies them to the clipboard, with each handler's
 * work run under CatchAndReport.
 */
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

void NumberInWords::Convert(Calculator& calc) {
  Guard(calc, [&] {
    // Done before the check, so an empty field is validated and converted as zero.
    if (numberText.empty()) numberText = "0";
    if (!CheckNumberText(NumberCheckIn(calc), numberText, false)) return;
    wordsText = NumberToWords(numberText);
  });
}

void NumberInWords::CopyWords(Calculator& calc) {
  // Copying an empty selection leaves the clipboard alone.
  Guard(calc, [&] {
    if (!wordsText.empty()) calc.ports().clipboard.SetText(wordsText);
  });
}

void NumberInWords::ConvertInputNumber(Calculator& calc) {
  Guard(calc, [&] {
    // Replaces the window's number before Convert checks it, so the resolved text stays there even
    // if it is refused.
    numberText = ResolveNumberText(calc.constants, calc.entry.inputText);
    Convert(calc);
  });
}

}  // namespace veltox
