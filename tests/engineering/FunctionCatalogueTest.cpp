#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "core/ExtendedArithmetic.h"
#include "core/NumberText.h"
#include "engineering/FunctionCatalogue.h"
#include "engineering/OperationEvaluator.h"
#include "support/EvalText.h"
#include "support/RecordingDialogs.h"

namespace veltox {
namespace {

using test::RecordingDialogs;

constexpr long double kMax = std::numeric_limits<long double>::max();
constexpr long double kInf = std::numeric_limits<long double>::infinity();
const long double kNan = std::nanl("");

enum Unit : std::uint8_t { radians = 0, degrees = 1 };

class FunctionCatalogueTest : public ::testing::Test, protected test::EvaluatorSetup {
 protected:
  FunctionCatalogueTest() {
    pendingAction = "sin";
    angleFlag = degrees;
  }
};

struct ResultCase {
  long double a;
  const char* action;
  long double b;
  Unit unit;
  const char* expected;
};

TEST_F(FunctionCatalogueTest, ComputesEachActionWithoutReport) {
  const ResultCase cases[] = {
      {-5, "mod", 0, degrees, "5"},
      {5, "mod", 0, degrees, "5"},
      {1, "x/10", 0, degrees, "0,1"},
      {0.5L, "x*10", 0, degrees, "5"},
      {-2, "x^3", 0, degrees, "-8"},
      // The fixed text "1" for a zero exponent, "0" for a zero base.
      {0, "x^y", 0, degrees, "1"},
      {-7, "x^y", 0, degrees, "1"},
      {0, "x^y", -1, degrees, "0"},
      {0, "x^y", 2, degrees, "0"},
      {2, "x^y", 10, degrees, "1024"},
      {-2, "x^y", 3, degrees, "-8"},
      {0, "10^x", 0, degrees, "1"},
      {0, "pi^x", 0, degrees, "1"},
      {0, "e^x", 0, degrees, "1"},
      {0, "2^x", 0, degrees, "1"},
      {10, "2^x", 0, degrees, "1024"},
      {-2, "10^x", 0, degrees, "0,01"},
      {1, "pi^x", 0, degrees, "3,14159265358979"},
      {1, "e^x", 0, degrees, "2,71828182845905"},
      {1, "log", 0, degrees, "0"},
      {1, "exp", 0, degrees, "2,71828182845905"},
      {1000, "lg10", 0, degrees, "3"},
      // Cube roots: whole cubes exactly, anything else as a power of 1/3.
      {27, "sqr^3", 0, degrees, "3"},
      {8, "sqr^3", 0, degrees, "2"},
      {0, "sqr^3", 0, degrees, "0"},
      {10, "sqr^3", 0, degrees, "2,15443469003188"},
      {1E18L, "sqr^3", 0, degrees, "1000000"},
      {81, "sqr^y", 4, degrees, "3"},
      {81, "sqr^y", 0, degrees, "81"},
      {5, "n!", 0, degrees, "120"},
      {4.5L, "n!", 0, degrees, "120"},
      {0, "n!", 0, degrees, "1"},
      {-3, "n!", 0, degrees, "1"},
      {1754, "n!", 0, degrees, "1,97926189010501E4930"},
      {1754.4L, "n!", 0, degrees, "1,97926189010501E4930"},
      // Degrees.
      {30, "sin", 0, degrees, "0,5"},
      {60, "cos", 0, degrees, "0,5"},
      {45, "tg", 0, degrees, "1"},
      {45, "ctg", 0, degrees, "1"},
      {60, "sc", 0, degrees, "2"},
      {30, "csc", 0, degrees, "2"},
      {1, "asin", 0, degrees, "90"},
      {0, "acos", 0, degrees, "90"},
      {1, "atg", 0, degrees, "45"},
      {-1, "actg", 0, degrees, "-45"},
      {2, "asc", 0, degrees, "60"},
      {2, "acsc", 0, degrees, "30"},
      // The hyperbolic functions take degrees too: 90 degrees is pi/2.
      {90, "sinh", 0, degrees, "2,30129890230729"},
      {std::numbers::pi_v<long double> / 2, "sinh", 0, radians, "2,30129890230729"},
      {0, "cosh", 0, degrees, "1"},
      {0, "tgh", 0, degrees, "0"},
      {0, "sch", 0, degrees, "1"},
      // Radians.
      {0, "cos", 0, radians, "1"},
      {1, "asin", 0, radians, "1,5707963267949"},
      {-1, "actg", 0, radians, "-0,785398163397448"},
      {1, "sinh", 0, radians, "1,1752011936438"},
      {1, "cosh", 0, radians, "1,54308063481524"},
      {1, "tgh", 0, radians, "0,761594155955765"},
      {1, "ctgh", 0, radians, "1,31303528549933"},
      {1, "sch", 0, radians, "0,648054273663885"},
      {1, "csch", 0, radians, "0,850918128239322"},
      // The library's domain and range results are texts, not failures.
      {0, "log", 0, degrees, "-INF"},
      {-1, "lg10", 0, degrees, "NAN"},
      {-1, "log", 0, degrees, "NAN"},
      {2, "asin", 0, degrees, "NAN"},
      {2, "acos", 0, radians, "NAN"},
      {0.5L, "asc", 0, degrees, "NAN"},
      {-8, "sqr^3", 0, degrees, "NAN"},
      {-8, "x^y", 0.5L, degrees, "NAN"},
      {-81, "sqr^y", 4, degrees, "NAN"},
      {100000, "exp", 0, degrees, "INF"},
      {100000, "10^x", 0, degrees, "INF"},
      {-100000, "2^x", 0, degrees, "0"},
      {100000, "sinh", 0, radians, "INF"},
      {-100000, "sinh", 0, radians, "-INF"},
      {100000, "cosh", 0, radians, "INF"},
      {100000, "sch", 0, radians, "0"},
      {kInf, "sin", 0, radians, "NAN"},
      {kNan, "mod", 0, degrees, "NAN"},
      {kNan, "cos", 0, degrees, "NAN"},
      {kNan, "ctg", 0, degrees, "NAN"},
      {kInf, "sqr^3", 0, degrees, "INF"},
      {-kInf, "n!", 0, degrees, "1"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.action << ' ' << c.a << ' ' << c.b << " unit " << int(c.unit));
    angleFlag = c.unit;
    EXPECT_EQ(Eval(c.a, c.action, c.b), c.expected);
    EXPECT_EQ(angleFlag, c.unit);
  }
  EXPECT_TRUE(dialogs.NothingShown());
  EXPECT_EQ(pendingAction, "sin");
}

// Pd is the double nearest to pi, so the poles and zeros of degrees are a little off.
TEST_F(FunctionCatalogueTest, NinetyAndOneEightyDegreesMissThePolesAndZeros) {
  struct Case {
    long double a;
    const char* action;
    long double about;
  };
  for (const Case& c : {Case{90, "tg", 1.633E16L}, Case{90, "sc", 1.633E16L},
                        Case{180, "sin", 1.2246E-16L}, Case{180, "ctg", -8.1656E15L}}) {
    SCOPED_TRACE(c.action);
    long double shown = 0;
    ASSERT_EQ(ParseNumberText(Eval(c.a, c.action), shown), ParseStatus::Ok);
    EXPECT_NEAR(static_cast<double>(shown / c.about), 1.0, 1E-3);
  }
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(FunctionCatalogueTest, UnitChangesHoldForTheActionsThatFollow) {
  EXPECT_EQ(Eval(180, "torad"), "3,14159265358979");
  EXPECT_EQ(angleFlag, radians);
  EXPECT_EQ(Eval(std::numbers::pi_v<long double> / 6, "sin"), "0,5");  // now in radians

  EXPECT_EQ(Eval(3.14159265358979L, "tograd"), "180");
  EXPECT_EQ(angleFlag, degrees);
  EXPECT_EQ(Eval(30, "sin"), "0,5");

  // The unit is set before the conversion, so a failing conversion still changes it.
  EXPECT_EQ(Eval(kMax, "torad"), "Err");
  EXPECT_EQ(angleFlag, radians);
  EXPECT_EQ(Eval(kMax, "tograd"), "Err");
  EXPECT_EQ(angleFlag, degrees);
  EXPECT_EQ(dialogs.ErrorCodes(), (std::vector<std::string>{"#011", "#011"}));
}

TEST_F(FunctionCatalogueTest, RootAndFactorialWriteTheStatusLine) {
  struct Case {
    long double a;
    const char* action;
    long double b;
    const char* result;
    const char* status;
  };
  const Case cases[] = {
      {81, "sqr^y", 4, "3", "Подождите ..."},
      {81, "sqr^y", 0, "81", "Подождите ..."},
      {5, "n!", 0, "120", "Факториал вычисляется из 5"},
      {4.5L, "n!", 0, "120", "Факториал вычисляется из 5"},
      {-3, "n!", 0, "1", "Факториал вычисляется из -2"},
      {-0.7L, "n!", 0, "1", "Факториал вычисляется из 0"},
      // The count in decimal digits, never in exponent form; exact in the 64-bit range.
      {-1000000000000000.5L, "n!", 0, "1", "Факториал вычисляется из -1000000000000000"},
      {-123456789012345678.5L, "n!", 0, "1", "Факториал вычисляется из -123456789012345678"},
      {-9223372036854775807.5L, "n!", 0, "1", "Факториал вычисляется из -9223372036854775807"},
      // Counts beyond the 64-bit range are shown as they are, not wrapped.
      {-1E30L, "n!", 0, "1", "Факториал вычисляется из -1000000000000000000000000000000"},
      {kNan, "n!", 0, "NAN", "Факториал вычисляется из NAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << ' ' << c.a);
    views.statusLine = "old";
    EXPECT_EQ(Eval(c.a, c.action, c.b), c.result);
    EXPECT_EQ(views.statusLine, c.status);
  }
  // The cube root writes nothing there.
  EXPECT_EQ(Eval(10, "sqr^3"), "2,15443469003188");
  EXPECT_EQ(views.statusLine, "Факториал вычисляется из NAN");
  EXPECT_TRUE(dialogs.NothingShown());
}

struct FailureCase {
  long double a;
  const char* action;
  long double b;
  Unit unit;
  const char* code;
  const char* status;  // nullptr: the status line is left alone
};

TEST_F(FunctionCatalogueTest, ReportsOverflowAndZeroDivisorsOnce) {
  // The largest extended value written out: its 15 digits, then zeros up to 10^4932.
  const std::string largestCount =
      "Факториал вычисляется из 118973149535723" + std::string(4932 - 14, '0');
  const FailureCase cases[] = {
      // Every count from 1755 on overflows, however large; the status shows the count first.
      {1755, "n!", 0, degrees, "#011", "Факториал вычисляется из 1755"},
      {1754.5L, "n!", 0, degrees, "#011", "Факториал вычисляется из 1755"},
      {1E15L, "n!", 0, degrees, "#011", "Факториал вычисляется из 1000000000000000"},
      {9223372036854775807.0L, "n!", 0, degrees, "#011",
       "Факториал вычисляется из 9223372036854775807"},
      {1E19L, "n!", 0, degrees, "#011", "Факториал вычисляется из 10000000000000000000"},
      {1E30L, "n!", 0, degrees, "#011", "Факториал вычисляется из 1000000000000000000000000000000"},
      {kMax, "n!", 0, degrees, "#011", largestCount.c_str()},
      {kInf, "n!", 0, degrees, "#011", "Факториал вычисляется из INF"},
      // Overflow of the catalogue's own arithmetic.
      {1E2000L, "x^3", 0, degrees, "#011", nullptr},
      {kMax, "x*10", 0, degrees, "#011", nullptr},
      {kMax, "tograd", 0, radians, "#011", nullptr},
      {kMax, "sin", 0, degrees, "#011", nullptr},  // the conversion to radians
      {kMax, "cosh", 0, degrees, "#011", nullptr},
      {1E-4940L, "actg", 0, degrees, "#011", nullptr},  // 1 over a denormal
      {2, "sqr^y", 1E-4940L, degrees, "#011", "Подождите ..."},
      // 1 divided by an exact 0: the general restart message.
      {0, "ctg", 0, degrees, "#001", nullptr},
      {0, "csc", 0, degrees, "#001", nullptr},
      {0, "ctgh", 0, radians, "#001", nullptr},
      {0, "csch", 0, radians, "#001", nullptr},
      {0, "actg", 0, degrees, "#001", nullptr},
      {-0.0L, "asc", 0, degrees, "#001", nullptr},
      {0, "acsc", 0, radians, "#001", nullptr},
      {1E-4950L, "csc", 0, degrees, "#001", nullptr},  // the angle underflows to 0
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << ' ' << c.a << ' ' << c.b);
    angleFlag = c.unit;
    views.statusLine = "old";
    dialogs.ClearRecords();
    EXPECT_EQ(Eval(c.a, c.action, c.b), "Err");
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].code, c.code);
    EXPECT_EQ(dialogs.errors[0].message,
              messages[std::string(c.code) == "#011" ? Msg::Overflow : Msg::Restart]);
    EXPECT_EQ(views.statusLine, c.status != nullptr ? c.status : "old");
    EXPECT_EQ(pendingAction, "sin");
  }
}

TEST_F(FunctionCatalogueTest, ZeroDivisorCarriesTheDomainErrorLeftBeforeIt) {
  // The fault keeps errno as it stood when it was raised: the evaluator reads "#014" from it.
  CatalogueState state{angleFlag, views, messages};
  errno = EDOM;
  try {
    catalogue::Cotangent(0, 0, state);
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFailure& failure) {
    EXPECT_EQ(failure.Kind(), FailureKind::Other);
    EXPECT_EQ(failure.ErrnoValue(), EDOM);
  }
  // Nor does the evaluator clear it: after the domain error of "asin" of 2 the same fault is
  // "#014", where without one it is "#001".
  errno = 0;
  EXPECT_EQ(Eval(0, "ctg"), "Err");
  EXPECT_EQ(Eval(2, "asin"), "NAN");
  EXPECT_EQ(Eval(0, "ctg"), "Err");
  EXPECT_EQ(dialogs.ErrorCodes(), (std::vector<std::string>{"#001", "#014"}));
  EXPECT_EQ(dialogs.errors[1].message, messages[Msg::BadArgument]);
}

// a raised to 1/3 by the library at run time, as the catalogue does; the compiler's own
// folding of a constant power may differ in the last bit.
long double ThirdPower(long double a) {
  volatile long double base = a;
  volatile long double third = 1.0L / 3;
  return std::pow(base, third);
}

TEST_F(FunctionCatalogueTest, CubeRootFindsWholeCubesOfAnySize) {
  // Counting up from 0 would take longer than a lifetime to reach most of these.
  struct Case {
    long double a;
    long double root;  // the exact value answered
  };
  const long double big = 12345678;
  const Case cases[] = {
      {27, 3},
      {0, 0},
      {-0.0L, 0},
      {2097151.0L * 2097151 * 2097151, 2097151},  // the largest cube that is exact
      {big * big * big, big},                     // as the cube is computed, rounded
      {std::ldexp(1.0L, 15000), std::ldexp(1.0L, 5000)},
      // Not cubes of whole numbers: a raised to 1/3.
      {26, ThirdPower(26)},
      {big * big * big * (1 + 0x1p-60L), ThirdPower(big * big * big * (1 + 0x1p-60L))},
      {0.125L, ThirdPower(0.125L)},
      {kInf, kInf},
  };
  CatalogueState state{angleFlag, views, messages};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a);
    const CatalogueResult result = catalogue::CubeRoot(c.a, 0, state);
    EXPECT_EQ(result.text, nullptr);
    EXPECT_EQ(result.value, c.root);
  }
  EXPECT_TRUE(std::isnan(catalogue::CubeRoot(-27, 0, state).value));
  EXPECT_TRUE(std::isnan(catalogue::CubeRoot(kNan, 0, state).value));
  EXPECT_EQ(Eval(1E4000L, "sqr^3"), "2,15443469003188E1333");
  EXPECT_EQ(Eval(kMax, "sqr^3"), "1,05961879473808E1644");
  EXPECT_EQ(Eval(26, "sqr^3"), "2,96249606840737");
  EXPECT_TRUE(dialogs.NothingShown());
}

// Whole cubes and their neighbours across the range where the cubes of the candidates are
// exact, up to and past its end at 2^63: a cube gives its root exactly, anything else a^(1/3).
TEST_F(FunctionCatalogueTest, CubeRootsOfWholeCubesAndTheirNeighbours) {
  std::vector<long double> roots;
  for (int n = 0; n <= 3000; ++n) roots.push_back(n);
  for (int k = 4; k <= 21; ++k) {
    const long double p = std::ldexp(1.0L, k);
    for (const long double d : {-2.0L, -1.0L, 0.0L, 1.0L, 2.0L}) roots.push_back(p + d);
  }
  roots.push_back(1234567);
  CatalogueState state{angleFlag, views, messages};
  for (const long double n : roots) {
    const long double cube = n * n * n;
    const long double neighbours[] = {cube - 1, cube + 1, std::nextafter(cube, 0.0L),
                                      std::nextafter(cube, kInf)};
    SCOPED_TRACE(testing::Message() << n);
    EXPECT_EQ(catalogue::CubeRoot(cube, 0, state).value, n);
    for (const long double a : neighbours) {
      if (a < 0 || a == cube) continue;
      // A neighbour past the exact range may round back onto the cube; none below it does.
      if (a >= 0x1p63L) continue;
      EXPECT_EQ(catalogue::CubeRoot(a, 0, state).value, ThirdPower(a)) << a;
    }
  }
}

TEST_F(FunctionCatalogueTest, OnlyTheExactNamesAreActions) {
  for (const char* action : {"SIN", "Sin", "sin ", "n", "sqr^2", "lg", "ln", "pi", "e", "x^Y"}) {
    SCOPED_TRACE(action);
    EXPECT_EQ(Eval(2, action, 3), "NOT");
  }
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST(CatalogueConstantsTest, PiAndEAreTheLibraryValues) {
  EXPECT_EQ(catalogue::Pd(), static_cast<long double>(std::numbers::pi_v<double>));
  EXPECT_EQ(catalogue::E(), std::exp(1.0L));
  EXPECT_EQ(StandardNumberText(catalogue::Pd()), "3,14159265358979");
  EXPECT_EQ(StandardNumberText(catalogue::E()), "2,71828182845905");
}

}  // namespace
}  // namespace veltox
