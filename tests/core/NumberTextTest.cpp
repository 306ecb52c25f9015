/*
 * Checks the reading and writing of long double numbers as texts with a decimal comma, by tables
 * of fixed rows and by random values held against the C library. Parse tables run through
 * ExpectParses, which also holds IsNumberText to the same verdict. The expected limits and last
 * digits are those of the 80-bit extended format with its 64-bit mantissa. Random tests use
 * constant seeds, so a failing value comes back on the next run. strtold and snprintf follow
 * LC_NUMERIC, so the one test that switches it restores it before it asserts.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/NumberText.h"

namespace veltox {
namespace {

constexpr long double kMax = std::numeric_limits<long double>::max();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

struct ParseCase {
  const char* text;
  ParseStatus status;
  long double value;  // compared only when the status is Ok
};

void ExpectParses(const ParseCase& c) {
  // No Ok row that comes through here expects 12345, so a parser that reports Ok without storing a
  // result fails the comparison below.
  long double value = 12345;
  EXPECT_EQ(ParseNumberText(c.text, value), c.status) << "«" << c.text << "»";
  if (c.status == ParseStatus::Ok) {
    EXPECT_EQ(value, c.value) << "«" << c.text << "»";
    // -0 compares equal to 0, so the line above cannot tell them apart; the sign bit can. Rows
    // such as "-0", "-," and "-1E-4960" rely on this.
    EXPECT_FALSE(std::signbit(value) && value == 0) << "«" << c.text << "» read as -0";
  }
  EXPECT_EQ(IsNumberText(c.text), c.status == ParseStatus::Ok) << "«" << c.text << "»";
}

TEST(ParseNumberTextTest, FollowsTheShapeOfANumberText) {
  // Blanks may surround a number but not split it, and a comma alone is enough for a mantissa, so
  // "," is 0 while "-" is nothing. The dot and the words strtold would accept, INF and NAN, are
  // refused.
  const ParseCase cases[] = {
      {"0", ParseStatus::Ok, 0},
      {"12", ParseStatus::Ok, 12},
      {"   12  ", ParseStatus::Ok, 12},
      {"+5", ParseStatus::Ok, 5},
      {"-5", ParseStatus::Ok, -5},
      {"1,5", ParseStatus::Ok, 1.5L},
      {",5", ParseStatus::Ok, 0.5L},
      {"-,25", ParseStatus::Ok, -0.25L},
      {"5,", ParseStatus::Ok, 5},
      {",", ParseStatus::Ok, 0},
      {"-,", ParseStatus::Ok, 0},
      {"-0", ParseStatus::Ok, 0},
      {"007,50", ParseStatus::Ok, 7.5L},
      {"", ParseStatus::NotNumber, 0},
      {"   ", ParseStatus::NotNumber, 0},
      {"-", ParseStatus::NotNumber, 0},
      {"+", ParseStatus::NotNumber, 0},
      {"1,,", ParseStatus::NotNumber, 0},
      {"1,2,3", ParseStatus::NotNumber, 0},
      {"1.5", ParseStatus::NotNumber, 0},
      {"1 000", ParseStatus::NotNumber, 0},
      {"- 5", ParseStatus::NotNumber, 0},
      {"--5", ParseStatus::NotNumber, 0},
      {"\t5", ParseStatus::NotNumber, 0},
      {"5x", ParseStatus::NotNumber, 0},
      {"INF", ParseStatus::NotNumber, 0},
      {"NAN", ParseStatus::NotNumber, 0},
      {"0x10", ParseStatus::NotNumber, 0},
  };
  for (const auto& c : cases) ExpectParses(c);
}

TEST(ParseNumberTextTest, ReadsExponentsUpTo500) {
  // Exponent digits are taken until the number they form reaches 500, and a digit after that
  // spoils the text. "1E500" ends right there and is Ok, "1E5000" has a 0 left over and is
  // NotNumber, and "1E4932" passes through 4, 49 and 493, still below 500, to 4932. So 4999 is the
  // largest exponent that can be read, and an exponent mark without digits counts as exponent 0.
  const ParseCase cases[] = {
      {"1,5E3", ParseStatus::Ok, 1500},
      {"1,5e3", ParseStatus::Ok, 1500},
      {"-2,5E-2", ParseStatus::Ok, -0.025L},
      {"2E+2 ", ParseStatus::Ok, 200},
      {"1E", ParseStatus::Ok, 1},
      {"1E+", ParseStatus::Ok, 1},
      {"1e-", ParseStatus::Ok, 1},
      {",E5", ParseStatus::Ok, 0},
      {"-,e", ParseStatus::Ok, 0},
      {"0E4999", ParseStatus::Ok, 0},
      {"1E500", ParseStatus::Ok, 1e500L},
      {"1E-500", ParseStatus::Ok, 1e-500L},
      {"1E0500", ParseStatus::Ok, 1e500L},
      {"1E0005", ParseStatus::Ok, 1e5L},
      {"1E0000000000000001", ParseStatus::Ok, 10},
      {"1E499", ParseStatus::Ok, 1e499L},
      // 499 has not reached 500, so a fourth digit is still read.
      {"1E4932", ParseStatus::Ok, 1e4932L},
      {"1E5000", ParseStatus::NotNumber, 0},
      {"1E-5000", ParseStatus::NotNumber, 0},
      {"1E50000", ParseStatus::NotNumber, 0},
      {"1E5001", ParseStatus::NotNumber, 0},
      {"E5", ParseStatus::NotNumber, 0},
      {"-E5", ParseStatus::NotNumber, 0},
      {"1E5,5", ParseStatus::NotNumber, 0},
      {"1E 5", ParseStatus::NotNumber, 0},
      {"1EE5", ParseStatus::NotNumber, 0},
  };
  for (const auto& c : cases) ExpectParses(c);
}

TEST(ParseNumberTextTest, OverflowsBeyondTheExtendedRangeAndReadsTinyValuesAsZero) {
  // Range is judged on the whole value, not on the exponent: "100000E4928" is 1E4933 and
  // overflows, while "0,00001E4937" is 1E4932 and fits. At the small end there is no failure:
  // "0,0001E-4999", that is 1E-5003, is Ok and reads as 0.
  const ParseCase cases[] = {
      {"1E4933", ParseStatus::Overflow, 0},
      {"-1E4933", ParseStatus::Overflow, 0},
      {"1E4999", ParseStatus::Overflow, 0},
      {"100000E4928", ParseStatus::Overflow, 0},
      {"1,18973149535723176502E4932", ParseStatus::Ok, kMax},
      {"1,18973149535723177E4932", ParseStatus::Overflow, 0},
      {"0,00001E4937", ParseStatus::Ok, 1e4932L},
      {"1E-4960", ParseStatus::Ok, 0},
      {"-1E-4960", ParseStatus::Ok, 0},
      {"0,0001E-4999", ParseStatus::Ok, 0},
      // Denormal values are still values.
      {"1E-4940", ParseStatus::Ok, 1e-4940L},
      {"3,6451995318824746025E-4951", ParseStatus::Ok,
       std::numeric_limits<long double>::denorm_min()},
  };
  for (const auto& c : cases) ExpectParses(c);
}

// A number text has at most kMaxNumberTextLength characters, blanks included, so reading one
// from a file or the clipboard costs little whatever its source.
TEST(ParseNumberTextTest, ALongerTextIsNoNumber) {
  const std::size_t n = kMaxNumberTextLength;
  const std::string longest = std::string(n - 5, '0') + "12345";
  long double value = 0;
  EXPECT_EQ(ParseNumberText(longest, value), ParseStatus::Ok);
  EXPECT_EQ(value, 12345);
  EXPECT_EQ(ParseNumberText("-0," + std::string(n - 4, '0') + "1", value), ParseStatus::Ok);
  EXPECT_EQ(value, 0);
  // One character more is refused whether it is a digit at the end or a blank in front, so the
  // length counts before blanks are trimmed.
  EXPECT_EQ(ParseNumberText(longest + "0", value), ParseStatus::NotNumber);
  EXPECT_EQ(ParseNumberText(" " + longest, value), ParseStatus::NotNumber);
  // Ten million sevens lie far beyond the largest value, yet the answer is NotNumber and not
  // Overflow: the length decides before the range does.
  EXPECT_EQ(ParseNumberText(std::string(10'000'000, '7'), value), ParseStatus::NotNumber);
}

// What a handler reports or throws for a text: no failure, an overflow, or a conversion. The
// empty text is no number here; the callers that take it for 0 say so themselves.
TEST(ReadNumberTest, GivesTheFailureATextIsReportedAs) {
  struct Case {
    const char* text;
    std::optional<FailureKind> failure;
    long double value;
  };
  const Case cases[] = {
      {"12,5", std::nullopt, 12.5L},         {" -3E2 ", std::nullopt, -300},
      {"1E-4960", std::nullopt, 0},          {"1E4933", FailureKind::Overflow, 0},
      {"-1E4999", FailureKind::Overflow, 0}, {"", FailureKind::Conversion, 0},
      {"-", FailureKind::Conversion, 0},     {"1.5", FailureKind::Conversion, 0},
      {"Err", FailureKind::Conversion, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    long double value = 0;
    EXPECT_EQ(ReadNumber(c.text, value), c.failure);
    if (!c.failure) {
      EXPECT_EQ(value, c.value);
      // NumberValue is the throwing form of the same reading, so a row is put to both: equal
      // values here, equal kinds of failure below.
      EXPECT_EQ(NumberValue(c.text), c.value);
      continue;
    }
    try {
      NumberValue(c.text);
      ADD_FAILURE() << "no failure thrown";
    } catch (const CalcFailure& failure) {
      EXPECT_EQ(failure.Kind(), *c.failure);
    }
  }
}

// Neighbours above 2^64 lie 2 apart in a 64-bit mantissa, so 18446744073709551617, which is 2^64 +
// 1, falls midway and goes to the even one, 2^64. 18446744073709551615 is 2^64 - 1 and still fits
// exactly.
TEST(ParseNumberTextTest, RoundsToTheNearestExtendedValue) {
  // The compiler rounds long double literals correctly.
  const ParseCase cases[] = {
      {"0,1", ParseStatus::Ok, 0.1L},
      {"2,0005", ParseStatus::Ok, 2.0005L},
      {"3,14159265358979323846264338327950288", ParseStatus::Ok,
       3.14159265358979323846264338327950288L},
      {"18446744073709551615", ParseStatus::Ok, 18446744073709551615.0L},
      // Halfway between 2^64 and its successor: ties go to even.
      {"18446744073709551617", ParseStatus::Ok, 18446744073709551616.0L},
      {"123456789012345678901234567890", ParseStatus::Ok, 1.23456789012345678901234567890e29L},
      {"0,000000000000000000000000000000000123456789", ParseStatus::Ok, 1.23456789e-34L},
      {"1,7976931348623157E308", ParseStatus::Ok, 1.7976931348623157e308L},
      {"12345678901234567890,123", ParseStatus::Ok, 12345678901234567890.123L},
      {"1000000000000000000000000000000", ParseStatus::Ok, 1e30L},
  };
  for (const auto& c : cases) ExpectParses(c);
}

// The C library's strtold (in the C locale) is the reference for correct rounding, over the
// whole exponent range including overflow, denormals and underflow to zero.
TEST(ParseNumberTextTest, AgreesWithTheCLibrary) {
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 100000; ++i) {
    // Past 19 digits too, where digits are dropped, and behind leading zeros.
    const int digits = 1 + static_cast<int>(random() % 26);
    std::string mantissa(i % 4 == 0 ? random() % 6 : 0, '0');
    for (int d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + random() % 10);
    const int point = static_cast<int>(random() % (mantissa.size() + 1));
    // Even rounds draw -40 to 40, for values of everyday size; odd rounds draw -4999 to 4960,
    // reaching past both ends of the range. No exponent exceeds 4999 in size, the most a number
    // text can carry.
    const int exponent = i % 2 == 0 ? static_cast<int>(random() % 81) - 40
                                    : static_cast<int>(random() % 9960) - 4999;
    const std::string c = mantissa.substr(0, static_cast<std::size_t>(point)) + "." +
                          mantissa.substr(static_cast<std::size_t>(point)) + "e" +
                          std::to_string(exponent);
    std::string ours = c;
    ours[static_cast<std::size_t>(point)] = ',';
    const long double expected = std::strtold(c.c_str(), nullptr);
    long double value = 0;
    // strtold answers infinity on overflow, where the parser reports a status. Underflow to 0 is
    // no failure for the parser and is compared like other values.
    if (std::isinf(expected)) {
      ASSERT_EQ(ParseNumberText(ours, value), ParseStatus::Overflow) << ours;
    } else {
      ASSERT_EQ(ParseNumberText(ours, value), ParseStatus::Ok) << ours;
      ASSERT_EQ(value, expected) << ours;
    }
  }
}

TEST(ParseNumberTextTest, IgnoresTheProcessLocale) {
  // Copied into a string because a later setlocale call may overwrite the storage the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  bool switched = false;
  for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "ru_RU", "de_DE"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      switched = true;
      break;
    }
  if (!switched) GTEST_SKIP() << "no locale with a decimal comma is installed";
  long double value = 0;
  // The results are gathered while the comma locale is in force and compared after it is restored.
  // Later tests need that restoration: their snprintf references are expected to contain a dot.
  const ParseStatus status = ParseNumberText("1234567890123456789012,5", value);
  const std::string written = StandardNumberText(1.0L / 3);
  const std::string big = StandardNumberText(1.5e300L);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(status, ParseStatus::Ok);
  EXPECT_EQ(value, 1234567890123456789012.5L);
  EXPECT_EQ(written, "0,333333333333333");
  EXPECT_EQ(big, "1,5E300");
}

struct WriteCase {
  long double value;
  const char* expected;
};

TEST(StandardNumberTextTest, WritesFifteenSignificantDigits) {
  // Digits are counted from the first nonzero one, not from the comma: 1234567890123.4567 has 13
  // before the comma and keeps two after it, ",46". Zeros at the end are dropped, which makes 0.1
  // + 0.2 plain "0,3".
  const WriteCase cases[] = {
      {0, "0"},
      {-0.0L, "0"},
      {1, "1"},
      {-1, "-1"},
      {12.5L, "12,5"},
      {100, "100"},
      {1.0L / 3, "0,333333333333333"},
      {2.0L / 3, "0,666666666666667"},
      {-2.0L / 3, "-0,666666666666667"},
      {123456789012.125L, "123456789012,125"},
      {1234567890123.4567L, "1234567890123,46"},
      // Half away from zero at the 15th digit.
      {0.1234567890123455L, "0,123456789012346"},
      {-0.1234567890123455L, "-0,123456789012346"},
      {0.123456789012345499L, "0,123456789012345"},
      // The value is first expanded to 18 digits (...45500), then rounded.
      {0.12345678901234549999L, "0,123456789012346"},
      {2.5L, "2,5"},
      {0.1L + 0.2L, "0,3"},
      {kMax, "1,18973149535723E4932"},
      {kInf, "INF"},
      {-kInf, "-INF"},
      {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(StandardNumberText(c.value), c.expected) << c.expected;
}

TEST(StandardNumberTextTest, UsesPlainNotationFrom00001ToBelow1E15) {
  // Plain notation holds from 0.0001 up to, but not including, 1E15, and the choice falls after
  // rounding to 15 digits. 999999999999999.5 becomes 1000000000000000, one digit too long, and is
  // written "1E15", while 999999999999999.4 stays plain.
  const WriteCase cases[] = {
      {0.0001L, "0,0001"},
      {-0.0001L, "-0,0001"},
      {0.00012345L, "0,00012345"},
      {0.00001L, "1E-5"},
      {1.5e-5L, "1,5E-5"},
      {-1.5e-5L, "-1,5E-5"},
      // The rounded value decides the notation.
      {0.00009999999999999999L, "0,0001"},
      {0.0000999999999999994L, "9,99999999999994E-5"},
      {999999999999999.0L, "999999999999999"},
      {-999999999999999.0L, "-999999999999999"},
      {999999999999999.4L, "999999999999999"},
      {999999999999999.5L, "1E15"},
      {1e14L, "100000000000000"},
      {1e15L, "1E15"},
      {-2.5e20L, "-2,5E20"},
      {123456789012345678.0L, "1,23456789012346E17"},
      {1e300L, "1E300"},
      {1e-300L, "1E-300"},
      {1e-4930L, "1E-4930"},
      // Denormal values carry fewer digits than they are written with.
      {std::numeric_limits<long double>::denorm_min(), "3,64519953188247E-4951"},
  };
  for (const auto& c : cases) EXPECT_EQ(StandardNumberText(c.value), c.expected) << c.expected;
}

TEST(StandardNumberTextTest, ReadsBackToTheSameText) {
  for (const char* text : {"0,333333333333333", "-2,5E20", "1E15", "999999999999999", "0,0001",
                           "1E-5", "1,18973149535723E4932", "123456,789"}) {
    long double value = 0;
    ASSERT_EQ(ParseNumberText(text, value), ParseStatus::Ok) << text;
    EXPECT_EQ(StandardNumberText(value), text);
  }
}

TEST(PlainNumberTextTest, NeverUsesAnExponent) {
  // Rounding is still to 15 significant digits, and zeros fill the rest: 123456789012345678
  // becomes 123456789012346 and three zeros, and 1/300000 gets five zeros after the comma before
  // its 15 threes.
  const WriteCase cases[] = {
      {0, "0"},
      {0.00001L, "0,00001"},
      {-0.00001L, "-0,00001"},
      {1.5e-7L, "0,00000015"},
      {1.0L / 3 / 100000, "0,00000333333333333333"},
      {0.5L, "0,5"},
      {1e15L, "1000000000000000"},
      {123456789012345678.0L, "123456789012346000"},
      {kInf, "INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainNumberText(c.value), c.expected) << c.expected;
}

TEST(TwoDecimalTextTest, WritesExactlyTwoDecimals) {
  // Two roundings follow each other: first to 18 significant digits, then to two decimals. 2.005
  // has no exact binary form, but its 18 digits are 2.00500000000000000, so it goes up to "2,01".
  // From 1E18 on the integer part no longer fits in 18 digits and the exponent form takes over.
  const WriteCase cases[] = {
      {2.5L, "2,50"},
      {7, "7,00"},
      {-2.99L, "-2,99"},
      {0.07L, "0,07"},
      {2.008L, "2,01"},
      {2.0005L, "2,00"},
      {2.005L, "2,01"},
      {-2.005L, "-2,01"},
      {0, "0,00"},
      {-0.001L, "0,00"},
      {123456789012345678.0L, "123456789012345678,00"},
      {1e18L, "1E18"},
      {-1.23456789012345678e20L, "-1,23456789012345678E20"},
      {999999999999999999.5L, "1E18"},
      // Rounded to 18 digits it would exceed the largest value; cut, it reads back.
      {kMax, "1,18973149535723176E4932"},
      {kInf, "INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(TwoDecimalText(c.value), c.expected) << c.expected;
}

struct FixedCase {
  long double value;
  int decimals;
  const char* expected;
};

TEST(FixedPointTextTest, RoundsHalfAwayFromZeroOnEighteenDigits) {
  // The number of decimals is held to the range 0 to 18: 25 gives 18 of them and -1 gives none. A
  // carry may lengthen the integer part, as 999.9996 to "1000,000", and a negative value that
  // rounds to zero drops its sign.
  const FixedCase cases[] = {
      {3.14159L, 3, "3,142"},
      {2.0005L, 3, "2,001"},
      {3, 3, "3,000"},
      {2.5L, 0, "3"},
      {-2.5L, 0, "-3"},
      {0.5L, 0, "1"},
      {0.4L, 0, "0"},
      {999.9996L, 3, "1000,000"},
      {0.005L, 2, "0,01"},
      {0.0049L, 2, "0,00"},
      {-0.004L, 2, "0,00"},
      {0, 0, "0"},
      {0, 3, "0,000"},
      {1e-20L, 18, "0,000000000000000000"},
      {123.456L, 25, "123,456000000000000000"},
      {123.456L, -1, "123"},
      {12345678901234567.0L, 3, "12345678901234567,000"},
      {1.5e18L, 2, "1,5E18"},
      {-kMax, 7, "-1,18973149535723176E4932"},
      {-kInf, 2, "-INF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FixedPointText(c.value, c.decimals), c.expected) << c.expected;
}

// Whatever a writer gives reads back: the text is a number, within the writer's own rounding of
// the value, and writing what was read gives the very same text. Over the whole range, the
// largest and smallest values and the denormal ones included.
TEST(NumberWritersTest, EveryTextReadsBack) {
  constexpr long double kMin = std::numeric_limits<long double>::min();
  constexpr long double kDenormMin = std::numeric_limits<long double>::denorm_min();
  struct Writer {
    const char* name;
    std::string (*write)(long double, int);
    long double relative;  // the most the text may differ from the value, relative to it
    bool decimals;         // fixed point: also within half a unit of the last decimal
  };
  // Rounding to 15 digits moves a value by at most 5e-15 of itself, and the earlier step to 18
  // digits adds up to 5e-18, hence 5.01e-15. The 18-digit writers get a full unit of the last
  // digit, 1e-17, since the largest value is cut there and not rounded.
  const Writer writers[] = {
      {"standard", [](long double v, int) { return StandardNumberText(v); }, 5.01e-15L, false},
      {"plain", [](long double v, int) { return PlainNumberText(v); }, 5.01e-15L, false},
      {"two decimals", [](long double v, int) { return TwoDecimalText(v); }, 1.01e-17L, true},
      {"fixed point", [](long double v, int n) { return FixedPointText(v, n); }, 1.01e-17L, true},
  };
  std::vector<long double> values = {kMax,
                                     std::nextafter(kMax, 0.0L),
                                     std::nextafter(std::nextafter(kMax, 0.0L), 0.0L),
                                     1e4932L,
                                     kMin,
                                     std::nextafter(kMin, 0.0L),
                                     kDenormMin,
                                     3 * kDenormMin,
                                     std::ldexp(1.0L, -16400),
                                     0.5L,
                                     0.005L,
                                     999999999999999999.5L,
                                     1e18L,
                                     0};
  std::mt19937_64 random(8);
  for (int i = 0; i < 20000; ++i) {
    const long double unit = std::ldexp(static_cast<long double>(random() >> 1), -63);
    // Exponents run from -16445, the power of the smallest denormal, to 16383, the largest that
    // stays finite. Near the lower end ldexp rounds away random bits that no longer fit.
    values.push_back(std::ldexp(1 + unit, static_cast<int>(random() % 32829) - 16445));
  }
  for (int i = 0; i < 2000; ++i) {  // where plain and fixed-point texts are written out
    const long double unit = std::ldexp(static_cast<long double>(random() >> 1), -63);
    values.push_back(std::ldexp(1 + unit, static_cast<int>(random() % 140) - 70));
  }
  // The size is read once before the loop because the body appends; tested afresh, it would grow
  // along with i.
  for (std::size_t i = 0, n = values.size(); i < n; ++i) values.push_back(-values[i]);

  int k = 0;
  for (const Writer& w : writers) {
    for (const long double v : values) {
      // The first letter singles out "fixed point", whose decimals cycle through 0 to 18. The
      // others get 2, which the tolerance for TwoDecimalText below depends on.
      const int decimals = w.decimals && w.name[0] == 'f' ? k++ % 19 : 2;
      const std::string text = w.write(v, decimals);
      long double back = 0;
      ASSERT_EQ(ParseNumberText(text, back), ParseStatus::Ok)
          << w.name << " " << std::hexfloat << v << " wrote «" << text << "»";
      // Close to zero the relative part shrinks below the spacing of the values, and for 0 it
      // vanishes, so one smallest step is added.
      long double allowed = w.relative * std::fabs(v) + kDenormMin;
      if (w.decimals) allowed += 0.5L * std::pow(10.0L, -decimals);
      ASSERT_LE(std::fabs(back - v), allowed) << w.name << " «" << text << "»";
      ASSERT_EQ(w.write(back, decimals), text) << w.name << " " << std::hexfloat << v;
    }
  }
}

// The standard text in exponent form, built from the C library's 18-digit expansion.
std::string ReferenceExponentText(long double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(v));
  std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 17);
  int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
  // The 16th digit alone decides, so the rounding starts from the 18-digit expansion as the
  // writer's does: with 18 digits ending in 345499 it is a 4 and nothing changes, with 345500 it
  // is a 5.
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    // Nines at the end turn to 0 until a smaller digit takes the carry. With 15 nines there is no
    // such digit, i drops below 0, and the result is 1 followed by 14 zeros with the exponent one
    // higher.
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
      digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      digits = "1" + digits.substr(0, 14);
      ++exp10;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  // Tested after the carry, since that can move the value across a border: 999999999999999.5
  // becomes 1E15 and needs the exponent form. The empty string tells the caller to pass the value
  // over.
  if (exp10 >= -4 && exp10 < 15) return {};  // plain notation
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string text = v < 0 ? "-" : "";
  text += digits[0];
  if (digits.size() > 1) text += "," + digits.substr(1);
  return text + "E" + std::to_string(exp10);
}

TEST(StandardNumberTextTest, AgreesWithTheCLibraryOverTheWholeRange) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 50000; ++i) {
    const long double unit = std::ldexp(static_cast<long double>(random() >> 1), -63);
    long double v = std::ldexp(1 + unit, static_cast<int>(random() % 32829) - 16445);
    if (i % 2 != 0) v = -v;
    const std::string expected = ReferenceExponentText(v);
    if (expected.empty()) continue;
    ASSERT_EQ(StandardNumberText(v), expected) << std::hexfloat << v;
  }
}

// With as many decimals as make 18 significant digits, the fixed-point text is the exact
// 18-digit expansion, which the C library's printf gives independently.
TEST(FixedPointTextTest, AgreesWithTheCLibraryOnEighteenDigits) {
  std::mt19937_64 random(7);
  // Takes the decimal exponent from a first expansion, then asks for 17 - exp10 decimals, which
  // makes 18 significant digits: 12.5 has exponent 1 and gets 16. A failed assertion leaves the
  // lambda, not the test, so the loops go on.
  auto check = [](long double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", v);
    const int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
    if (exp10 < -1 || exp10 > 17) return;
    const int decimals = 17 - exp10;
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, v);
    std::string expected = buf;
    // With exponent 17 there are no decimals and printf writes no point, so there may be nothing
    // to replace.
    if (auto point = expected.find('.'); point != std::string::npos) expected[point] = ',';
    ASSERT_EQ(FixedPointText(v, decimals), expected) << buf;
  };
  for (int i = 0; i < 100000; ++i) {
    const long double unit = std::ldexp(static_cast<long double>(random() >> 1), -63);
    check(std::ldexp(1 + unit, static_cast<int>(random() % 62) - 5));
  }
  // Random values rarely fall next to a power of ten, where the number of digits changes. The
  // neighbour just below 1 prints as 1.00000000000000000 at 18 digits, so a carry into a new digit
  // is tried on purpose.
  for (int k = -1; k <= 17; ++k) {
    const long double p = std::pow(10.0L, k);
    check(p);
    check(std::nextafter(p, 0.0L));
    check(std::nextafter(p, kInf));
  }
}

}  // namespace
}  // namespace veltox
