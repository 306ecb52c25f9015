#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "engineering/OperationEvaluator.h"
#include "support/EvalText.h"
#include "support/RecordingDialogs.h"

namespace veltox {
namespace {

using test::RecordingDialogs;

constexpr long double kMax = std::numeric_limits<long double>::max();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

class OperationEvaluatorTest : public ::testing::Test, protected test::EvaluatorSetup {
 protected:
  OperationEvaluatorTest() { pendingAction = "+"; }
};

struct ResultCase {
  long double a;
  const char* action;
  long double b;
  const char* expected;
};

TEST_F(OperationEvaluatorTest, ComputesEveryActionWithoutReport) {
  const ResultCase cases[] = {
      {5, "+", 3, "8"},
      {5, "-", 8, "-3"},
      {6, "/", 4, "1,5"},
      {1, "/", 3, "0,333333333333333"},
      {2, "/", 3, "0,666666666666667"},
      {-2.5L, "*", 4, "-10"},
      {200, "+%", 10, "220"},
      {200, "-%", 10, "180"},
      {200, "/%", 10, "10"},
      {50, "/%", 10, "10"},
      {200, "*%", 10, "20"},
      {16, "sqr", 0, "4"},
      {0, "sqr", 0, "0"},
      {4, "1/x", 0, "0,25"},
      {-8, "1/x", 0, "-0,125"},
      {-2.5L, "int", 0, "-3"},
      {2.9L, "int", 0, "2"},
      {-3, "int", 0, "-3"},
      {1E300L, "int", 0, "1E300"},
      {3, "x^2", 0, "9"},
      {-1.5L, "x^2", 0, "2,25"},
      // Writing the result: plain range, exponent form on either side.
      {1E14L, "*", 10, "1E15"},
      {999999999999999.0L, "+", 0, "999999999999999"},
      {0.0001L, "+", 0, "0,0001"},
      {0.00001L, "+", 0, "1E-5"},
      {1.5E20L, "*", 1, "1,5E20"},
      // b per cent of a is formed as (a × c) × b: a × b first would overflow here.
      {1E4932L, "*%", 10, "1E4931"},
      // Underflow is not a failure: the result just becomes zero.
      {1E-4000L, "*", 1E-4000L, "0"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ' ' << c.action << ' ' << c.b);
    EXPECT_EQ(Eval(c.a, c.action, c.b), c.expected);
    EXPECT_EQ(pendingAction, "+");
  }
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(OperationEvaluatorTest, RoundsToTwoDecimalsWithTheRaisedBand) {
  const ResultCase cases[] = {
      {2.003L, "Rn,00", 0, "2,01"},   // fraction in (0,001; 0,01): raised by 0,005
      {2.0005L, "Rn,00", 0, "2,00"},  // below the band
      {2.006L, "Rn,00", 0, "2,01"},   {2.5L, "Rn,00", 0, "2,50"},
      {7, "Rn,00", 0, "7,00"},         // no fraction: not raised
      {-2.996L, "Rn,00", 0, "-2,99"},  // fraction 0,004 from the floor -3
      {0.07L, "Rn,00", 0, "0,07"},    {2.011L, "Rn,00", 0, "2,01"},  // fraction above the band
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a);
    EXPECT_EQ(Eval(c.a, c.action, c.b), c.expected);
  }
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(OperationEvaluatorTest, LibraryDomainAndRangeResultsAreTextNotFailures) {
  EXPECT_EQ(Eval(-4, "sqr"), "NAN");
  EXPECT_EQ(Eval(kInf, "sqr"), "INF");
  // Values handed in that are not finite propagate without a report.
  EXPECT_EQ(Eval(kInf, "+", 1), "INF");
  EXPECT_EQ(Eval(-kInf, "x^2"), "INF");
  EXPECT_EQ(Eval(std::nanl(""), "*", 2), "NAN");
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(OperationEvaluatorTest, UnknownActionsAnswerNotWithoutReport) {
  for (const char* action : {"Sin", "", "SQR", "Int", "+ ", "x^2 ", "Rn,0", "plus", "=", "tan"}) {
    SCOPED_TRACE(action);
    EXPECT_EQ(Eval(2, action, 3), "NOT");
  }
  EXPECT_TRUE(dialogs.NothingShown());
  EXPECT_EQ(pendingAction, "+");
}

struct FailureCase {
  long double a;
  const char* action;
  long double b;
  const char* code;
  Msg message;
  const char* pendingAfter;
};

TEST_F(OperationEvaluatorTest, ReportsEachFailureClassOnce) {
  const FailureCase cases[] = {
      // Explicit zero checks: "/" and "/%" drop the pending action, "1/x" keeps it.
      {5, "/", 0, "#010", Msg::DivByZero, ""},
      {5, "/", -0.0L, "#010", Msg::DivByZero, ""},
      {0, "/%", 10, "#010", Msg::DivByZero, ""},
      {5, "/%", 0, "#010", Msg::DivByZero, ""},
      {1E-4940L, "/%", 1E-20L, "#010", Msg::DivByZero, ""},  // per cent underflows to 0
      {0, "1/x", 0, "#010", Msg::DivByZero, "+"},
      // Overflow of the evaluator's own arithmetic or of the conversion to double.
      {1E3000L, "x^2", 0, "#011", Msg::Overflow, "+"},
      {kMax, "+", kMax, "#011", Msg::Overflow, "+"},
      {-kMax, "-", kMax, "#011", Msg::Overflow, "+"},
      {kMax, "*", 2, "#011", Msg::Overflow, "+"},
      {1E4000L, "/", 1E-4000L, "#011", Msg::Overflow, "+"},
      {1E-4940L, "1/x", 0, "#011", Msg::Overflow, "+"},
      {kMax, "+%", 100, "#011", Msg::Overflow, "+"},
      {1, "/%", 1E-4935L, "#011", Msg::Overflow, "+"},
      {1E400L, "sqr", 0, "#011", Msg::Overflow, "+"},
      {-1E400L, "int", 0, "#011", Msg::Overflow, "+"},
      {1E400L, "Rn,00", 0, "#011", Msg::Overflow, "+"},
      // Invalid operations: the general restart message.
      {kInf, "-", kInf, "#001", Msg::Restart, "+"},
      {kInf, "*", 0, "#001", Msg::Restart, "+"},
      {kInf, "/", kInf, "#001", Msg::Restart, "+"},
      {kInf, "Rn,00", 0, "#001", Msg::Restart, "+"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ' ' << c.action << ' ' << c.b);
    pendingAction = "+";
    dialogs.ClearRecords();
    EXPECT_EQ(Eval(c.a, c.action, c.b), "Err");
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].code, c.code);
    EXPECT_EQ(dialogs.errors[0].message, messages[c.message]);
    EXPECT_EQ(pendingAction, c.pendingAfter);
  }
}

// errno is not cleared before an evaluation: once the library has recorded a domain error,
// every later failure of class 4 is a bad argument, whatever came between.
TEST_F(OperationEvaluatorTest, AFailureAfterADomainErrorIsABadArgument) {
  EXPECT_EQ(Eval(kInf, "-", kInf), "Err");
  EXPECT_EQ(Eval(-4, "sqr"), "NAN");  // leaves the library's domain error behind
  EXPECT_EQ(Eval(kInf, "*", 0), "Err");
  EXPECT_EQ(Eval(5, "+", 3), "8");
  EXPECT_EQ(Eval(kInf, "-", kInf), "Err");
  // Zero divisors and overflow keep their own codes.
  EXPECT_EQ(Eval(1, "/", 0), "Err");
  EXPECT_EQ(Eval(kMax, "*", 2), "Err");
  EXPECT_EQ(dialogs.ErrorCodes(),
            (std::vector<std::string>{"#001", "#014", "#014", "#010", "#011"}));
  EXPECT_EQ(dialogs.errors[1].message, messages[Msg::BadArgument]);
}

TEST_F(OperationEvaluatorTest, NeverThrowsWhenTheErrorWindowFails) {
  dialogs.onShowError = [](const RecordingDialogs::ErrorReport&) {
    throw std::runtime_error("window gone");
  };
  std::string result;
  EXPECT_NO_THROW(result = Eval(1, "/", 0));
  EXPECT_EQ(result, "Err");
  EXPECT_EQ(dialogs.ErrorCodes(), std::vector<std::string>{"#010"});
}

// The percent constant is the extended value nearest to 0,01, a little below it.
TEST(PercentConstantTest, IsTheNearestExtendedToOneHundredth) {
  struct Bits {
    std::uint64_t mantissa;
    std::uint16_t signExponent;
    std::uint8_t padding[sizeof(long double) - 10];
  };
  const long double c = std::bit_cast<long double>(Bits{0xA3D70A3D70A3D70AULL, 0x3FF8, {}});
  EXPECT_EQ(c, 0.01L);
}

TEST_F(OperationEvaluatorTest, UsesThePercentConstantBitForBit) {
  // (max × c) × 100 stays finite only because c lies below 0,01; the next extended value up
  // would overflow here.
  EXPECT_EQ(Eval(kMax, "*%", 100), "1,18973149535723E4932");
  EXPECT_TRUE(dialogs.NothingShown());
}

}  // namespace
}  // namespace veltox
