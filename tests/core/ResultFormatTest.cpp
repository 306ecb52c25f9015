/*
 * Checks how FormatResultText turns a number, written with a decimal comma, into the text shown
 * for each precision type. Each test holds a table of cases and passes it row by row to one shared
 * helper, which formats the input and compares the text exactly. The tables go from the type that
 * leaves the text alone, through cutting to two decimals, to the type that cuts, rounds or pads by
 * its settings. The last two tests cover infinities and NAN, which pass unchanged, and unreadable
 * input, which gives an empty optional. The tests share only constants, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ResultFormat.h"

namespace veltox {
namespace {

// The values are precision type, decimal count, rounding and zero padding, in that order. Type 1
// gives two decimals in the cases below even though its count here is 99.
const PrecisionSettings kStandard{0, 99, false, false};
const PrecisionSettings kAccounting{1, 99, false, false};

// Builds type 2, the one whose count and two flags shape the result.
PrecisionSettings Special(int decimals, bool round, bool pad) {
  return PrecisionSettings{2, decimals, round, pad};
}

struct FormatCase {
  const char* text;
  PrecisionSettings precision;
  const char* expected;
};

// The ASSERT guards the dereference after it. It leaves only this helper, so the remaining rows of
// a table still run, and the message carries the input and settings to tell rows apart.
void ExpectFormats(const FormatCase& c) {
  const auto shown = FormatResultText(c.text, c.precision);
  ASSERT_TRUE(shown.has_value()) << "«" << c.text << "»";
  EXPECT_EQ(*shown, c.expected) << "«" << c.text << "» TipT=" << c.precision.precisionType
                                << " kolvo=" << c.precision.decimalCount
                                << " okg=" << c.precision.roundDecimals
                                << " dost=" << c.precision.padWithZeros;
}

// The last two rows ask for two decimals with rounding, which type 2 would turn into 2,68; the
// unchanged 2,679 shows that the settings are ignored.
TEST(FormatResultTextTest, StandardTypeKeepsTheText) {
  const FormatCase cases[] = {
      {"0,333333333333333", kStandard, "0,333333333333333"},
      {"1E15", kStandard, "1E15"},
      {"2,50", kStandard, "2,50"},
      {"NAN", kStandard, "NAN"},
      // Stored types other than 0, 1 and 2 behave as the standard type.
      {"2,679", PrecisionSettings{3, 2, true, true}, "2,679"},
      {"2,679", PrecisionSettings{-1, 2, true, true}, "2,679"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}

// Digits are dropped toward zero and the sign stays, so -0,001 becomes -0,00. Cutting the binary
// value of 12345,1 would give 12345,09, hence those rows. 999999999999999,9 has 16 digits and
// already counts as 1E15.
TEST(FormatResultTextTest, AccountingCutsToTwoDecimals) {
  const FormatCase cases[] = {
      {"-12,5", kAccounting, "-12,50"},
      {"12,00001", kAccounting, "12,00"},
      {"12,999", kAccounting, "12,99"},
      {"2,679", kAccounting, "2,67"},
      {"5", kAccounting, "5,00"},
      {"-0,5", kAccounting, "-0,50"},
      {"-0,001", kAccounting, "-0,00"},
      {"0,07", kAccounting, "0,07"},
      {"1E-5", kAccounting, "0,00"},
      {"2,50", kAccounting, "2,50"},
      // The binary fraction of these lies just below the shown decimals.
      {"12345,1", kAccounting, "12345,10"},
      {"99999999999999,1", kAccounting, "99999999999999,10"},
      {"999999999999999", kAccounting, "999999999999999,00"},
      // From 1E15 on the standard text stays.
      {"1E15", kAccounting, "1E15"},
      {"-2,5E20", kAccounting, "-2,5E20"},
      {"999999999999999,9", kAccounting, "1E15"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}

// Cutting adds nothing: 3 stays 3 with three decimals allowed. With zero decimals the comma
// survives if the number had a fraction, so 32,5 gives "32," but 32 gives "32".
TEST(FormatResultTextTest, SpecialTypeCutsWithoutRounding) {
  const FormatCase cases[] = {
      {"3,14159", Special(3, false, false), "3,141"},
      {"3,1", Special(3, false, false), "3,1"},
      {"3", Special(3, false, false), "3"},
      {"-3", Special(3, false, false), "-3"},
      {"-0,5", Special(3, false, false), "-0,5"},
      {"3,9999", Special(3, false, false), "3,999"},
      {"0,00001", Special(3, false, false), "0,000"},
      {"1E-5", Special(6, false, false), "0,00001"},
      {"12,00001", Special(5, false, false), "12,00001"},
      {"32,5", Special(0, false, false), "32,"},
      {"32", Special(0, false, false), "32"},
      {"0,333333333333333", Special(99, false, false), "0,333333333333333"},
      {"1,5E20", Special(3, false, false), "1,5E20"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}

// Halves go away from zero, on both sides: 2,0005 gives 2,001 and -2,0005 gives -2,001. Rounding
// also fills up to N decimals without the padding flag, and a negative value rounded to zero loses
// its sign.
TEST(FormatResultTextTest, SpecialTypeRoundsToNDecimals) {
  const FormatCase cases[] = {
      {"3,14159", Special(3, true, false), "3,142"},
      {"2,0005", Special(3, true, false), "2,001"},
      {"3", Special(3, true, false), "3,000"},
      {"-2,0005", Special(3, true, false), "-2,001"},
      {"2,5", Special(0, true, false), "3"},
      {"999,9996", Special(3, true, false), "1000,000"},
      {"-0,0004", Special(3, true, false), "0,000"},
      // At most 18 decimals.
      {"3,14159", Special(25, true, false), "3,141590000000000000"},
      {"1,5E20", Special(3, true, false), "1,5E20"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}

// Padding still cuts longer fractions, keeps the comma even with zero decimals, and goes past the
// 18 decimals at which rounding alone stops.
TEST(FormatResultTextTest, SpecialTypePadsWithZeros) {
  const FormatCase cases[] = {
      {"456,6", Special(5, false, true), "456,60000"},
      {"32", Special(5, false, true), "32,00000"},
      {"-0,5", Special(2, false, true), "-0,50"},
      {"3,14159265", Special(5, false, true), "3,14159"},
      {"32,5", Special(0, false, true), "32,"},
      {"32", Special(0, false, true), "32,"},
      {"456,6", Special(5, true, true), "456,60000"},
      {"2,0005", Special(3, true, true), "2,001"},
      {"2,5", Special(0, true, true), "3,"},
      {"1,5", Special(25, true, true), "1,5000000000000000000000000"},
      {"1,5E20", Special(5, true, true), "1,5E20"},
      {"-2,5E20", Special(5, false, true), "-2,5E20"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}

TEST(FormatResultTextTest, ValuesThatAreNotFinitePassEveryType) {
  const PrecisionSettings types[] = {kStandard,
                                     kAccounting,
                                     Special(3, false, false),
                                     Special(3, true, false),
                                     Special(5, false, true),
                                     Special(0, true, true)};
  for (const auto& p : types)
    for (const char* text : {"INF", "-INF", "NAN"}) ExpectFormats({text, p, text});
}

// The dot is not a decimal separator here. 1E4933 lies just above the largest 80-bit extended
// value, about 1,19E4932, and gives no result rather than INF.
TEST(FormatResultTextTest, TextsThatAreNotNumbersFailToConvert) {
  const PrecisionSettings types[] = {kAccounting, Special(3, false, false), Special(3, true, true)};
  for (const auto& p : types)
    for (const char* text : {"abc", "1.5", "1,,", "-", "", "1E5000", "1E4933"})
      EXPECT_FALSE(FormatResultText(text, p).has_value()) << "«" << text << "»";
}

}  // namespace
}  // namespace veltox
