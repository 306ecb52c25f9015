#include <gtest/gtest.h>

#include <limits>

#include "engineering/NumberViews.h"

namespace veltox {
namespace {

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
  EXPECT_EQ(TruncateToInt64(9223372036854775807.0L), INT64_MAX);
  EXPECT_EQ(TruncateToInt64(9223372036854775808.0L), INT64_MIN);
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
  struct Case {
    long double v;
    const char* dec;
    const char* bin;
    const char* oct;
    const char* hex;
  };
  const Case cases[] = {
      {255.75L, "255,75", "11111111", "377", "FF"},
      {0.5L, "0,5", "0", "0", "0"},
      {-10, "-10", "-1010", "-12", "-A"},
      {-255.9L, "-255,9", "-11111111", "-377", "-FF"},
      {1.5E-7L, "0,00000015", "0", "0", "0"},
      {1E18L, "1000000000000000000", "110111100000101101101011001110100111011001000000000000000000",
       "67405553164731000000", "DE0B6B3A7640000"},
      // Beyond the signed 64-bit range the integer part is -2^63.
      {1E19L, "10000000000000000000",
       "-1000000000000000000000000000000000000000000000000000000000000000",
       "-1000000000000000000000", "-8000000000000000"},
      // A value that is not finite has no integer part: every view shows its text.
      {std::numeric_limits<long double>::quiet_NaN(), "NAN", "NAN", "NAN", "NAN"},
      {std::numeric_limits<long double>::infinity(), "INF", "INF", "INF", "INF"},
      {-std::numeric_limits<long double>::infinity(), "-INF", "-INF", "-INF", "-INF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dec);
    EngineeringViews views;
    ShowNumberViews(views, c.v);
    EXPECT_EQ(views.dec, c.dec);
    EXPECT_EQ(views.bin, c.bin);
    EXPECT_EQ(views.oct, c.oct);
    EXPECT_EQ(views.hex, c.hex);
  }
}

TEST(NumberViews, ResetShowsZeroInEveryViewAndKeepsTheStatusLine) {
  EngineeringViews views;
  ShowNumberViews(views, -255.9L);
  views.statusLine = "Подождите ...";
  ResetNumberViews(views);
  EXPECT_EQ(views.dec, "0");
  EXPECT_EQ(views.bin, "0");
  EXPECT_EQ(views.oct, "0");
  EXPECT_EQ(views.hex, "0");
  EXPECT_EQ(views.statusLine, "Подождите ...");
}

}  // namespace
}  // namespace veltox
