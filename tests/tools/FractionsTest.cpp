// The fraction calculator: the operations with their reduction, the divisibility test, the
// reading of the fields with its errors, and sending the answer to the main window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Calculator.h"
#include "operations/EvaluationStep.h"
#include "support/FakePorts.h"
#include "tools/FractionCalculator.h"
#include "tools/Fractions.h"

namespace veltox {
namespace {

using Codes = std::vector<std::string>;

// The window keeps its fields as texts and takes the calculator as an argument, so a test fills
// the texts, calls a button's method and compares the answer texts and the reported codes.
class FractionCalculatorTest : public ::testing::Test {
 protected:
  void Fields(const char* numerator1, const char* denominator1, const char* numerator2,
              const char* denominator2) {
    window.numerator1 = numerator1;
    window.denominator1 = denominator1;
    window.numerator2 = numerator2;
    window.denominator2 = denominator2;
  }
  // Plants an answer before a call, so a failing operation can be seen to leave the old texts in
  // place.
  void Answer(const char* answerNumerator, const char* answerDenominator,
              const char* answerDecimal) {
    window.answerNumerator = answerNumerator;
    window.answerDenominator = answerDenominator;
    window.answerDecimal = answerDecimal;
  }
  void ExpectAnswer(const char* answerNumerator, const char* answerDenominator,
                    const char* answerDecimal) {
    EXPECT_EQ(window.answerNumerator, answerNumerator);
    EXPECT_EQ(window.answerDenominator, answerDenominator);
    EXPECT_EQ(window.answerDecimal, answerDecimal);
  }

  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
  FractionCalculator window;
};

struct OperationCase {
  const char *numerator1, *denominator1;
  FractionOp op;
  const char *numerator2, *denominator2;
  const char *answerNumerator, *answerDenominator, *answerDecimal;
};

// Unequal denominators are cross-multiplied: 1/2 + 1/4 is (1·4 + 1·2)/(2·4) = 6/8, and division by
// 2 makes it 3/4. The decimal shows up to 15 significant digits. 4294967296/2 stays unreduced
// because its numerator is past the 32-bit range.
const OperationCase kOperations[] = {
    // The reference examples.
    {"1", "2", FractionOp::Add, "1", "4", "3", "4", "0,75"},        // 6/8
    {"1", "4", FractionOp::Add, "1", "4", "1", "2", "0,5"},         // equal denominators: 2/4
    {"3", "4", FractionOp::Subtract, "1", "4", "1", "2", "0,5"},    // 2/4
    {"1", "4", FractionOp::Subtract, "3", "4", "-1", "2", "-0,5"},  // -2/4
    {"2", "3", FractionOp::Multiply, "3", "4", "1", "2", "0,5"},    // 6/12 by 2, then by 3
    {"1", "2", FractionOp::Divide, "3", "4", "2", "3", "0,666666666666667"},  // 4/6
    {"4", "8", FractionOp::Multiply, "1", "1", "2", "4", "0,5"},   // 2 is tried only once
    {"1", "2", FractionOp::Divide, "-1", "3", "3", "-2", "-1,5"},  // the sign stays below
    // Each divisor once, in ascending order: 0/8 goes by 2 to 0/4, then by 4 to 0/1.
    {"0", "8", FractionOp::Multiply, "5", "1", "0", "1", "0"},
    {"1", "-4", FractionOp::Add, "1", "-4", "1", "-2", "-0,5"},
    {"151", "1", FractionOp::Multiply, "1", "302", "151", "302", "0,5"},  // 151 is beyond 149
    {"1,5", "1", FractionOp::Add, "1,5", "1", "3", "1", "3"},
    {"1,5", "3", FractionOp::Multiply, "1", "1", "1,5", "3", "0,5"},  // not an integer
    {"4294967296", "2", FractionOp::Multiply, "1", "1", "4294967296", "2", "2147483648"},
    {"-2147483648", "2", FractionOp::Multiply, "1", "1", "-1073741824", "1", "-1073741824"},
    {"3", "4", FractionOp::Subtract, "3", "4", "0", "2", "0"},  // 0/4 by 2; 4 no longer divides
    {"1E300", "1", FractionOp::Multiply, "1E300", "1", "1E600", "1", "1E600"},
};

TEST_F(FractionCalculatorTest, OperationsReduceAndShowTheAnswer) {
  // One window serves all rows without a reset, so every row relies on the operation replacing the
  // three answer texts.
  for (const OperationCase& c : kOperations) {
    Fields(c.numerator1, c.denominator1, c.numerator2, c.denominator2);
    window.Operate(calc, c.op);
    SCOPED_TRACE(std::string(c.numerator1) + "/" + c.denominator1 + " op " +
                 std::to_string(int(c.op)) + " " + c.numerator2 + "/" + c.denominator2);
    ExpectAnswer(c.answerNumerator, c.answerDenominator, c.answerDecimal);
  }
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(FractionCalculatorTest, ButtonsRunTheirOperations) {
  // The fields are filled once, because an operation leaves them as they are: 3/6 + 2/6 = 5/6, 3/6
  // - 2/6 = 1/6, (1·1)/(2·3) = 1/6 and (1·3)/(2·1) = 3/2.
  Fields("1", "2", "1", "3");
  window.AddFractions(calc);
  ExpectAnswer("5", "6", "0,833333333333333");
  window.SubtractFractions(calc);
  ExpectAnswer("1", "6", "0,166666666666667");
  window.MultiplyFractions(calc);
  ExpectAnswer("1", "6", "0,166666666666667");
  window.DivideFractions(calc);
  ExpectAnswer("3", "2", "1,5");
  EXPECT_EQ(window.answer.numerator, 3);
  EXPECT_EQ(window.answer.denominator, 2);
}

TEST(FractionsTest, DivisibilityTruncatesTo32Bits) {
  struct Case {
    long double x;
    int i;
    bool divisible;
  };
  // 6.5 is refused although its whole part is even. 2147483648 is one past the largest 32-bit
  // value, while -2147483648 is the smallest and still counts. 4294967302 is 2^32 + 6, so keeping
  // only its low 32 bits would give 6 and a true result.
  const Case cases[] = {
      {6, 2, true},
      {7, 2, false},
      {6.5L, 2, false},
      {-6, 3, true},
      {0, 149, true},
      {2147483646, 2, true},
      {2147483648.0L, 2, false},  // beyond the 32-bit range
      {-2147483648.0L, 2, true},
      {4294967302.0L, 2, false},
      {1E300L, 2, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDivisibleBy(c.x, c.i), c.divisible) << c.x << " " << c.i;
}

TEST(FractionsTest, ReductionTriesEachDivisorOnce) {
  Fraction f{2 * 2 * 2 * 3, 2 * 2 * 2 * 9};  // 24/72: by 2, 3, 4; 8 does not come again
  ReduceFraction(f);
  EXPECT_EQ(f.numerator, 1);
  EXPECT_EQ(f.denominator, 3);
  // 298/596 goes by 2 to 149/298 and then by 149 to 1/2, so 149 itself must be among the divisors
  // tried.
  Fraction g{149 * 2, 149 * 4};
  ReduceFraction(g);
  EXPECT_EQ(g.numerator, 1);
  EXPECT_EQ(g.denominator, 2);
}

TEST_F(FractionCalculatorTest, FieldsAreReadInTheirOrderAndTheFirstFailureStops) {
  const std::string notNumeric = messages[Msg::ErrorPrefix] + messages[Msg::NotNumeric];
  struct Case {
    const char *numerator1, *denominator1, *numerator2, *denominator2;
    const char* code;
    const char *c1After, *z1After, *c2After, *z2After;
  };
  // Both numerators are read before the denominators. An empty field turns to 0 only when its turn
  // comes: with both denominators empty, the first becomes 0 and stops the reading with #016, so
  // the second stays empty. 1E4933 has the form of a number but is too large for an 80-bit long
  // double, hence #011.
  const Case cases[] = {
      {"abc", "1", "xyz", "1", "#015", "abc", "1", "xyz", "1"},
      {"", "1", "xyz", "1", "#015", "0", "1", "xyz", "1"},   // c1 before c2
      {"1", "abc", "", "1", "#015", "1", "abc", "0", "1"},   // c2 before z1
      {"1", "0", "1", "abc", "#016", "1", "0", "1", "abc"},  // z2 is not read
      {"1", "", "1", "", "#016", "1", "0", "1", ""},         // an empty denominator is 0
      {"1", "2", "1", "0", "#016", "1", "2", "1", "0"},
      {"1", "2", "1", "", "#016", "1", "2", "1", "0"},
      {"1E4933", "1", "1", "1", "#011", "1E4933", "1", "1", "1"},
      {"1", "2", "1", "2,,", "#015", "1", "2", "1", "2,,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.numerator1) + "|" + c.denominator1 + "|" + c.numerator2 + "|" +
                 c.denominator2);
    // Without this the codes of earlier rows would pile up and the check for exactly one code
    // would fail.
    fakes.dialogs.ClearRecords();
    Fields(c.numerator1, c.denominator1, c.numerator2, c.denominator2);
    Answer("7", "8", "0,875");
    window.AddFractions(calc);
    ASSERT_EQ(fakes.dialogs.ErrorCodes(), Codes{c.code});
    const std::string code = c.code;
    // Codes other than #015 and #016 are matched against the overflow text, so a row with a new
    // code needs its own branch here.
    const std::string expected = code == "#015" ? notNumeric
                                 : code == "#016" ? "Знаменатель дроби не должен равняться нулю!"
                                                  : messages[Msg::Overflow];
    EXPECT_EQ(fakes.dialogs.errors[0].message, expected);
    EXPECT_EQ(window.numerator1, c.c1After);
    EXPECT_EQ(window.denominator1, c.z1After);
    EXPECT_EQ(window.numerator2, c.c2After);
    EXPECT_EQ(window.denominator2, c.z2After);
    ExpectAnswer("7", "8", "0,875");
  }
}

TEST_F(FractionCalculatorTest, OverflowInTheOperationKeepsTheAnswer) {
  // 1E4000 fits an 80-bit long double, so all fields can be read; the product 1E8000 does not, so
  // the overflow arises in the calculation.
  Fields("1E4000", "1", "1", "1E4000");
  Answer("7", "8", "0,875");
  window.AddFractions(calc);  // 1E4000 · 1E4000
  ASSERT_EQ(fakes.dialogs.ErrorCodes(), Codes{"#011"});
  EXPECT_EQ(fakes.dialogs.errors[0].message, messages[Msg::Overflow]);
  ExpectAnswer("7", "8", "0,875");
}

TEST_F(FractionCalculatorTest, ZeroAnswerDenominatorShowsTheFractionWithoutDecimal) {
  // Dividing gives (1·3)/(2·0) = 3/0, and since 0 is divisible by 3 it reduces to 1/0. The two
  // fraction texts are replaced, but the decimal keeps the planted 0,875, also through the second
  // division below.
  Fields("1", "2", "0", "3");
  Answer("7", "8", "0,875");
  window.DivideFractions(calc);  // 3/0, reduced by 3
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), Codes{"#001"});
  EXPECT_EQ(fakes.dialogs.errors[0].message, messages[Msg::Restart]);
  ExpectAnswer("1", "0", "0,875");

  fakes.dialogs.ClearRecords();
  Fields("0", "2", "0", "3");
  window.DivideFractions(calc);  // 0/0
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), Codes{"#001"});
  ExpectAnswer("0", "0", "0,875");
}

TEST_F(FractionCalculatorTest, SendingPutsTheDecimalIntoTheInputField) {
  // Leaves a + pending, so the checks can show that sending changes the input text without
  // finishing the calculation or adding a record.
  TypeDigit(calc, 9);
  PressOperator(calc, Operator::Plus);
  Fields("1", "2", "1", "4");
  window.AddFractions(calc);
  window.AnswerToInput(calc);
  EXPECT_EQ(calc.entry.inputText, "0,75");
  EXPECT_EQ(calc.entry.entryState, WaitingForNumber);
  EXPECT_EQ(calc.entry.pendingAction, "+");
  EXPECT_EQ(calc.sheet.recordCount, 0);

  // The value sent is read from the decimal text, not from the stored answer, so text that is not
  // a number is reported and the input field keeps 0,75.
  window.answerDecimal = "abc";
  window.AnswerToInput(calc);
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), Codes{"#015"});
  EXPECT_EQ(calc.entry.inputText, "0,75");

  // An empty decimal counts as 0, which is written back to its own field as well as to the input
  // field.
  window.answerDecimal.clear();
  window.AnswerToInput(calc);
  EXPECT_EQ(window.answerDecimal, "0");
  EXPECT_EQ(calc.entry.inputText, "0");
}

TEST_F(FractionCalculatorTest, ClearEmptiesTheFieldsAndKeepsTheValues) {
  Fields("1", "2", "1", "4");
  window.AddFractions(calc);
  window.ClearFractions();
  for (const std::string* field :
       {&window.numerator1, &window.numerator2, &window.denominator1, &window.denominator2,
        &window.answerNumerator, &window.answerDenominator, &window.answerDecimal})
    EXPECT_EQ(*field, "");
  // The numbers outlive their texts: 2 and 4 as they were read, and 3 from 6/8 reduced by 2.
  EXPECT_EQ(window.first.denominator, 2);
  EXPECT_EQ(window.second.denominator, 4);
  EXPECT_EQ(window.answer.numerator, 3);
}

TEST(FractionsTest, OperatorTypedLastIsTakenOut) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Only an operator in the last place goes: 5- loses its sign, -5 and 5-3 keep theirs, and a lone
  // - leaves an empty field.
  const Case cases[] = {{"5-", "5"},  {"5+", "5"},    {"5*", "5"},  {"5/", "5"}, {"-", ""},
                        {"-5", "-5"}, {"5-3", "5-3"}, {"5,", "5,"}, {"", ""}};
  for (const Case& c : cases) {
    std::string field = c.typed;
    // The result tells whether the text was changed. Making the left side a std::string lets !=
    // compare characters and not pointers.
    EXPECT_EQ(FractionCalculator::DropTypedOperator(field), std::string(c.typed) != c.kept)
        << c.typed;
    EXPECT_EQ(field, c.kept) << c.typed;
  }
}

}  // namespace
}  // namespace veltox
