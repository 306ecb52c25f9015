#pragma once
// The fraction window's own texts and values and its handlers; the window only shows them.
// Nothing here touches the action sheet.

#include <string>

#include "tools/Fractions.h"

namespace veltox {

class Calculator;
struct NumberCheckContext;

struct FractionCalculator {
  // The edit fields: numerators c1, c2, denominators z1, z2, the answer co / zo and its
  // decimal dvo.
  std::string numerator1, numerator2, denominator1, denominator2, answerNumerator,
      answerDenominator, answerDecimal;
  // The values of the last reading and the last answer; clearing the fields keeps them.
  Fraction first, second, answer;

  void AddFractions(Calculator& calc) { Operate(calc, FractionOp::Add); }
  void SubtractFractions(Calculator& calc) { Operate(calc, FractionOp::Subtract); }
  void MultiplyFractions(Calculator& calc) { Operate(calc, FractionOp::Multiply); }
  void DivideFractions(Calculator& calc) { Operate(calc, FractionOp::Divide); }
  // Reads c1, c2, z1, z2 in that order, computes, reduces and shows the answer.
  void Operate(Calculator& calc, FractionOp op);
  // The decimal answer goes to the main window's input field; entry state, pending action
  // and sheet stay as they are.
  void AnswerToInput(Calculator& calc);
  void ClearFractions();  // the values stay

  // Runs on every change of c1, z1, c2, z2: an operator typed last is taken out again, since
  // the keypad's operator keys run the operations. True when the text changed.
  static bool DropTypedOperator(std::string& field);

 private:
  bool ReadFractions(const NumberCheckContext& check);
  bool ReadField(const NumberCheckContext& check, std::string& text, long double& value);
  // A zero denominator is reported through the check's error window.
  static bool DenominatorIsZero(const NumberCheckContext& check, long double value);
  void ShowAnswer(Calculator& calc);
};

}  // namespace veltox
