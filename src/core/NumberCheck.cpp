/*
 * Turns typed text, a number or a constant's name, into a value text or a reported failure.
 */
#include "core/NumberCheck.h"

#include "core/CatchAndReport.h"

namespace veltox {

bool CheckNumberText(const NumberCheckContext& context, const std::string& text, bool allowNames) {
  std::string t = text;
  // Looked up before the test for empty text, so an empty answer from the store counts as 0 too.
  if (allowNames && !t.empty() && !IsNumberText(t)) t = context.constants.LookupValue(t);
  if (t.empty()) t = "0";
  long double value;
  const std::optional<FailureKind> failure = ReadNumber(t, value);
  if (!failure) return true;
  ReportFailure(context.dialogs, context.messages, *failure, "#001", FailureScope::ConvertsText);
  return false;
}

std::string ResolveNumberText(const ConstantsStore& constants, const std::string& text) {
  if (IsNumberText(text)) return text;
  return constants.LookupValue(text);
}

}  // namespace veltox
