// The inactive look of the main window: the opacity value, the clock, and the timers' rules.

#include <gtest/gtest.h>

#include "core/Calculator.h"
#include "settings/Translucency.h"
#include "support/FakePorts.h"

namespace veltox {
namespace {

TEST(OpacityValueTest, TruncatesTheExtendedProductOfTheDouble255) {
  struct Case {
    int opacityPercent;
    int opacity;
  };
  const Case cases[] = {{100, 254}, {80, 203}, {70, 178}, {50, 127}, {20, 50},
                        {1, 2},     {0, 0},    {99, 252}, {30, 76}};
  for (const Case& c : cases)
    EXPECT_EQ(OpacityValue(c.opacityPercent), c.opacity) << c.opacityPercent;
}

class TranslucencyTest : public ::testing::Test {
 protected:
  TranslucencyTest() { calc.entry.inputText = "42"; }
  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
  Translucency shell{calc.settings, calc.entry, calc.ports().clock};
};

TEST_F(TranslucencyTest, InTheBackgroundTheClockShowsAndComesBackOnActivation) {
  shell.ActivityTick(true);  // the first activation stops the one-shot timer
  EXPECT_FALSE(shell.StartupTimerRunning());
  EXPECT_EQ(shell.Opacity(), 255);

  shell.ActivityTick(false);
  EXPECT_EQ(shell.Opacity(), 178);
  EXPECT_TRUE(shell.ClockRunning());
  EXPECT_EQ(calc.entry.inputText, "10:30:00");
  EXPECT_EQ(calc.entry.savedDisplay, "42");
  shell.ActivityTick(false);  // already translucent: nothing saved again
  shell.ClockTick();
  EXPECT_EQ(calc.entry.savedDisplay, "42");

  shell.ActivityTick(true);
  EXPECT_EQ(shell.Opacity(), 255);
  EXPECT_FALSE(shell.ClockRunning());
  EXPECT_EQ(calc.entry.inputText, "42");
}

TEST_F(TranslucencyTest, WithoutAutomaticOpacityTheWindowTurnsTranslucentOnceAndStays) {
  calc.settings.autoOpacity = false;
  calc.settings.opacityPercent = 100;
  shell.ActivityTick(true);
  EXPECT_TRUE(shell.StartupTimerRunning());
  shell.StartupTick();
  EXPECT_FALSE(shell.StartupTimerRunning());
  EXPECT_EQ(shell.Opacity(), 254);
  EXPECT_FALSE(shell.ClockRunning());
  EXPECT_EQ(calc.entry.inputText, "42");
  shell.MakeOpaque();
  shell.ActivityTick(true);
  EXPECT_EQ(shell.Opacity(), 254);
}

TEST_F(TranslucencyTest, WithoutTranslucencyNothingChanges) {
  calc.settings.translucent = false;
  shell.StartupTick();
  shell.ActivityTick(false);
  EXPECT_EQ(shell.Opacity(), 255);
  EXPECT_EQ(calc.entry.inputText, "42");
}

TEST_F(TranslucencyTest, WithoutTheClockSettingTheInputTextStays) {
  calc.settings.showClock = false;
  shell.ActivityTick(false);
  EXPECT_EQ(shell.Opacity(), 178);
  EXPECT_FALSE(shell.ClockRunning());
  EXPECT_EQ(calc.entry.inputText, "42");
}

// The input text is never lost to the clock, whatever the settings became while it showed.
TEST_F(TranslucencyTest, SettingsChangedWhileTheClockShowsKeepTheInputText) {
  shell.ActivityTick(false);
  calc.settings.opacityPercent = 50;  // a new opacity saves no clock text as the input
  shell.ActivityTick(false);
  EXPECT_EQ(shell.Opacity(), 127);
  calc.settings.showClock = false;
  shell.ActivityTick(true);
  EXPECT_EQ(calc.entry.inputText, "42");
  EXPECT_FALSE(shell.ClockRunning());
}

}  // namespace
}  // namespace veltox
