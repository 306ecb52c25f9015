// The main window's heights in full and mini mode and the layout below the input field.

#include <gtest/gtest.h>

#include "settings/WindowLayout.h"

namespace veltox {
namespace {

TEST(WindowLayoutTest, MiniModeAndFullHeightsFollowTheExtraInputHeight) {
  struct Case {
    int inputFieldGrowth;
    bool mini;
    int height;
    int client;
  };
  // In each row the client height is 53 less than the window height, and mini mode takes off 354
  // whatever the growth: 472 - 354 = 118 and 482 - 354 = 128.
  const Case cases[] = {
      {0, false, 472, 419}, {0, true, 118, 65}, {10, false, 482, 429}, {10, true, 128, 75}};
  for (const Case& c : cases) {
    const ArrangedLayout layout = ArrangeFor(c.inputFieldGrowth);
    const int height =
        MainWindowHeight(c.mini, c.inputFieldGrowth, kDesignInputTop, layout.inputHeight);
    // The failure text runs both inputs together: 101 means a growth of 10 in mini mode.
    EXPECT_EQ(height, c.height) << c.inputFieldGrowth << c.mini;
    EXPECT_EQ(ClientHeight(height), c.client) << c.inputFieldGrowth << c.mini;
  }
}

TEST(WindowLayoutTest, EverythingBelowTheInputFieldMovesByRfp) {
  const ArrangedLayout design = ArrangeFor(0);
  EXPECT_EQ(design.inputHeight, 25);
  EXPECT_EQ(design.panelTop, 48);
  EXPECT_EQ(design.memoryTop, 256);
  EXPECT_EQ(design.bottomRowTop, 368);
  // A growth of 12 is added once to the input height and once to each top: 25 + 12 = 37 and 368 +
  // 12 = 380.
  const ArrangedLayout taller = ArrangeFor(12);
  EXPECT_EQ(taller.inputHeight, 37);
  EXPECT_EQ(taller.panelTop, 60);
  EXPECT_EQ(taller.memoryTop, 268);
  EXPECT_EQ(taller.bottomRowTop, 380);
}

}  // namespace
}  // namespace veltox
