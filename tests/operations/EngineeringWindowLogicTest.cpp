// What the engineering window's buttons do to the calculator: the functions of one and two
// operands, pi and e, the picks for the edit dialog, and inserting a constant's name.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/Calculator.h"
#include "engineering/OperationEvaluator.h"
#include "operations/ActionSheet.h"
#include "operations/EngineeringWindowLogic.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/PressKeys.h"

namespace veltox {
namespace {

using Codes = std::vector<std::string>;

class EngineeringWindowLogicTest : public ::testing::Test {
 protected:
  void Press(const std::string& keys) { test::PressKeys(calc, keys); }
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
};

TEST_F(EngineeringWindowLogicTest, AOneOperandFunctionEvaluatesTheInputAtOnce) {
  Press("2 + 1 =");
  Press("3");
  // Through the unary mode, as the keypad's functions: recorded, shown, the views refreshed.
  OneOperandFunction(calc, "x^2");
  EXPECT_EQ(calc.entry.inputText, "9");
  EXPECT_EQ(calc.entry.expressionText, "3 x^2 0 = 9");
  EXPECT_EQ(RecordLine(calc.sheet, 1), "3 x^2 0 = 9");
  EXPECT_EQ(calc.entry.entryState, ResultShown);
  EXPECT_EQ(calc.views.dec, "9");
  EXPECT_EQ(calc.views.bin, "1001");
}

TEST_F(EngineeringWindowLogicTest, SineOfThirtyDegrees) {
  Press("3 0");
  OneOperandFunction(calc, "sin");
  EXPECT_EQ(calc.entry.inputText, "0,5");
  EXPECT_EQ(RecordLine(calc.sheet, 1), "30 sin 0 = 0,5");
  EXPECT_EQ(calc.views.dec, "0,5");
  EXPECT_EQ(calc.views.bin, "0");
  EXPECT_EQ(calc.views.oct, "0");
  EXPECT_EQ(calc.views.hex, "0");
}

TEST_F(EngineeringWindowLogicTest, ARefusedInputComputesNothing) {
  calc.constants.PutAt(0, "g", "9,81", "");
  for (const char* input : {"abc", "g"}) {  // names are not taken here
    calc.entry.inputText = input;
    OneOperandFunction(calc, "x^2");
    TwoOperandFunction(calc, "x^y");
  }
  EXPECT_EQ(fake.dialogs.ErrorCodes(), (Codes{"#015", "#015", "#015", "#015"}));
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_EQ(calc.entry.pendingAction, "");
  EXPECT_EQ(calc.views.statusLine, "");
}

// The math library's error indicator is never cleared: after "asin" of 2 (a domain error, shown
// as NAN) the failure of "ctg" of 0 is reported as a bad argument.
TEST_F(EngineeringWindowLogicTest, AfterADomainErrorAFailingFunctionIsABadArgument) {
  errno = 0;
  Press("0");
  OneOperandFunction(calc, "ctg");
  Press("2");
  OneOperandFunction(calc, "asin");
  EXPECT_EQ(calc.entry.inputText, "NAN");
  Press("0");
  OneOperandFunction(calc, "ctg");
  EXPECT_EQ(fake.dialogs.ErrorCodes(), (Codes{"#001", "#014"}));
  EXPECT_EQ(fake.dialogs.errors[1].message, messages[Msg::BadArgument]);
}

TEST_F(EngineeringWindowLogicTest, ATwoOperandFunctionWaitsForNumberTwoAndEquals) {
  Press("2");
  TwoOperandFunction(calc, "x^y");
  EXPECT_EQ(calc.views.statusLine, "Введите второе число, а затем нажмите \"=\"");
  EXPECT_EQ(calc.entry.number1, "2");
  EXPECT_EQ(calc.entry.pendingAction, "x^y");
  EXPECT_EQ(calc.entry.entryState, WaitingForNumber);
  EXPECT_EQ(calc.sheet.recordCount, 0);
  Press("1 0 =");
  EXPECT_EQ(calc.sheet.recordCount, 1);
  EXPECT_EQ(calc.sheet.records[1].number2, "10");
  EXPECT_EQ(calc.entry.inputText, "1024");
  EXPECT_EQ(RecordLine(calc.sheet, 1), "2 x^y 10 = 1024");
}

TEST_F(EngineeringWindowLogicTest, PiAndEReplaceTheInputAndKeepTheEntryState) {
  EXPECT_EQ(NamedConstantText(NamedConstant::Pi), "3,14159265358979");
  EXPECT_EQ(NamedConstantText(NamedConstant::E), "2,71828182845905");
  Press("2 + 3 =");
  TypeNamedConstant(calc, NamedConstant::Pi);
  EXPECT_EQ(calc.entry.inputText, "3,14159265358979");
  EXPECT_EQ(calc.entry.entryState, ResultShown);
  Press("+");
  TypeNamedConstant(calc, NamedConstant::E);
  EXPECT_EQ(calc.entry.entryState, WaitingForNumber);
  Press("=");
  EXPECT_EQ(calc.entry.expressionText, "3,14159265358979 + 2,71828182845905 = 5,85987448204884");
}

TEST(EngineeringWindowLogic, APickForTheEditDialogClosesTheWindowUnlessItOpensAtStart) {
  EngineeringViews views;
  SettingsFields settings;  // opens at start by default
  BeginPickForEditor(views);
  EXPECT_EQ(views.statusLine, "Выбирите действие ...");
  EXPECT_FALSE(FinishPickForEditor(views, settings));
  EXPECT_EQ(views.statusLine, "");
  settings.openEngineeringAtStart = false;
  BeginPickForEditor(views);
  EXPECT_TRUE(FinishPickForEditor(views, settings));
  EXPECT_EQ(views.statusLine, "");
}

TEST_F(EngineeringWindowLogicTest, InsertingAConstantsName) {
  calc.constants.PutAt(0, "g", "9,81", "");
  Press("5 *");
  InsertConstantName(calc, -1);  // no selection
  EXPECT_EQ(calc.entry.inputText, "5");
  InsertConstantName(calc, 1);  // no such line
  EXPECT_EQ(calc.entry.inputText, "5");
  InsertConstantName(calc, 0);
  EXPECT_EQ(calc.entry.inputText, "g");
  EXPECT_EQ(calc.entry.entryState, Typing);
  // The name is resolved when the expression is computed, and stays a name in the record.
  Press("=");
  EXPECT_EQ(calc.entry.inputText, "49,05");
  EXPECT_EQ(RecordLine(calc.sheet, 1), "5 * g = 49,05");
}

}  // namespace
}  // namespace veltox
