// The window shell on the real windows: mini mode and the heights, flat buttons, the colours
// of the scheme, stay-on-top, the windows opened at start, the inactive look and the restart.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/HiddenWindows.h"
#include "app/WindowShell.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

// Stands in for the engineering window: function buttons on the window itself, a command
// button, pi, and one button inside a panel.
class FakeEngineering : public QDialog {
 public:
  FakeEngineering() {
    for (const char* name : {"SpeedButton2", "SpeedButton28", "ConstDstv"}) {
      auto* b = new QPushButton(QLatin1String(name), this);
      b->setObjectName(QLatin1String(name));
    }
    auto* panel = new QWidget(this);
    auto* inside = new QPushButton(QStringLiteral("in"), panel);
    inside->setObjectName(QStringLiteral("Inside"));
  }
  int opened = 0;
};

class WindowShellTest : public ::testing::Test {
 protected:
  WindowShellTest() {
    calc.dataFolder = folder.Slash();
    WireWindows(calc, mainWindow, windows, qtDialogs);
    WireShell(mainWindow, windows, shell);
    shell.SetEngineeringWindow({&engineering, [this] { ++engineering.opened; }});
  }
  template <typename T = QWidget>
  T* Main(const char* name) {
    return mainWindow.findChild<T*>(QLatin1String(name));
  }
  int FontColor(QWidget* w) { return w->property("veltoxFontColor").toInt(); }

  test::TempFolder folder;
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
  QtDialogs qtDialogs;
  MainWindow mainWindow{calc};
  HiddenWindows windows{calc};
  WindowShell shell{calc, mainWindow};
  FakeEngineering engineering;
};

TEST_F(WindowShellTest, MiniModeAndFullHeightsFollowRfp) {
  struct Case {
    int inputFieldGrowth;
    bool mini;
    int height;
  };
  for (const Case c :
       {Case{0, true, 118}, Case{0, false, 472}, Case{10, true, 128}, Case{10, false, 482}}) {
    calc.settings.inputFieldGrowth = c.inputFieldGrowth;
    calc.settings.showInputField = c.mini;
    mainWindow.ArrangeLayout();
    shell.ApplyAppearance();
    EXPECT_EQ(mainWindow.DesignHeight(), c.height) << c.inputFieldGrowth << c.mini;
    EXPECT_EQ(mainWindow.centralWidget()->height(), c.height - 53);
    // The status bar stays at the bottom and shows how to leave mini mode; what lies below the
    // input field is hidden there, not merely cut off.
    EXPECT_EQ(Main("SB1")->geometry().bottom(), c.height - 53 - 1);
    EXPECT_GE(Main("SB1")->y(), Main("Calc")->geometry().bottom() + 1);
    EXPECT_TRUE(Main("SB1")->isVisibleTo(&mainWindow));
    for (const char* name : {"Panel", "GB", "sbDC", "Bingf"})
      EXPECT_EQ(Main(name)->isVisibleTo(&mainWindow), !c.mini)
          << name << c.inputFieldGrowth << c.mini;
    EXPECT_EQ(Main<QAction>("Showpv")->isChecked(), c.mini);
  }
  EXPECT_EQ(Main("Panel")->y(), 58);
  EXPECT_EQ(Main("Calc")->height(), 35);
}

TEST_F(WindowShellTest, TheMiniModeCommandSwitchesBackAndForth) {
  shell.ApplyAppearance();
  Main<QAction>("Showpv")->trigger();
  EXPECT_TRUE(calc.settings.showInputField);
  EXPECT_EQ(mainWindow.DesignHeight(), 118);
  Main<QAction>("Showpv")->trigger();
  EXPECT_EQ(mainWindow.DesignHeight(), 472);
}

TEST_F(WindowShellTest, FlatButtonsReachIntoThePanels) {
  calc.settings.flatButtons = true;
  shell.ApplyAppearance();
  for (const char* name : {"b5", "sbravn", "sbmrc", "sbclear", "sbDC", "Bingf"})
    EXPECT_TRUE(Main<QPushButton>(name)->isFlat()) << name;
  EXPECT_TRUE(engineering.findChild<QPushButton*>(QStringLiteral("Inside"))->isFlat());
  calc.settings.flatButtons = false;
  shell.ApplyAppearance();
  EXPECT_FALSE(Main<QPushButton>("sbmrc")->isFlat());
}

TEST_F(WindowShellTest, TheSchemePaintsTheThreeButtonGroupsAndTheWindow) {
  ColorScheme& scheme = calc.settings.scheme;
  scheme.SetColorButtonType1(255);
  scheme.SetColorButtonType2(65280);
  scheme.SetColorButtonType3(16711935);
  scheme.SetColorMainWindow(0);
  shell.ApplyColors();
  for (const char* name : {"b1", "b9", "b00", "bNull1", "bdecl"})
    EXPECT_EQ(FontColor(Main(name)), 255) << name;
  for (const char* name : {"sbbk", "scce", "sbplus", "sbravn"})
    EXPECT_EQ(FontColor(Main(name)), 65280) << name;
  for (const char* name : {"sbprc", "sbpm", "sbsqr", "sbx2", "sbmrc", "sbclear"})
    EXPECT_EQ(FontColor(Main(name)), 16711935) << name;
  EXPECT_EQ(Main("b5")->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
  for (const char* name : {"sbDC", "Bingf", "Prop", "List"})
    EXPECT_FALSE(Main(name)->property("veltoxFontColor").isValid()) << name;
  EXPECT_EQ(mainWindow.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 0));
  EXPECT_EQ(mainWindow.property("veltoxBackColor").toInt(), 0);

  const auto ing = [this](const char* name) {
    return engineering.findChild<QWidget*>(QLatin1String(name))->property("veltoxFontColor");
  };
  EXPECT_EQ(ing("SpeedButton2").toInt(), 16711935);
  EXPECT_EQ(ing("SpeedButton28").toInt(), 255);
  EXPECT_EQ(ing("ConstDstv").toInt(), 0);
  EXPECT_FALSE(ing("Inside").isValid());  // not directly on the window

  // The button face resolves to the palette's button colour.
  scheme.SetColorMainWindow(kButtonFaceColor);
  shell.ApplyColors();
  EXPECT_EQ(mainWindow.centralWidget()->palette().color(QPalette::Window),
            QGuiApplication::palette().color(QPalette::Button));
}

TEST_F(WindowShellTest, StayOnTopFollowsTheSettingButNotForTheSettingsDialog) {
  calc.settings.staysOnTop = false;
  windows.sheetWindow().show();
  shell.ApplyAppearance();
  for (QWidget* w : std::initializer_list<QWidget*>{
           &windows.sheetWindow(), &windows.fractionWindow(), &windows.numberInWordsWindow(),
           &windows.editDialog(), &windows.aboutDialog(), &engineering})
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << w->objectName().data();
  EXPECT_TRUE(windows.sheetWindow().isVisible());  // still showing after the style changed
  EXPECT_TRUE(windows.settingsDialog().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(mainWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint));  // until next start
}

TEST_F(WindowShellTest, TheWindowsOpenAtStartAtTheirPlaces) {
  calc.settings.sheetLeft = 300;
  calc.settings.sheetTop = 40;
  calc.settings.engineeringLeft = 20;
  calc.settings.engineeringTop = 60;
  shell.OpenAtStart();
  EXPECT_TRUE(windows.sheetWindow().isVisible());
  EXPECT_EQ(windows.sheetWindow().pos(), QPoint(300, 40));
  EXPECT_EQ(engineering.opened, 1);

  windows.sheetWindow().hide();
  calc.settings.openSheetAtStart = false;
  calc.settings.openEngineeringAtStart = false;
  calc.settings.sheetLeft = 310;
  shell.OpenAtStart();
  EXPECT_FALSE(windows.sheetWindow().isVisible());
  EXPECT_EQ(windows.sheetWindow().pos(), QPoint(310, 40));  // kept for the close query
  EXPECT_EQ(engineering.opened, 1);
}

// Places on no screen (the largest a setting keeps) give way to the defaults beside the main
// window and at its left, which are remembered from then on.
TEST_F(WindowShellTest, WindowsRememberedOffEveryScreenOpenAtTheirDefaultPlaces) {
  mainWindow.move(100, 80);
  calc.settings.sheetLeft = 32000;
  calc.settings.sheetTop = 32000;
  calc.settings.engineeringLeft = -32000;
  calc.settings.engineeringTop = 100;
  shell.OpenAtStart();
  const QPoint besideMain(100 + mainWindow.centralWidget()->width(), 80);
  EXPECT_EQ(windows.sheetWindow().pos(), besideMain);
  EXPECT_EQ(engineering.pos(), QPoint(1, 80));
  EXPECT_EQ(QPoint(calc.settings.sheetLeft, calc.settings.sheetTop), besideMain);
  EXPECT_EQ(QPoint(calc.settings.engineeringLeft, calc.settings.engineeringTop), QPoint(1, 80));
}

// The colour chosen right after the font reaches the input field at once, and the settings
// with the next write.
TEST_F(WindowShellTest, TheInputFieldsColourIsChosenWithItsFont) {
  windows.settingsDialog().Open(0);
  fake.dialogs.fontAnswers.push_back(calc.settings.inputFieldFont);
  fake.dialogs.colorAnswers.push_back(255);
  windows.settingsDialog().findChild<QPushButton*>(QStringLiteral("IsmFont"))->click();
  EXPECT_EQ(Main<QLabel>("Calc")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  mainWindow.WriteSettings();
  EXPECT_EQ(fake.settings.values["Font/Color"], "255");
}

TEST_F(WindowShellTest, TheInactiveLookShowsTheClockAndGivesTheTextBack) {
  calc.entry.inputText = "42";
  shell.SetProgramActive(true);
  shell.MakeTranslucent();
  auto* field = Main<QLabel>("Calc");
  EXPECT_EQ(mainWindow.property("veltoxOpacity").toInt(), 178);
  EXPECT_EQ(field->text(), "10:30:00");
  EXPECT_TRUE(field->alignment().testFlag(Qt::AlignHCenter));
  EXPECT_TRUE(fake.clock.Running("TimerT"));
  mainWindow.KeyDown(0);  // any key wakes the window
  EXPECT_EQ(mainWindow.property("veltoxOpacity").toInt(), 255);
  EXPECT_EQ(field->text(), "42");
  EXPECT_TRUE(field->alignment().testFlag(Qt::AlignRight));
  EXPECT_FALSE(fake.clock.Running("TimerT"));
  EXPECT_FALSE(fake.clock.Running("Timer4"));
}

// The three timers on the clock port's time: no real time passes, so the steps are exact.
TEST_F(WindowShellTest, TheTimersTurnTheLookOnTheClocksTime) {
  auto* field = Main<QLabel>("Calc");
  const auto opacity = [this] { return mainWindow.property("veltoxOpacity").toInt(); };
  calc.entry.inputText = "42";
  shell.SetProgramActive(false);
  fake.clock.Advance(499);
  EXPECT_EQ(opacity(), 255);
  // Every half second the look follows which program is active.
  fake.clock.Advance(1);
  EXPECT_EQ(opacity(), 178);
  EXPECT_EQ(field->text(), "10:30:00");
  // The clock in the field goes on every second while it shows.
  fake.clock.longTime = "10:30:01";
  fake.clock.Advance(999);
  EXPECT_EQ(field->text(), "10:30:00");
  fake.clock.Advance(1);
  EXPECT_EQ(field->text(), "10:30:01");
  shell.SetProgramActive(true);
  EXPECT_EQ(opacity(), 255);
  EXPECT_EQ(field->text(), "42");
  EXPECT_FALSE(fake.clock.Running("TimerT"));
  fake.clock.Advance(5000);
  EXPECT_EQ(opacity(), 255);
}

// Without the automatic opacity only the one-shot timer acts: 2500 ms after the start the
// window turns translucent, once, without the clock.
TEST_F(WindowShellTest, TheOneShotTimerMakesTheWindowTranslucentOnceAfterTheStart) {
  calc.settings.autoOpacity = false;
  calc.entry.inputText = "42";
  mainWindow.Repaint();
  shell.SetProgramActive(true);
  fake.clock.Advance(2499);
  EXPECT_TRUE(fake.clock.Running("Timer4"));
  EXPECT_EQ(mainWindow.property("veltoxOpacity").toInt(), 255);
  fake.clock.Advance(1);
  EXPECT_FALSE(fake.clock.Running("Timer4"));
  EXPECT_EQ(mainWindow.property("veltoxOpacity").toInt(), 178);
  EXPECT_EQ(Main<QLabel>("Calc")->text(), "42");
  EXPECT_FALSE(fake.clock.Running("TimerT"));
}

TEST_F(WindowShellTest, ARestartThatFailsIsReported) {
  fake.shell.restartSucceeds = false;
  shell.RestartProgram();
  ASSERT_EQ(fake.dialogs.errors.size(), 1u);
  EXPECT_EQ(fake.dialogs.errors[0].code, "#005");
  EXPECT_EQ(fake.dialogs.errors[0].message.rfind(" Невозможно перезапустить программу. ", 0), 0u);
  fake.shell.restartSucceeds = true;
  shell.RestartProgram();
  EXPECT_EQ(fake.shell.restarts, 2);
  EXPECT_EQ(fake.dialogs.errors.size(), 1u);
}

TEST_F(WindowShellTest, TheMenuOpensTheSettingsDialogAtItsTabs) {
  struct Case {
    const char* item;
    int tab;
  };
  auto* tabs = windows.settingsDialog().findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  for (const Case c :
       {Case{"vvid", 0}, Case{"csxem", 1}, Case{"tcn", 2}, Case{"prc", 3}, Case{"nstr", 3}}) {
    Main<QAction>(c.item)->trigger();
    EXPECT_TRUE(windows.settingsDialog().isVisible()) << c.item;
    EXPECT_EQ(tabs->currentIndex(), c.tab) << c.item;
  }
  windows.settingsDialog().hide();
  shell.DeferredStartup();  // makes the notification-area menu
  ASSERT_NE(mainWindow.findChild<QAction*>(QStringLiteral("nstr1")), nullptr);
  mainWindow.findChild<QAction*>(QStringLiteral("nstr1"))->trigger();
  EXPECT_TRUE(windows.settingsDialog().isVisible());
  Main<QAction>("opg")->trigger();
  EXPECT_TRUE(windows.aboutDialog().isVisible());
  EXPECT_TRUE(windows.aboutDialog().isModal());
}

}  // namespace
}  // namespace veltox
