#include "core/NumberCheck.h"

#include "core/CatchAndReport.h"

namespace veltox {

bool CheckNumberText(Calculator& calc, const std::string& text, bool allowNames) {
  std::string t = text;
  if (allowNames && !t.empty() && !IsNumberText(t)) t = calc.constants.LookupValue(t);
  if (t.empty()) t = "0";
  long double value;
  switch (ParseNumberText(t, value)) {
    case ParseStatus::Ok:
      return true;
    case ParseStatus::Overflow:
      ReportFailure(calc, FailureKind::Overflow, "#001", FailureScope::ConvertsText);
      return false;
    case ParseStatus::NotNumber:
      break;
  }
  ReportFailure(calc, FailureKind::Conversion, "#001", FailureScope::ConvertsText);
  return false;
}

std::string ResolveNumberText(const Calculator& calc, const std::string& text) {
  if (IsNumberText(text)) return text;
  return calc.constants.LookupValue(text);
}

}  // namespace veltox
