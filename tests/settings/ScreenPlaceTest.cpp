// Where a window with a remembered position opens, on one and on two screens.

#include <gtest/gtest.h>

#include <climits>

#include "settings/ScreenPlace.h"

namespace veltox {
namespace {

// A primary screen of 1024×768 with a taller one to its right; the task bar takes the primary's
// bottom 30 pixels.
const std::vector<ScreenArea> kTwoScreens = {{0, 0, 1024, 738}, {1024, 0, 1280, 1024}};
constexpr WindowSpot kDefault = {240, 150};

TEST(ScreenPlaceTest, APlaceWhoseTitleShowsIsKeptAndAnyOtherFallsBack) {
  struct Case {
    const char* what;
    WindowSpot stored;
    WindowSpot expected;
  };
  const Case cases[] = {
      {"on the primary screen", {300, 120}, {300, 120}},
      {"on the second screen", {1500, 900}, {1500, 900}},
      {"mostly off the left edge", {-237, 100}, {-237, 100}},
      {"wholly off the left edge", {-238, 100}, kDefault},
      {"a pixel of the title left at the top", {100, -19}, {100, -19}},
      {"above the top", {100, -20}, kDefault},
      {"under the task bar", {100, 738}, kDefault},
      {"below the primary, left of the second", {100, 900}, kDefault},
      {"beyond the right edge", {2304, 100}, kDefault},
      {"the largest stored coordinate", {32000, 32000}, kDefault},
      {"the smallest stored coordinate", {-32000, -32000}, kDefault},
      {"the ends of the int range", {INT_MAX, INT_MIN}, kDefault},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BringOntoScreen(c.stored, 238, kTwoScreens, kDefault), c.expected) << c.what;
}

TEST(ScreenPlaceTest, ADefaultPlaceOffEveryScreenIsTheNearestOnThePrimary) {
  struct Case {
    WindowSpot fallback;
    int width;
    WindowSpot expected;
  };
  const Case cases[] = {
      {{32000, 32000}, 238, {1024 - 238, 738 - 20}},
      {{-500, 300}, 238, {0, 300}},
      {{400, -32000}, 238, {400, 0}},
      {{INT_MIN, INT_MAX}, 238, {0, 738 - 20}},
      {{5000, 100}, 2000, {0, 100}},  // wider than the screen: its left edge on the screen's
  };
  for (const Case& c : cases)
    EXPECT_EQ(BringOntoScreen({32000, 32000}, c.width, kTwoScreens, c.fallback), c.expected)
        << c.fallback.left << "," << c.fallback.top;
}

TEST(ScreenPlaceTest, WithoutScreensEveryPlaceStaysAsStored) {
  EXPECT_EQ(BringOntoScreen({32000, -32000}, 238, {}, kDefault), (WindowSpot{32000, -32000}));
}

}  // namespace
}  // namespace veltox
