// The inactive look of the main window: the opacity value, the clock, and the timers' rules.

#include <gtest/gtest.h>

#include "core/Calculator.h"
#include "settings/Translucency.h"
#include "support/FakePorts.h"

namespace veltox {
namespace {

TEST(OpacityValueTest, TruncatesTheExtendedProductOfTheDouble255) {
  struct Case {
    int proc;
    int opacity;
  };
  const Case cases[] = {{100, 254}, {80, 203}, {70, 178}, {50, 127}, {20, 50},
                        {1, 2},     {0, 0},    {99, 252}, {30, 76}};
  for (const Case& c : cases) EXPECT_EQ(OpacityValue(c.proc), c.opacity) << c.proc;
}

class TranslucencyTest : public ::testing::Test {
 protected:
  TranslucencyTest() { calc.entry.calcText = "42"; }
  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
  Translucency shell{calc};
};

TEST_F(TranslucencyTest, InTheBackgroundTheClockShowsAndComesBackOnActivation) {
  shell.Timer3Timer(true);  // the first activation stops the one-shot timer
  EXPECT_FALSE(shell.Timer4Running());
  EXPECT_EQ(shell.Opacity(), 255);

  shell.Timer3Timer(false);
  EXPECT_EQ(shell.Opacity(), 178);
  EXPECT_TRUE(shell.TimerTRunning());
  EXPECT_EQ(calc.entry.calcText, "10:30:00");
  EXPECT_EQ(calc.entry.savedDisplay, "42");
  shell.Timer3Timer(false);  // already translucent: nothing saved again
  shell.TimerTTimer();
  EXPECT_EQ(calc.entry.savedDisplay, "42");

  shell.Timer3Timer(true);
  EXPECT_EQ(shell.Opacity(), 255);
  EXPECT_FALSE(shell.TimerTRunning());
  EXPECT_EQ(calc.entry.calcText, "42");
}

TEST_F(TranslucencyTest, WithoutAutomaticOpacityTheWindowTurnsTranslucentOnceAndStays) {
  calc.settings.aup = false;
  calc.settings.proc = 100;
  shell.Timer3Timer(true);
  EXPECT_TRUE(shell.Timer4Running());
  shell.Timer4Timer();
  EXPECT_FALSE(shell.Timer4Running());
  EXPECT_EQ(shell.Opacity(), 254);
  EXPECT_FALSE(shell.TimerTRunning());
  EXPECT_EQ(calc.entry.calcText, "42");
  shell.MakeOpaque();
  shell.Timer3Timer(true);
  EXPECT_EQ(shell.Opacity(), 254);
}

TEST_F(TranslucencyTest, WithoutTranslucencyNothingChanges) {
  calc.settings.prozr = false;
  shell.Timer4Timer();
  shell.Timer3Timer(false);
  EXPECT_EQ(shell.Opacity(), 255);
  EXPECT_EQ(calc.entry.calcText, "42");
}

TEST_F(TranslucencyTest, WithoutTheClockSettingTheInputTextStays) {
  calc.settings.showclock = false;
  shell.Timer3Timer(false);
  EXPECT_EQ(shell.Opacity(), 178);
  EXPECT_FALSE(shell.TimerTRunning());
  EXPECT_EQ(calc.entry.calcText, "42");
}

// The input text is never lost to the clock, whatever the settings became while it showed.
TEST_F(TranslucencyTest, SettingsChangedWhileTheClockShowsKeepTheInputText) {
  shell.Timer3Timer(false);
  calc.settings.proc = 50;  // a new opacity saves no clock text as the input
  shell.Timer3Timer(false);
  EXPECT_EQ(shell.Opacity(), 127);
  calc.settings.showclock = false;
  shell.Timer3Timer(true);
  EXPECT_EQ(calc.entry.calcText, "42");
  EXPECT_FALSE(shell.TimerTRunning());
}

}  // namespace
}  // namespace veltox
