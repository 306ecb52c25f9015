// Settings files edited by hand or by another program: every integer the settings read, at the
// ends of its range and beyond, comes out as something the windows can lay out, draw and add
// to, and what is written then reads back as itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "core/Calculator.h"
#include "settings/SettingsStorage.h"
#include "settings/Translucency.h"
#include "settings/WindowLayout.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

// Every value the settings read as an integer; a boolean is any integer too.
const char* const kIntegerKeys[] = {
    "Pos/Left",
    "Pos/Top",
    "Pos\\List/Left",
    "Pos\\List/Top",
    "Pos\\Ing/Left",
    "Pos\\Ing/Top",
    "Pos/rfp",
    "Font/Size",
    "Font/Color",
    "Font/Height",
    "Appearance/pole",
    "Appearance/list",
    "Appearance/pzb",
    "Alpha/prozr",
    "Alpha/aup",
    "Alpha/proc",
    "Settings\\Surface/pov",
    "Appearance/icn",
    "Settings\\Other/showclock",
    "Appearance/ingf",
    "Colors/gcolor",
    "Settings\\Other/acrb",
    "Settings\\Other/atsvm",
    "Settings\\Tocnost/TipT",
    "Settings\\Tocnost/kolvo",
    "Settings\\Tocnost/okg",
    "Settings\\Tocnost/dost",
};

// The ends of the 32-bit range in both forms, the values around 0, sizes that overflow once
// converted or added to, and texts just beyond the range (no integer: the default).
const char* const kExtremes[] = {
    "-2147483648", "2147483647",  "-1",        "0",          "1",
    "1610612736",  "-1610612736", "32001",     "-32001",     "100000",
    "0x7FFFFFFF",  "$80000000",   "$FFFFFFFF", "2147483648", "-2147483649",
};

struct Read {
  MainWindowPlace place;
  SettingsFields settings;
};

class SettingsFuzzTest : public ::testing::Test {
 protected:
  // A start on these stored values: read, then written back as the deferred start-up does.
  Read Start(const std::map<std::string, std::string>& values) {
    fakes.settings.values = values;
    Calculator calc{fakes.ports(), messages};
    calc.dataFolder = folder.Slash();
    Read read{{0, 100, 238}, {}};
    ReadSettings(calc, read.place);
    read.settings = calc.settings;
    WriteSettings(calc, read.place);
    return read;
  }

  // What the windows do with the numbers, none of which may overflow or leave its range: a
  // window's position within any screen setup, the input field at least a pixel high, the
  // window no taller than a screen with the largest font (400 pixels, 300 points).
  static void ExpectUsable(const Read& r) {
    const SettingsFields& s = r.settings;
    for (const int coordinate : {r.place.left, r.place.top, s.sheetLeft, s.sheetTop,
                                 s.engineeringLeft, s.engineeringTop}) {
      EXPECT_GE(coordinate, -32000);
      EXPECT_LE(coordinate, 32000);
    }
    const ArrangedLayout layout = ArrangeFor(s.inputFieldGrowth);
    EXPECT_GE(layout.inputHeight, 1);
    EXPECT_LE(layout.bottomRowTop, 368 + 600);
    for (const bool mini : {false, true}) {
      const int height =
          MainWindowHeight(mini, s.inputFieldGrowth, kDesignInputTop, layout.inputHeight);
      EXPECT_GE(height, 22 + 1 + 71);
      EXPECT_LE(height, 472 + 600);
    }
    EXPECT_LE(std::abs(s.inputFieldFont.height), 400);
    EXPECT_LE(std::abs(s.inputFieldFont.size), 300);
    EXPECT_GE(OpacityValue(s.opacityPercent), 0);
    EXPECT_LE(OpacityValue(s.opacityPercent), 255);
    EXPECT_GE(s.precisionType, 0);
    EXPECT_LE(s.precisionType, 2);
    EXPECT_GE(s.decimalCount, -1);
    EXPECT_LE(s.decimalCount, 99);
  }

  TempFolder folder;
  test::FakePorts fakes;
  MessageTable messages;
};

TEST_F(SettingsFuzzTest, EveryIntegerAtItsExtremesIsUsableAndReadsBackAsWritten) {
  std::map<std::string, std::string> allLow, allHigh;
  for (const char* key : kIntegerKeys) {
    allLow[key] = "-2147483648";
    allHigh[key] = "2147483647";
    for (const char* value : kExtremes) {
      SCOPED_TRACE(std::string(key) + "=" + value);
      const Read first = Start({{key, value}});
      ExpectUsable(first);
      // The next start reads what this one wrote, and writes the same again.
      const auto written = fakes.settings.values;
      const Read second = Start(written);
      ExpectUsable(second);
      EXPECT_EQ(fakes.settings.values, written);
      EXPECT_EQ(second.settings.inputFieldFont, first.settings.inputFieldFont);
    }
  }
  for (const auto* values : {&allLow, &allHigh}) {
    const Read first = Start(*values);
    ExpectUsable(first);
    const auto written = fakes.settings.values;
    ExpectUsable(Start(written));
    EXPECT_EQ(fakes.settings.values, written);
  }
}

TEST_F(SettingsFuzzTest, ValuesBeyondTheWindowsAreBroughtToTheNearestUsable) {
  struct Case {
    const char* key;
    const char* stored;
    int (*field)(const Read&);
    int expected;
  };
  const auto left = +[](const Read& r) { return r.place.left; };
  const auto top = +[](const Read& r) { return r.place.top; };
  const auto listLeft = +[](const Read& r) { return r.settings.sheetLeft; };
  const auto listTop = +[](const Read& r) { return r.settings.sheetTop; };
  const auto ingTop = +[](const Read& r) { return r.settings.engineeringTop; };
  const auto inputFieldGrowth = +[](const Read& r) { return r.settings.inputFieldGrowth; };
  const auto size = +[](const Read& r) { return r.settings.inputFieldFont.size; };
  const auto height = +[](const Read& r) { return r.settings.inputFieldFont.height; };
  const auto color =
      +[](const Read& r) { return static_cast<int>(r.settings.inputFieldFont.color); };
  const auto opacityPercent = +[](const Read& r) { return r.settings.opacityPercent; };
  const auto mainWindowColor =
      +[](const Read& r) { return static_cast<int>(r.settings.mainWindowColor); };
  const auto tipT = +[](const Read& r) { return r.settings.precisionType; };
  const auto decimalCount = +[](const Read& r) { return r.settings.decimalCount; };
  const Case cases[] = {
      {"Pos/Left", "2147483647", left, 32000},
      {"Pos/Left", "2147483647", listLeft, 32000},  // the default beside it stays in range
      {"Pos/Left", "-2147483648", listLeft, -32000 + 238},
      {"Pos/Left", "-1", left, -1},
      {"Pos/Top", "2147483647", top, 32000},
      {"Pos/Top", "2147483647", listTop, 32000},
      {"Pos/Top", "-2147483648", ingTop, -32000},
      {"Pos\\List/Left", "-2147483648", listLeft, -32000},
      {"Pos/rfp", "2147483647", inputFieldGrowth, 600},
      {"Pos/rfp", "-2147483648", inputFieldGrowth, -24},  // the field is still a pixel high
      {"Pos/rfp", "-10", inputFieldGrowth, -10},  // a small font's field: the program writes these
      {"Font/Size", "1610612736", size, 300},
      {"Font/Size", "1610612736", height, -400},
      {"Font/Size", "-2147483648", height, 400},
      {"Font/Height", "-2147483648", height, -400},
      {"Font/Height", "-2147483648", size, 300},
      {"Font/Height", "2147483647", size, -300},
      {"Font/Height", "0", height, 0},
      {"Font/Height", "-11", height, -11},
      {"Font/Color", "-2147483648", color, -2147483647 - 1},  // any 32-bit value is a colour
      {"Colors/gcolor", "2147483647", mainWindowColor, 2147483647},
      {"Alpha/proc", "-2147483648", opacityPercent, 0},
      {"Alpha/proc", "2147483647", opacityPercent, 100},
      {"Alpha/proc", "0", opacityPercent, 0},
      {"Alpha/proc", "seventy", opacityPercent, 70},
      {"Settings\\Tocnost/TipT", "7", tipT, 0},  // no such type: the standard one
      {"Settings\\Tocnost/TipT", "-1", tipT, 0},
      {"Settings\\Tocnost/TipT", "2", tipT, 2},
      {"Settings\\Tocnost/kolvo", "1000", decimalCount, 99},
      {"Settings\\Tocnost/kolvo", "-2147483648", decimalCount, -1},
      {"Settings\\Tocnost/kolvo", "-1", decimalCount, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    EXPECT_EQ(c.field(Start({{c.key, c.stored}})), c.expected);
  }
  // The opacity of the largest percentage, and of the smallest, through the inactive look.
  for (const auto& [stored, opacity] : {std::pair{"2147483647", 254}, {"-2147483648", 0}}) {
    fakes.settings.values = {{"Alpha/proc", stored}};
    Calculator calc{fakes.ports(), messages};
    calc.dataFolder = folder.Slash();
    MainWindowPlace place;
    ReadSettings(calc, place);
    Translucency look(calc.settings, calc.entry, calc.ports().clock);
    look.MakeTranslucent();
    EXPECT_EQ(look.Opacity(), opacity) << stored;
  }
}

}  // namespace
}  // namespace veltox
