// The entry state machine, the evaluation step and the keypad operations, driven through the
// model as the buttons would drive it.

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <sstream>

#include "core/Calculator.h"
#include "core/ConstantsStore.h"
#include "core/NumberText.h"
#include "operations/Commands.h"
#include "operations/EvaluationStep.h"
#include "support/FakePorts.h"

namespace veltox {
namespace {

// Drives a calculator whose ports are fakes. Press turns words into commands, and what the
// calculator reports is gathered in fakes.dialogs, where ErrorCodes reads it back. A test can so
// compare the reports of a whole key sequence with one string.
class CalculatorTest : public ::testing::Test {
 protected:
  // errno is never cleared by the program: a domain error an earlier test left behind would
  // turn a failure's "#001" into "#014".
  CalculatorTest() { errno = 0; }

  // Presses the keys of a blank-separated sequence, as the keypad would.
  void Press(const std::string& keys) {
    // Built once and shared by all calls. Keys are whole words between blanks, so "00" is the
    // double zero key while "0 0" is the zero key twice.
    static const std::map<std::string, Command> kKeys = {
        {"0", Command::Digit0},        {"1", Command::Digit1},
        {"2", Command::Digit2},        {"3", Command::Digit3},
        {"4", Command::Digit4},        {"5", Command::Digit5},
        {"6", Command::Digit6},        {"7", Command::Digit7},
        {"8", Command::Digit8},        {"9", Command::Digit9},
        {"00", Command::DoubleZero},   {",", Command::DecimalComma},
        {"+", Command::Plus},          {"-", Command::Minus},
        {"*", Command::Multiply},      {"/", Command::Divide},
        {"=", Command::Equals},        {"BS", Command::Backspace},
        {"C", Command::Clear},         {"sqr", Command::SquareRoot},
        {"1/x", Command::Reciprocal},  {",00", Command::RoundToHundredths},
        {"int", Command::IntegerPart}, {"x^2", Command::Square},
        {"%", Command::Percent},       {"+/-", Command::ChangeSign},
        {"up", Command::WheelUp},      {"down", Command::WheelDown},
    };
    std::istringstream in(keys);
    std::string k;
    while (in >> k) {
      const auto key = kKeys.find(k);
      // FAIL returns from Press alone: the keys before the unknown one have already been executed,
      // and the calling test goes on, marked as failed.
      if (key == kKeys.end()) FAIL() << "unknown key " << k;
      Execute(calc, key->second);
    }
  }
  // Codes in the order reported, with one blank between them, as in "#015 #015"; empty when there
  // was no report. It covers everything since errors was last cleared.
  std::string ErrorCodes() const {
    std::string codes;
    for (const auto& e : fakes.dialogs.errors) codes += (codes.empty() ? "" : " ") + e.code;
    return codes;
  }
  // Records count from 1, so Record(1) is the first expression and Record(recordCount) the last.
  // This is a reference to the live slot: copy it to compare with a later state.
  const ExpressionRecord& Record(int i) const { return calc.sheet.records[i]; }

  // Declared before calc because members are built in this order, and calc is built from both the
  // ports and the messages.
  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
};

// What a key sequence leaves behind when it starts from a cleared calculator: the input text, the
// entry state and the joined error codes, "" for none.
struct EntryCase {
  const char* keys;
  const char* shown;
  int state;
  const char* errors;
};

// Single zeros do not pile up but the double zero key adds both of its own: "0 0 5" gives "05", "0
// 00" gives "000". Taking back the last character leaves a "0" that waits for a number, so in "7
// BS 3" the 3 replaces it instead of making "03".
TEST_F(CalculatorTest, EntryRules) {
  const EntryCase cases[] = {
      {"7", "7", Typing, ""},
      {"0", "0", Typing, ""},
      {"0 0 5", "05", Typing, ""},
      {"00", "00", Typing, ""},
      {"0 00", "000", Typing, ""},
      {", 5", ",5", Typing, ""},
      {", ,", ",", Typing, ""},
      {"1 , ,", "1,,", Typing, "#015"},
      {"1 , , BS 5", "1,5", Typing, "#015"},
      {"7 BS", "0", WaitingForNumber, ""},
      {"7 BS 3", "3", Typing, ""},
      {"1 2 BS", "1", Typing, ""},
      {"1 2 C", "0", WaitingForNumber, ""},
  };
  for (const auto& c : cases) {
    ClearAll(calc);
    // The reports gather in the fake across cases; without this a case would also see the codes of
    // those before it.
    fakes.dialogs.errors.clear();
    Press(c.keys);
    EXPECT_EQ(calc.entry.inputText, c.shown) << c.keys;
    EXPECT_EQ(calc.entry.entryState, c.state) << c.keys;
    EXPECT_EQ(ErrorCodes(), c.errors) << c.keys;
  }
}

TEST_F(CalculatorTest, FivePlusThreeRecordsOneExpression) {
  Press("5 + 3 =");
  EXPECT_EQ(calc.entry.inputText, "8");
  EXPECT_EQ(calc.entry.expressionText, "5 + 3 = 8");
  EXPECT_EQ(calc.entry.entryState, ResultShown);
  EXPECT_EQ(calc.entry.number1, "8");
  // The result has also become number #1 and no action is pending, so an operator pressed next can
  // carry on from 8.
  EXPECT_EQ(calc.entry.pendingAction, "");
  ASSERT_EQ(calc.sheet.recordCount, 1);
  EXPECT_EQ(calc.sheet.currentIndex, 1);
  EXPECT_EQ(Record(1).number1, "5");
  EXPECT_EQ(Record(1).number2, "3");
  EXPECT_EQ(Record(1).result, "8");
  EXPECT_EQ(Record(1).action, "+");
  EXPECT_EQ(Record(1).flag, 1);
  EXPECT_EQ(calc.commands.statusCount, "Всего выр.: 1");
  EXPECT_TRUE(calc.commands.saveEnabled);
  // One record is not enough for undo; the next test has two and finds it enabled.
  EXPECT_FALSE(calc.commands.undoEnabled);
  EXPECT_FALSE(calc.commands.redoEnabled);
  EXPECT_EQ(calc.views.dec, "8");
  EXPECT_EQ(calc.views.bin, "1000");
  EXPECT_EQ(calc.entry.inputHint, "Число без преобразований:8");
}

// Operators work strictly from left to right, without precedence: the * first completes 5 + 3 = 8,
// then 8 * 2 gives 16, where precedence would give 11.
TEST_F(CalculatorTest, OperatorCompletesPendingExpressionAndChains) {
  Press("5 + 3 * 2 =");
  EXPECT_EQ(calc.entry.inputText, "16");
  ASSERT_EQ(calc.sheet.recordCount, 2);
  EXPECT_EQ(Record(1).result, "8");
  EXPECT_EQ(Record(2).number1, "8");
  EXPECT_EQ(Record(2).action, "*");
  EXPECT_EQ(Record(2).result, "16");
  EXPECT_TRUE(calc.commands.undoEnabled);
  EXPECT_EQ(calc.entry.expressionText, "8 * 2 = 16");
}

// A result that is not finite is shown without a report, and every view says what it is.
TEST_F(CalculatorTest, ResultsThatAreNotFiniteReachTheViews) {
  struct Case {
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {{"4 +/- sqr", "NAN"}, {"0 log", "-INF"}};
  for (const Case& c : cases) {
    calc.entry = EntryFields{};
    // Puts a finite 8 into the views first, so that text left over from the case before cannot
    // pass for the new result.
    Press("7 + 1 =");
    ASSERT_EQ(calc.views.dec, "8");
    std::string keys = c.keys;
    // The key table has no "log", so that case is set up by hand. Cutting the four characters of "
    // log" from "0 log" leaves "0" to press; the fields are then filled in and the step is run
    // directly in unary mode.
    if (keys.ends_with(" log")) {
      Press(keys.substr(0, keys.size() - 4));
      calc.entry.number1 = calc.entry.inputText;
      calc.entry.number2 = "0";
      calc.entry.pendingAction = "log";
      Evaluate(calc, EvalMode::Unary);
    } else {
      Press(keys);
    }
    EXPECT_EQ(calc.entry.inputText, c.shown) << c.keys;
    for (const std::string* view :
         {&calc.views.dec, &calc.views.bin, &calc.views.oct, &calc.views.hex})
      EXPECT_EQ(*view, c.shown) << c.keys;
    EXPECT_TRUE(fakes.dialogs.errors.empty()) << c.keys;
  }
}

// With no action pending there is nothing to compute: the input is copied to number #2, and the
// state stays Typing rather than going to ResultShown.
TEST_F(CalculatorTest, EqualsWithoutActionOnlyTakesNumberTwo) {
  Press("4 2 =");
  EXPECT_EQ(calc.entry.number2, "42");
  EXPECT_EQ(calc.entry.inputText, "42");
  EXPECT_EQ(calc.entry.entryState, Typing);
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_EQ(calc.entry.expressionText, "");
}

// The divisor is compared as text before anything is stored. A plain "0" is refused at that point,
// and the pending division is dropped with it.
TEST_F(CalculatorTest, DivisionByTextZeroIsNeitherRecordedNorComputed) {
  Press("5 / 0 =");
  EXPECT_EQ(ErrorCodes(), "#010");
  EXPECT_EQ(fakes.dialogs.errors[0].message, messages[Msg::DivByZero]);
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_EQ(calc.entry.expressionText, "");
  EXPECT_EQ(calc.entry.entryState, Typing);
  EXPECT_EQ(calc.entry.pendingAction, "");
}

// "0,0" is not the text "0", so it gets past the check that stops a plain zero. The record is
// stored first and the division fails after that, which leaves a counted record without a result.
TEST_F(CalculatorTest, OtherSpellingOfZeroIsRecordedThenFails) {
  Press("5 / 0 , 0 =");
  EXPECT_EQ(ErrorCodes(), "#010");
  ASSERT_EQ(calc.sheet.recordCount, 1);
  EXPECT_EQ(Record(1).number2, "0,0");
  EXPECT_EQ(Record(1).result, "");  // a slot never used keeps its empty result
  EXPECT_EQ(calc.commands.statusCount, "Всего выр.: 1");
}

// Where a number is expected, minus is a sign and not an operator: "- 4 + 6" is -4 + 6 = 2. The
// same holds after another operator, so "5 + - 2" keeps the plus and adds -2.
TEST_F(CalculatorTest, MinusStartsNegativeNumber) {
  Press("-");
  EXPECT_EQ(calc.entry.inputText, "-");
  EXPECT_EQ(calc.entry.entryState, Typing);
  Press("4 + 6 =");
  EXPECT_EQ(calc.entry.inputText, "2");

  ClearAll(calc);
  Press("5 + - 2 =");
  EXPECT_EQ(calc.entry.expressionText, "5 + -2 = 3");
}

// No second number was typed between + and *, so nothing is evaluated and the action just changes:
// 5 * 2 = 10, in a single record.
TEST_F(CalculatorTest, SecondOperatorReplacesThePendingOne) {
  Press("5 + * 2 =");
  EXPECT_EQ(calc.entry.inputText, "10");
  EXPECT_EQ(calc.sheet.recordCount, 1);
}

TEST_F(CalculatorTest, DigitAfterResultEmptiesSheetOperatorKeepsIt) {
  // An operator after a result continues from it: 8 + 1 becomes the second record. The digit
  // pressed next starts a new calculation and empties the sheet.
  Press("5 + 3 = + 1 =");
  EXPECT_EQ(calc.sheet.recordCount, 2);
  Press("7");
  EXPECT_EQ(calc.entry.inputText, "7");
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_EQ(calc.sheet.currentIndex, 0);
  EXPECT_EQ(calc.commands.statusCount, "Всего выр.: 0");
  EXPECT_FALSE(calc.commands.undoEnabled);
  EXPECT_FALSE(calc.commands.saveEnabled);
  // Emptied slots hold "0" in their number and result fields, unlike a slot not yet used, whose
  // result is an empty string.
  EXPECT_EQ(Record(1).number1, "0");
  EXPECT_EQ(Record(1).result, "0");
}

// 12 + 3 = 15, and Backspace leaves "1". As the state is still ResultShown, the 4 replaces that
// "1" instead of making "14", and empties the sheet as any first digit after a result does.
TEST_F(CalculatorTest, BackspaceOnResultKeepsResultState) {
  Press("1 2 + 3 = BS");
  EXPECT_EQ(calc.entry.inputText, "1");
  EXPECT_EQ(calc.entry.entryState, ResultShown);
  Press("4");
  EXPECT_EQ(calc.entry.inputText, "4");
  EXPECT_EQ(calc.sheet.recordCount, 0);
}

// A constant's name in the input field may be Cyrillic: Backspace takes one whole character,
// never one byte of its UTF-8.
TEST_F(CalculatorTest, BackspaceRemovesOneWholeCharacterOfAName) {
  const struct {
    const char* pasted;
    const char* keys;
    const char* shown;
    int state;
  } cases[] = {
      {"кпд", "BS", "кп", WaitingForNumber},
      {"эпсилон", "BS BS BS", "эпси", WaitingForNumber},
      {"g№", "BS", "g", WaitingForNumber},  // three bytes
      {"x1я", "BS BS", "x", WaitingForNumber},
      {"я", "BS", "0", WaitingForNumber},
      {"ж", "BS 7", "7", Typing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    ClearAll(calc);
    fakes.clipboard.text = c.pasted;
    // Pasting leaves the entry state alone, so it is still WaitingForNumber from ClearAll. That is
    // why these cases expect that state even with text in the field, and why a 7 typed over the
    // remaining "0" gives "7".
    PasteNumber(calc);
    ASSERT_EQ(calc.entry.inputText, c.pasted);
    Press(c.keys);
    EXPECT_EQ(calc.entry.inputText, c.shown);
    EXPECT_EQ(calc.entry.entryState, c.state);
  }
}

// Clear resets the input, and the views follow it to 0. Number #1 still holds the 8 of the last
// result, and the angle unit and the constants survive.
TEST_F(CalculatorTest, ClearKeepsConstantsAngleAndNumbers) {
  calc.constants.PutAt(0, "g", "9,81", "");
  calc.angleFlag = 0;
  Press("5 + 3 = C");
  EXPECT_EQ(calc.entry.inputText, "0");
  EXPECT_EQ(calc.entry.entryState, WaitingForNumber);
  EXPECT_EQ(calc.entry.number1, "8");
  EXPECT_EQ(calc.angleFlag, 0);
  EXPECT_EQ(calc.constants.Count(), 1);
  EXPECT_EQ(calc.views.hex, "0");
}

// Starts from a cleared calculator, like EntryCase, but also names the expression line, "" when
// none is shown, and the number of records.
struct KeypadCase {
  const char* keys;
  const char* shown;
  const char* expression;
  int records;
  const char* errors;
};

// One-number operations are recorded with 0 as number #2. Per cent is taken of number #1: 200 + 5
// % adds 10 and gives 210, 50 / 10 % divides by 5 and gives 10. In "5 + 1 6 sqr" the pending
// addition is given up and just the root is recorded. Changing the sign records nothing.
TEST_F(CalculatorTest, KeypadOperations) {
  const KeypadCase cases[] = {
      {"1 6 sqr", "4", "16 sqr 0 = 4", 1, ""},
      {"4 x^2", "16", "4 x^2 0 = 16", 1, ""},
      {"2 , 5 int", "2", "2,5 int 0 = 2", 1, ""},
      {"2 , 0 0 3 ,00", "2,01", "2,003 Rn,00 0 = 2,01", 1, ""},
      {"4 1/x", "0,25", "4 1/x 0 = 0,25", 1, ""},
      {"0 , 0 1/x", "0,0", "", 1, "#010"},
      {"2 0 0 + 5 %", "210", "200 +% 5 = 210", 1, ""},
      {"5 0 / 1 0 %", "10", "50 /% 10 = 10", 1, ""},
      {"5 +/-", "-5", "", 0, ""},
      {"5 + 3 = sqr", "2,82842712474619", "8 sqr 0 = 2,82842712474619", 2, ""},
      {"5 + 1 6 sqr", "4", "16 sqr 0 = 4", 1, ""},
  };
  for (const auto& c : cases) {
    ClearAll(calc);
    fakes.dialogs.errors.clear();
    Press(c.keys);
    EXPECT_EQ(calc.entry.inputText, c.shown) << c.keys;
    EXPECT_EQ(calc.entry.expressionText, c.expression) << c.keys;
    EXPECT_EQ(calc.sheet.recordCount, c.records) << c.keys;
    EXPECT_EQ(ErrorCodes(), c.errors) << c.keys;
  }
}

// "/%" is recorded when number #1 × number #2 / 100 is not zero. A product beyond the extended
// range fails that step: an overflow, nothing recorded, the expression line as it was.
TEST_F(CalculatorTest, DividePercentWhoseProductOverflowsIsRefusedBeforeRecording) {
  // The largest finite extended value is about 1.19E4932. 1E4900 × 1E33 is 1E4933 and passes it,
  // although the division by 100 would bring it back to 1E4931; so the product itself has to be
  // checked, not the quotient.
  struct Case {
    const char* number1;
    const char* number2;
  };
  // The last also overflows in the evaluator's own b per cent of a; the others would not.
  for (const Case& c :
       {Case{"1E4900", "1E33"}, Case{"-5E4900", "1E32"}, Case{"1E4000", "1E1000"}}) {
    SCOPED_TRACE(testing::Message() << c.number1 << " /% " << c.number2);
    ClearAll(calc);
    fakes.dialogs.errors.clear();
    // One finished record comes first, so the checks can tell a refusal that leaves the sheet
    // alone, count and index still 1, from one that empties it.
    Press("2 + 3 =");
    // Written straight into the input because the key table has no key for an exponent.
    calc.entry.inputText = c.number1;
    Press("/");
    calc.entry.inputText = c.number2;
    Press("%");
    ASSERT_EQ(ErrorCodes(), "#011");
    EXPECT_EQ(fakes.dialogs.errors[0].message, messages[Msg::Overflow]);
    EXPECT_EQ(calc.sheet.recordCount, 1);
    EXPECT_EQ(calc.sheet.currentIndex, 1);
    EXPECT_EQ(Record(2).action, "");
    EXPECT_EQ(calc.entry.expressionText, std::string(c.number1) + " /");
    EXPECT_EQ(calc.entry.inputText, c.number2);
  }
  // A product within the range is recorded and computed.
  ClearAll(calc);
  fakes.dialogs.errors.clear();
  // The product is 1E3000, well in range. 1E-1000 per cent of 1E4000 is 1E2998, and 1E4000 divided
  // by that is 1E1002.
  calc.entry.inputText = "1E4000";
  Press("/");
  calc.entry.inputText = "1E-1000";
  Press("%");
  EXPECT_EQ(ErrorCodes(), "");
  EXPECT_EQ(calc.entry.expressionText, "1E4000 /% 1E-1000 = 1E1002");
  EXPECT_EQ(calc.sheet.recordCount, 1);
}

// The plus takes the initial "0" as number #1 and leaves "0" in the input. For that exact text the
// reciprocal shows a message without a code, keeps the pending plus and records nothing; "0,0" is
// recorded and reported as "#010" instead.
TEST_F(CalculatorTest, ReciprocalOfTextZeroShowsPlainMessage) {
  Press("+ 1/x");
  EXPECT_EQ(fakes.dialogs.messages, std::vector<std::string>{messages[Msg::DivByZero]});
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_EQ(calc.entry.pendingAction, "+");
  EXPECT_EQ(calc.entry.number1, "0");
}

// With no operator pending, "%" itself becomes the action. The record is stored but nothing is
// computed, so the input keeps its text. Number #1 is empty here, hence the leading blank in " %
// 5"; after 5 + 3 = it is 8, and the line reads "8 % 8".
TEST_F(CalculatorTest, PercentWithoutOperatorRecordsWithoutResult) {
  Press("5 %");
  EXPECT_EQ(calc.sheet.recordCount, 1);
  EXPECT_EQ(Record(1).action, "%");
  EXPECT_EQ(calc.entry.inputText, "5");
  EXPECT_EQ(calc.entry.expressionText, " % 5");
  EXPECT_EQ(calc.entry.pendingAction, "%");
  EXPECT_EQ(ErrorCodes(), "");

  ClearAll(calc);
  Press("5 + 3 = %");
  EXPECT_EQ(calc.sheet.recordCount, 2);
  EXPECT_EQ(calc.entry.expressionText, "8 % 8");
  EXPECT_EQ(calc.entry.inputText, "8");
  EXPECT_EQ(ErrorCodes(), "");
}

TEST_F(CalculatorTest, KeypadRejectsConstantNamesOperatorsAcceptThem) {
  calc.constants.PutAt(0, "g", "9,81", "");
  calc.entry.inputText = "g";
  Press("sqr");
  EXPECT_EQ(ErrorCodes(), "#015");
  // The sign change and the wheel refuse the name as the root did. The list was not cleared in
  // between, so it now holds three codes.
  Press("+/- up");
  EXPECT_EQ(ErrorCodes(), "#015 #015 #015");
  fakes.dialogs.errors.clear();
  Press("+ 2 =");
  EXPECT_EQ(ErrorCodes(), "");
  EXPECT_EQ(calc.entry.expressionText, "g + 2 = 11,81");
  // The record keeps the name and not its value, although 9,81 was used for the sum.
  EXPECT_EQ(Record(1).number1, "g");
}

TEST_F(CalculatorTest, UnknownNameIsNotANumber) {
  calc.entry.inputText = "gg";
  Press("+");
  EXPECT_EQ(ErrorCodes(), "#015");
  // The operator is taken even though its number was refused, and number #1 stays empty.
  EXPECT_EQ(calc.entry.pendingAction, "+");
  EXPECT_EQ(calc.entry.number1, "");
}

// A failure of the evaluation step is a bad argument while errno holds a domain error, from
// whatever computed before; the step does not clear it.
TEST_F(CalculatorTest, AFailureWhileADomainErrorIsRecordedIsABadArgument) {
  // A record whose number #1 names a constant that no longer exists.
  calc.sheet.records[1] = {"zz", "1", "2", "+", 1};
  calc.sheet.recordCount = calc.sheet.currentIndex = 1;
  errno = 0;
  Evaluate(calc, EvalMode::Restore);
  // The same record is evaluated again with errno now set, and the report changes from "#001r" to
  // "#014".
  errno = EDOM;
  Evaluate(calc, EvalMode::Restore);
  EXPECT_EQ(ErrorCodes(), "#001r #014");
  EXPECT_EQ(fakes.dialogs.errors[1].message, messages[Msg::BadArgument]);
}

TEST_F(CalculatorTest, RestoreShowsRecordWithoutRecording) {
  Press("5 + 3 = * 2 =");
  // Restore reads the record at currentIndex, so the caller moves the index first. Record 2 must
  // stay whole, as going forward again needs it.
  calc.sheet.currentIndex = 1;
  Evaluate(calc, EvalMode::Restore);
  EXPECT_EQ(calc.entry.inputText, "8");
  EXPECT_EQ(calc.entry.number1, "8");
  EXPECT_EQ(calc.entry.expressionText, "5 + 3 = 8");
  EXPECT_EQ(calc.sheet.recordCount, 2);
  EXPECT_EQ(calc.entry.entryState, ResultShown);
  EXPECT_EQ(Record(2).result, "16");
}

// Slot 0 is never written: reading it must not switch to radians behind the user's back.
TEST_F(CalculatorTest, RestoreOfEmptySheetKeepsTheAngleUnit) {
  // Both units are tried: with one alone, a step that always set that unit would pass.
  for (const std::uint8_t unit : {1, 0}) {
    calc.angleFlag = unit;
    Evaluate(calc, EvalMode::Restore);
    EXPECT_EQ(calc.entry.number1, "");
    EXPECT_EQ(calc.angleFlag, unit);
  }
}

TEST_F(CalculatorTest, UndoToTheStartKeepsTheAngleUnit) {
  Press("2 + 3 = + 1 =");
  // The current unit and the one in record 1 are made to differ, so it shows which was used. Index
  // 0 is the state before the first record and has no unit to bring.
  calc.angleFlag = 1;
  calc.sheet.records[1].flag = 0;  // written in radians
  calc.sheet.currentIndex = 0;
  Evaluate(calc, EvalMode::Restore);
  EXPECT_EQ(calc.angleFlag, 1);
  calc.sheet.currentIndex = 1;
  Evaluate(calc, EvalMode::Restore);
  EXPECT_EQ(calc.angleFlag, 0);  // a real record brings its own unit
}

TEST_F(CalculatorTest, FullSheetRefusesAppendAndKeepsLastResult) {
  // Fills the slots directly. The state and input set below match the end of 1 + 1 = 2, so the
  // plus carries on from 2.
  for (int i = 1; i <= 399; ++i) calc.sheet.records[i] = {"1", "1", "2", "+", 1};
  calc.sheet.recordCount = calc.sheet.currentIndex = 399;
  calc.entry.entryState = ResultShown;
  calc.entry.inputText = "2";
  Press("+ 5 =");
  EXPECT_EQ(ErrorCodes(), "#003");
  // The sum 2 + 5 is still computed and shown; it is just not stored, so record 399 keeps its old
  // result.
  EXPECT_EQ(calc.entry.inputText, "7");
  EXPECT_EQ(calc.sheet.recordCount, 399);
  EXPECT_EQ(Record(399).result, "2");

  // After an undo the next record is overwritten, still with the warning.
  fakes.dialogs.errors.clear();
  calc.sheet.currentIndex = 398;
  Press("+ 1 =");
  EXPECT_EQ(ErrorCodes(), "#003");
  EXPECT_EQ(calc.sheet.currentIndex, 399);
  EXPECT_EQ(Record(399).number1, "7");
  EXPECT_EQ(Record(399).result, "8");
}

// The clear resets records 1 to 398 and leaves their flags; the 399th record of a full sheet
// stays whole, flag and all, though the count no longer reaches it.
TEST_F(CalculatorTest, ClearOfAFullSheetLeavesRecord399AsItIs) {
  Press("1");
  for (int i = 1; i <= 399; ++i) {
    // Gives the last record a flag of 0 where the others have 1, so that a reset or a mix-up of
    // flags would show.
    if (i == 399) calc.angleFlag = 0;
    Press("+ 1 =");
  }
  ASSERT_EQ(calc.sheet.recordCount, 399);
  ASSERT_EQ(ErrorCodes(), "#003");  // the 399th is stored with the warning
  // A copy, since Record returns a reference and the values must outlast the clear. Round i adds 1
  // to i, so the last round is 399 + 1 = 400.
  const ExpressionRecord last = Record(399);
  ASSERT_EQ(last.number1, "399");
  ASSERT_EQ(last.result, "400");

  Press("C");
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_EQ(calc.sheet.currentIndex, 0);
  EXPECT_FALSE(calc.commands.undoEnabled);
  EXPECT_FALSE(calc.commands.redoEnabled);
  EXPECT_FALSE(calc.commands.saveEnabled);
  EXPECT_EQ(calc.commands.statusCount, "Всего выр.: 0");
  // Both ends of the cleared range and one slot in the middle; 398 is the last one that is reset.
  for (int i : {1, 2, 200, 397, 398}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Record(i).number1, "0");
    EXPECT_EQ(Record(i).number2, "0");
    EXPECT_EQ(Record(i).result, "0");
    EXPECT_EQ(Record(i).action, "");
    EXPECT_EQ(Record(i).flag, 1);
  }
  EXPECT_EQ(Record(399).number1, last.number1);
  EXPECT_EQ(Record(399).number2, last.number2);
  EXPECT_EQ(Record(399).result, last.result);
  EXPECT_EQ(Record(399).action, "+");
  EXPECT_EQ(Record(399).flag, 0);
}

// The wheel changes the input in place and records nothing: 2,5 goes up to 3,5, then twice down to
// 1,5. Text that is not a number is reported and left as it was.
TEST_F(CalculatorTest, WheelStepsByOne) {
  calc.entry.inputText = "2,5";
  Press("up");
  EXPECT_EQ(calc.entry.inputText, "3,5");
  Press("down down");
  EXPECT_EQ(calc.entry.inputText, "1,5");
  EXPECT_EQ(calc.sheet.recordCount, 0);
  calc.entry.inputText = "abc";
  Press("up");
  EXPECT_EQ(ErrorCodes(), "#015");
  EXPECT_EQ(calc.entry.inputText, "abc");
}

TEST_F(CalculatorTest, CopyAndPaste) {
  Press("1 , 5");
  CopyNumber(calc);
  EXPECT_EQ(fakes.clipboard.text, "1,5");
  fakes.clipboard.text = "hello";
  PasteNumber(calc);
  // Paste takes any short text without asking whether it is a number; that is found out when an
  // operation uses it. An empty clipboard changes nothing, and a line break ends what is taken.
  EXPECT_EQ(calc.entry.inputText, "hello");
  EXPECT_EQ(calc.entry.entryState, Typing);
  fakes.clipboard.text = "";
  PasteNumber(calc);
  EXPECT_EQ(calc.entry.inputText, "hello");
  fakes.clipboard.text = "42\r\n";
  PasteNumber(calc);
  EXPECT_EQ(calc.entry.inputText, "42");
}

// Nothing longer than a number text or a constant's name can stand where a number is typed:
// a longer first line is refused at once, and the input keeps what it had.
TEST_F(CalculatorTest, PasteIsBoundedByTheLongestNumberOrName) {
  std::string longestName;  // two bytes a letter
  while (longestName.size() + 2 <= ConstantsStore::kMaxNameLength) longestName += "ж";
  // Stored once for all cases, because ClearAll keeps the constants; the plus pressed after the
  // paste needs the name to resolve.
  calc.constants.PutAt(0, longestName, "7", "");
  // A single digit padded with blanks to the full length: it tests the length limit and is still
  // read as a number.
  const std::string longestNumber = "5" + std::string(kMaxNumberTextLength - 1, ' ');
  const std::string notNumeric = messages[Msg::ErrorPrefix] + messages[Msg::NotNumeric];
  struct Case {
    const char* what;
    std::string clipboard;
    std::string pasted;  // empty: refused
  };
  const Case cases[] = {
      {"the longest number", longestNumber, longestNumber},
      {"the longest name", longestName, longestName},
      {"a long tail after the first line", longestNumber + "\r\n" + std::string(1 << 20, '9'),
       longestNumber},
      {"one byte too many", std::string(kMaxNumberOrNameLength + 1, '1'), ""},
      {"a name one letter too long", longestName + "ж", ""},
      {"megabytes on one line", std::string(4u << 20, '5'), ""},
  };
  for (const Case& c : cases) {
    ClearAll(calc);
    Press("1 2");
    fakes.dialogs.errors.clear();
    fakes.clipboard.text = c.clipboard;
    PasteNumber(calc);
    if (c.pasted.empty()) {
      EXPECT_EQ(fakes.dialogs.errors,
                (std::vector<test::RecordingDialogs::ErrorReport>{{"#015", notNumeric}}))
          << c.what;
      EXPECT_TRUE(calc.entry.inputText == "12") << c.what;  // no megabytes in the report
      continue;
    }
    EXPECT_TRUE(calc.entry.inputText == c.pasted) << c.what;
    // Shows that the pasted text can really be used: the operator accepts it without a report and
    // takes it over whole, padding included.
    Press("+");
    EXPECT_EQ(ErrorCodes(), "") << c.what;
    EXPECT_TRUE(calc.entry.number1 == c.pasted) << c.what;
  }
}

// With this precision, 1 / 3 is shown, recorded and carried on as 0,33, while the hint and the
// automatic copy have the unrounded digits.
TEST_F(CalculatorTest, ResultFormattingAndAutomaticCopy) {
  calc.settings.copyResults = true;
  calc.settings.precisionType = 1;
  Press("1 / 3 =");
  EXPECT_EQ(calc.entry.inputText, "0,33");
  EXPECT_EQ(calc.entry.inputHint, "Число без преобразований:0,333333333333333");
  EXPECT_EQ(fakes.clipboard.text, "0,333333333333333");
  EXPECT_EQ(Record(1).result, "0,33");
  EXPECT_EQ(calc.entry.number1, "0,33");
}

// The square would be 1E6000, beyond the extended range. Here the record is stored before the
// computation fails, so the count is 1, unlike the "/%" overflow, which is refused before
// recording.
TEST_F(CalculatorTest, OverflowInEvaluationReports011) {
  calc.entry.inputText = "1E3000";
  Press("x^2");
  EXPECT_EQ(ErrorCodes(), "#011");
  EXPECT_EQ(calc.entry.expressionText, "");
  EXPECT_EQ(calc.sheet.recordCount, 1);
}

}  // namespace
}  // namespace veltox
