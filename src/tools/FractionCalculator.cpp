/*
 * Takes the fraction window's texts through validation and arithmetic and back to text. An
 * operation reads the four input fields into first and second, computes and reduces in a local
 * fraction, and only then replaces answer and its texts. The decimal text can afterwards be passed
 * to the main input.
 */
#include "tools/FractionCalculator.h"

#include "core/CatchAndReport.h"
#include "core/NumberCheck.h"
#include "core/NumberText.h"

namespace veltox {

bool FractionCalculator::ReadField(const NumberCheckContext& check, std::string& text,
                                   long double& value) {
  if (!CheckNumberText(check, text, false)) return false;
  // The field itself is rewritten, so the window can show the number used; an empty denominator
  // thus becomes "0" and is refused by DenominatorIsZero.
  if (text.empty()) text = "0";
  if (ParseNumberText(text, value) != ParseStatus::Ok) throw CalcFailure(FailureKind::Conversion);
  return true;
}

bool FractionCalculator::DenominatorIsZero(const NumberCheckContext& check, long double value) {
  if (value != 0) return false;
  check.dialogs.ShowError("#016", check.messages[Msg::ZeroDenominator]);
  return true;
}

bool FractionCalculator::ReadFractions(const NumberCheckContext& check) {
  // The chain stops at the first refusal, so later fields are not examined; values read before it
  // stay in first and second.
  return ReadField(check, numerator1, first.numerator) &&
         ReadField(check, numerator2, second.numerator) &&
         ReadField(check, denominator1, first.denominator) &&
         !DenominatorIsZero(check, first.denominator) &&
         ReadField(check, denominator2, second.denominator) &&
         !DenominatorIsZero(check, second.denominator);
}

void FractionCalculator::Operate(Calculator& calc, FractionOp op) {
  // Stays false when a field is refused or the arithmetic throws, so the previous answer and its
  // texts remain.
  bool computed = false;
  CatchAndReport(calc, [&] {
    if (!ReadFractions(NumberCheckIn(calc))) return;
    Fraction result = ComputeFraction(op, first, second);
    ReduceFraction(result);
    answer = result;
    computed = true;
  });
  if (computed) ShowAnswer(calc);
}

void FractionCalculator::ShowAnswer(Calculator& calc) {
  // For 1/2 divided by 0/5 the product 5/0 is reduced to 1/0, and these two lines show it before
  // the decimal fails.
  answerNumerator = StandardNumberText(answer.numerator);
  answerDenominator = StandardNumberText(answer.denominator);
  // A zero denominator (dividing by a zero numerator) has no decimal: the fraction is shown,
  // the failure reported, and the decimal field keeps its text.
  CatchAndReport(calc, [&] { answerDecimal = StandardNumberText(DecimalValue(answer)); });
}

void FractionCalculator::AnswerToInput(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (!CheckNumberText(NumberCheckIn(calc), answerDecimal, false)) return;
    if (answerDecimal.empty()) answerDecimal = "0";
    calc.entry.inputText = answerDecimal;
  });
}

void FractionCalculator::ClearFractions() {
  for (std::string* field : {&numerator1, &numerator2, &denominator1, &denominator2,
                             &answerDenominator, &answerNumerator, &answerDecimal})
    field->clear();
}

bool FractionCalculator::DropTypedOperator(std::string& field) {
  if (field.empty()) return false;
  const char last = field.back();
  // Only the last character counts: "12+" becomes "12", "-5" stays, and a lone "-" leaves the
  // field empty.
  if (last != '+' && last != '-' && last != '*' && last != '/') return false;
  field.pop_back();
  return true;
}

}  // namespace veltox
