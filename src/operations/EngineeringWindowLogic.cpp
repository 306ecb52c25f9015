/*
 * Turns clicks in the engineering window into changes of the entry fields. A function of one
 * number fills both operands and evaluates at once; one of two numbers stores the first and leaves
 * the evaluation to a later Equals. Constants only replace the input text, by value or by name,
 * and picks for the edit dialog touch just the status line.
 */
#include "operations/EngineeringWindowLogic.h"

#include <cmath>

#include "core/Calculator.h"
#include "core/CatchAndReport.h"
#include "core/NumberText.h"
#include "operations/EvaluationStep.h"

namespace veltox {

void OneOperandFunction(Calculator& calc, const std::string& action) {
  CatchAndReport(calc, [&] {
    if (!CheckNumberText(NumberCheckIn(calc), calc.entry.inputText, false)) return;
    calc.entry.number1 = calc.entry.inputText;
    // Evaluate resolves and records number #2 for a one-number action too, so it must not keep an
    // earlier operand.
    calc.entry.number2 = "0";
    calc.entry.pendingAction = action;
    Evaluate(calc, EvalMode::Unary);
  });
}

void TwoOperandFunction(Calculator& calc, const std::string& action) {
  CatchAndReport(calc, [&] {
    if (!CheckNumberText(NumberCheckIn(calc), calc.entry.inputText, false)) return;
    calc.entry.number1 = calc.entry.inputText;
    calc.entry.entryState = WaitingForNumber;
    calc.entry.pendingAction = action;
    calc.views.statusLine = kSecondNumberPrompt;
  });
}

std::string NamedConstantText(NamedConstant which) {
  // π as the catalogue computes with it: the double value, not the extended one.
  constexpr double kPi = 3.141592653589793;
  return StandardNumberText(which == NamedConstant::Pi ? static_cast<long double>(kPi)
                                                       : std::exp(1.0L));
}

void TypeNamedConstant(Calculator& calc, NamedConstant which) {
  CatchAndReport(calc, [&] { calc.entry.inputText = NamedConstantText(which); });
}

void BeginPickForEditor(EngineeringViews& views) { views.statusLine = kPickForEditorPrompt; }

bool FinishPickForEditor(EngineeringViews& views, const SettingsFields& settings) {
  views.statusLine.clear();
  return !settings.openEngineeringAtStart;
}

void InsertConstantName(Calculator& calc, int index) {
  CatchAndReport(calc, [&] {
    if (index < 0 || index >= calc.constants.Count()) return;
    const std::string name = calc.constants.NameAt(index);
    // After a shown result this clears the whole sheet. While a number is being typed it does
    // nothing, and the assignment below replaces the typed text.
    BeginNumberEntry(calc);
    calc.entry.inputText = name;
  });
}

}  // namespace veltox
