/*
 * Checks how one extended number is turned into decimal, binary, octal and hexadecimal text, first
 * through the separate conversions and then through the call that fills all the views together.
 */
#include "engineering/NumberViews.h"

#include <gtest/gtest.h>

namespace veltox {
namespace {

// Negative numbers are a minus sign and the digits of the magnitude, not two's complement;
// INT64_MIN has magnitude 2^63, which int64 cannot hold as a positive value.
TEST(NumberViews, BaseTexts) {
  struct Case {
    long long n;
    const char* bin;
    const char* oct;
    const char* hex;
  };
  const Case cases[] = {
      {0, "0", "0", "0"},
      {255, "11111111", "377", "FF"},
      {-10, "-1010", "-12", "-A"},
      {INT64_MIN, "-1000000000000000000000000000000000000000000000000000000000000000",
       "-1000000000000000000000", "-8000000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BaseText(c.n, 2), c.bin) << c.n;
    EXPECT_EQ(BaseText(c.n, 8), c.oct) << c.n;
    EXPECT_EQ(BaseText(c.n, 16), c.hex) << c.n;
  }
}

TEST(NumberViews, TruncationTowardZeroAndOutOfRange) {
  EXPECT_EQ(TruncateToInt64(2.9L), 2);
  EXPECT_EQ(TruncateToInt64(-2.9L), -2);
  // 2^63 - 1 needs a 64-bit mantissa; rounded to double it would become 2^63 and give INT64_MIN.
  EXPECT_EQ(TruncateToInt64(9223372036854775807.0L), INT64_MAX);
  EXPECT_EQ(TruncateToInt64(9223372036854775808.0L), INT64_MIN);
  // Here INT64_MIN is the true value, so the result alone does not tell it from an out-of-range
  // input.
  EXPECT_EQ(TruncateToInt64(-9223372036854775808.0L), INT64_MIN);
  EXPECT_EQ(TruncateToInt64(1E19L), INT64_MIN);
  EXPECT_EQ(TruncateToInt64(-1E30L), INT64_MIN);
}

TEST(NumberViews, DecimalExpansion) {
  struct Case {
    long double v;
    const char* text;
  };
  const Case cases[] = {
      {8, "8"},
      {-2.5L, "-2,5"},
      {1.5E20L, "150000000000000000000"},
      {1E15L, "1000000000000000"},
      {1.5E-7L, "0,00000015"},
      {-2.25E-7L, "-0,000000225"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalExpansion(c.v), c.text);
}

TEST(NumberViews, ShowFillsAllFour) {
  EngineeringViews views;
  // The fraction survives only in dec; the other bases show 255, the value truncated toward zero.
  ShowNumberViews(views, 255.75L);
  EXPECT_EQ(views.dec, "255,75");
  EXPECT_EQ(views.bin, "11111111");
  EXPECT_EQ(views.oct, "377");
  EXPECT_EQ(views.hex, "FF");
}

}  // namespace
}  // namespace veltox
