// The real windows on settings edited by hand or by another program: each integer the settings
// read, at the ends of its range and beyond, read into the windows at construction and by the
// deferred start-up, applied by the window shell, through the settings dialog's Ok, the inactive
// look and the close query, and written back. Nothing overflows (the sanitizer build runs this
// too), every window stays where a screen setup can show it, and what is written is in range and
// starts the program the same way again.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cctype>
#include <map>
#include <string>

#include "app/HiddenWindows.h"
#include "app/WindowShell.h"
#include "settings/IntegerText.h"
#include "settings/Translucency.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using Values = std::map<std::string, std::string>;

// A whole program on these stored values, started, used and closed.
struct Program {
  Program(const Values& values, const std::string& dataFolder)
      : prepared(Prepare(values, dataFolder)) {
    WireWindows(calc, mainWindow, windows, qtDialogs);
    WireShell(mainWindow, windows, shell);
    mainWindow.RunDeferredStartup();  // read, written, the shell's start-up
    atStart = fake.settings.values;
    shell.SetProgramActive(false);
    shell.MakeTranslucent();  // as 2.5 s after the start
    opacity = mainWindow.property("veltoxOpacity").toInt();
    shell.SetProgramActive(true);
    mainWindow.findChild<QAction*>(QStringLiteral("nstr"))->trigger();
    windows.settingsDialog().findChild<QPushButton*>(QStringLiteral("Bok"))->click();
    // The close query, without the exit that would end every later event loop of the tests.
    Q_EMIT mainWindow.Closing();
    mainWindow.WriteSettings();
  }
  bool Prepare(const Values& values, const std::string& dataFolder) {
    fake.settings.values = values;
    calc.dataFolder = dataFolder;
    return true;
  }

  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
  bool prepared;  // the stored values are in place before the main window reads them
  QtDialogs qtDialogs;
  MainWindow mainWindow{calc};
  HiddenWindows windows{calc};
  WindowShell shell{calc, mainWindow};
  Values atStart;  // as the deferred start-up wrote them, before the dialog changes anything
  int opacity = -1;
};

// Its title shows, where the user can grab it.
bool OnSomeScreen(const QWidget& window) {
  const QRect title(window.pos(), QSize(window.frameGeometry().width(), 20));
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(title)) return true;
  return false;
}

struct Range {
  const char* key;
  int low;
  int high;
};
// What each stored integer may hold once the program has written it.
const Range kWritten[] = {
    {"Pos/Left", -32000, 32000},
    {"Pos/Top", -32000, 32000},
    {"Pos\\List/Left", -32000, 32000},
    {"Pos\\List/Top", -32000, 32000},
    {"Pos\\Ing/Left", -32000, 32000},
    {"Pos\\Ing/Top", -32000, 32000},
    {"Pos/rfp", -24, 600},
    {"Font/Size", -300, 300},
    {"Font/Color", -2147483647 - 1, 2147483647},
    {"Font/Height", -400, 400},
    {"Alpha/proc", 0, 100},
    {"Colors/gcolor", -2147483647 - 1, 2147483647},
    {"Settings\\Tocnost/TipT", 0, 2},
    {"Settings\\Tocnost/kolvo", -1, 99},
};

void ExpectUsable(const Program& p) {
  for (const QWidget* window : {static_cast<const QWidget*>(&p.mainWindow),
                                static_cast<const QWidget*>(&p.windows.sheetWindow()),
                                static_cast<const QWidget*>(&p.windows.engineeringWindow())})
    EXPECT_TRUE(OnSomeScreen(*window))
        << window->objectName().toStdString() << " at " << window->x() << "," << window->y();
  const auto* field = p.mainWindow.findChild<QLabel*>(QStringLiteral("Calc"));
  EXPECT_GE(field->font().pixelSize(), 1);
  EXPECT_LE(field->font().pixelSize(), 400);
  EXPECT_GE(field->height(), 1);
  EXPECT_LE(field->height(), 25 + 600);
  EXPECT_GE(p.mainWindow.DesignHeight(), 22 + 1 + 71);
  EXPECT_LE(p.mainWindow.DesignHeight(), 472 + 600);
  for (const Values* stored : {&p.atStart, &p.fake.settings.values}) {
    for (const Range& r : kWritten) {
      const auto it = stored->find(r.key);
      ASSERT_NE(it, stored->end()) << r.key;
      const auto value = ParseInteger32(it->second, Radix::Decimal);
      ASSERT_TRUE(value.has_value()) << r.key << "=" << it->second;
      EXPECT_GE(*value, r.low) << r.key;
      EXPECT_LE(*value, r.high) << r.key;
    }
  }
  // The window shows the look's own opacity, not one cut to 0..255 on the way.
  const auto opacityPercent = ParseInteger32(p.atStart.at("Alpha/proc"), Radix::Decimal);
  ASSERT_TRUE(opacityPercent.has_value());
  EXPECT_EQ(p.opacity, OpacityValue(*opacityPercent));
}

class SettingsFuzzWindowsTest : public ::testing::TestWithParam<const char*> {
 protected:
  test::TempFolder folder;
};

TEST_P(SettingsFuzzWindowsTest, ExtremeValuesStartUseAndCloseTheProgram) {
  // The model's own test goes through more values; these are the ones the windows add to.
  const char* const extremes[] = {"-2147483648", "2147483647",  "-1",    "0",
                                  "1610612736",  "-1610612736", "32001", "2147483648"};
  for (const char* value : extremes) {
    SCOPED_TRACE(std::string(GetParam()) + "=" + value);
    Values written;
    {
      const Program first({{GetParam(), value}}, folder.Slash());
      ExpectUsable(first);
      written = first.fake.settings.values;
    }
    // The next start on what was written lays the program out the same way.
    const Program second(written, folder.Slash());
    ExpectUsable(second);
    for (const char* key : {"Pos/rfp", "Font/Size", "Font/Height", "Alpha/proc",
                            "Settings\\Tocnost/TipT", "Settings\\Tocnost/kolvo"})
      EXPECT_EQ(second.fake.settings.values.at(key), written.at(key)) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryInteger, SettingsFuzzWindowsTest,
                         ::testing::Values("Pos/Left", "Pos/Top", "Pos\\List/Left", "Pos\\List/Top",
                                           "Pos\\Ing/Left", "Pos\\Ing/Top", "Pos/rfp", "Font/Size",
                                           "Font/Color", "Font/Height", "Alpha/proc",
                                           "Colors/gcolor", "Settings\\Tocnost/TipT",
                                           "Settings\\Tocnost/kolvo"),
                         [](const ::testing::TestParamInfo<const char*>& test) {
                           std::string name = test.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Every integer at one end of the range at once, so none leans on another's default.
TEST(SettingsFuzzAllWindowsTest, EveryIntegerAtOneEndAtOnce) {
  test::TempFolder folder;
  for (const char* value : {"-2147483648", "2147483647"}) {
    SCOPED_TRACE(value);
    Values values;
    for (const Range& r : kWritten) values[r.key] = value;
    Values written;
    {
      const Program first(values, folder.Slash());
      ExpectUsable(first);
      written = first.fake.settings.values;
    }
    ExpectUsable(Program(written, folder.Slash()));
  }
}

}  // namespace
}  // namespace veltox
