#include "tools/FractionCalculator.h"

#include "core/CatchAndReport.h"
#include "core/NumberCheck.h"
#include "core/NumberText.h"

namespace veltox {

namespace {

void Report(Calculator& calc, const CalcFailure& failure) {
  ReportFailure(calc, failure.Kind(), "#001");
}

}  // namespace

bool FractionCalculator::ReadField(Calculator& calc, std::string& text, long double& value) {
  if (!CheckNumberText(calc, text, false)) return false;
  if (text.empty()) text = "0";
  if (ParseNumberText(text, value) != ParseStatus::Ok) throw CalcFailure(FailureKind::Conversion);
  return true;
}

bool FractionCalculator::DenominatorIsZero(Calculator& calc, long double value) {
  if (value != 0) return false;
  (void)calc.dialogs.ShowError("#016", calc.messages()[Msg::ZeroDenominator]);
  return true;
}

bool FractionCalculator::ReadFractions(Calculator& calc) {
  return ReadField(calc, numerator1, first.numerator) && ReadField(calc, numerator2, second.numerator) &&
         ReadField(calc, denominator1, first.denominator) && !DenominatorIsZero(calc, first.denominator) &&
         ReadField(calc, denominator2, second.denominator) && !DenominatorIsZero(calc, second.denominator);
}

void FractionCalculator::Operate(Calculator& calc, FractionOp op) {
  try {
    if (!ReadFractions(calc)) return;
    Fraction result = ComputeFraction(op, first, second);
    ReduceFraction(result);
    answer = result;
  } catch (const CalcFailure& failure) {
    Report(calc, failure);
    return;
  } catch (...) {
    ReportFailure(calc, FailureKind::Other, "#001");
    return;
  }
  ShowAnswer(calc);
}

void FractionCalculator::ShowAnswer(Calculator& calc) {
  answerNumerator = StandardNumberText(answer.numerator);
  answerDenominator = StandardNumberText(answer.denominator);
  // A zero denominator (dividing by a zero numerator) has no decimal: the fraction is shown,
  // the failure reported, and the decimal field keeps its text.
  try {
    answerDecimal = StandardNumberText(DecimalValue(answer));
  } catch (const CalcFailure& failure) {
    Report(calc, failure);
  }
}

void FractionCalculator::AnswerToInputClick(Calculator& calc) {
  try {
    if (!CheckNumberText(calc, answerDecimal, false)) return;
    if (answerDecimal.empty()) answerDecimal = "0";
    calc.entry.inputText = answerDecimal;
  } catch (...) {
    ReportFailure(calc, FailureKind::Other, "#001");
  }
}

void FractionCalculator::ClearAllClick() {
  for (std::string* field : {&numerator1, &numerator2, &denominator1, &denominator2, &answerDenominator, &answerNumerator, &answerDecimal}) field->clear();
}

bool FractionCalculator::DropTypedOperator(std::string& field) {
  if (field.empty()) return false;
  const char last = field.back();
  if (last != '+' && last != '-' && last != '*' && last != '/') return false;
  field.pop_back();
  return true;
}

}  // namespace veltox
