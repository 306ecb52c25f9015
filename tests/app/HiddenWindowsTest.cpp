// The wiring of the hidden windows to the main window: repaints after every change, the
// main window's requests and keys, the menu's short-cuts in the sheet window, and the error
// window's autosave button.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QtTest/QTest>
#include <filesystem>

#include "app/HiddenWindows.h"
#include "app/support/WindowFixture.h"
#include "app/support/WindowKeys.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::Get;

class HiddenWindowsTest : public ::testing::Test {
 protected:
  HiddenWindowsTest() {
    calc.dataFolder = folder.Slash();
    WireWindows(calc, mainWindow, windows, qtDialogs);
  }
  void Click(const char* name) {
    mainWindow.findChild<QAbstractButton*>(QLatin1String(name))->click();
  }
  // 2 + 3 = 5, 5 * 2 = 10, 10 - 1 = 9
  void ThreeRecords() {
    for (const char* name : {"b2", "sbplus", "b3", "sbumn", "b2", "sbminus", "b1", "sbravn"})
      Click(name);
  }
  QListWidget& List() {
    return *windows.sheetWindow().findChild<QListWidget*>(QStringLiteral("List"));
  }
  QString IngStatus() {
    return Get<QStatusBar>(windows.engineeringWindow(), "SB")->findChild<QLabel*>()->text();
  }
  void HideAll() {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  }
  QString expressionLine() { return mainWindow.findChild<QLabel*>(QStringLiteral("Tec"))->text(); }

  // The order of these members matters. The calculator is built from the ports and the message
  // table, and the windows from the calculator; destruction runs backwards, so the windows go
  // before the model they refer to.
  test::TempFolder folder;
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
  QtDialogs qtDialogs;
  MainWindow mainWindow{calc};
  HiddenWindows windows{calc};
};

// For tests that leave windows open. This destructor runs before the base class's members are
// destroyed, so the windows still exist when they are hidden.
class EngineeringWiringTest : public HiddenWindowsTest {
 protected:
  ~EngineeringWiringTest() override { HideAll(); }
};

TEST_F(HiddenWindowsTest, TheSheetWindowFollowsEveryChangeWhileHidden) {
  ThreeRecords();
  EXPECT_FALSE(windows.sheetWindow().isVisible());
  ASSERT_EQ(List().count(), 3);
  EXPECT_EQ(List().item(2)->text(), "10 - 1 = 9");
  EXPECT_EQ(List().currentRow(), 2);
  Click("List");
  EXPECT_TRUE(windows.sheetWindow().isVisible());
}

// The windows the start does not show are built when first asked for, and wired then.
TEST_F(HiddenWindowsTest, AWindowTheStartDoesNotShowIsBuiltOnFirstUse) {
  EXPECT_EQ(windows.aboutDialog.IfMade(), nullptr);
  EXPECT_EQ(windows.editDialog.IfMade(), nullptr);
  EXPECT_EQ(windows.settingsDialog.IfMade(), nullptr);
  EXPECT_EQ(windows.numberInWordsWindow.IfMade(), nullptr);
  EXPECT_EQ(windows.addConstantDialog.IfMade(), nullptr);
  EXPECT_EQ(windows.searchDialog.IfMade(), nullptr);
  ASSERT_EQ(windows.fractionWindow.IfMade(), nullptr);

  Click("sbDC");  // the fraction calculator
  FractionWindow* fractions = windows.fractionWindow.IfMade();
  ASSERT_NE(fractions, nullptr);
  EXPECT_TRUE(fractions->isVisible());
  EXPECT_EQ(&windows.fractionWindow(), fractions) << "built once";
  EXPECT_EQ(windows.numberInWordsWindow.IfMade(), nullptr) << "no other window built meanwhile";
  EXPECT_EQ(windows.searchDialog.IfMade(), nullptr);
  HideAll();
}

// Made on first use only; opening a sheet from it repaints the main window, and the clear of the
// main window (here its Esc) keeps the sheet in the archive first. The status bar's first
// panel tells of an archive that could not be written, for ten seconds.
TEST_F(HiddenWindowsTest, TheArchiveWindowIsMadeWhenFirstAskedFor) {
  EXPECT_EQ(windows.archiveWindow.IfMade(), nullptr);
  ThreeRecords();
  mainWindow.show();
  QApplication::setActiveWindow(&mainWindow);
  QTest::keyClick(&mainWindow, Qt::Key_Escape);
  EXPECT_EQ(calc.sheet.recordCount, 0);
  mainWindow.findChild<QAction*>(QStringLiteral("PrevSheets"))->trigger();
  ASSERT_NE(windows.archiveWindow.IfMade(), nullptr);
  EXPECT_TRUE(windows.archiveWindow().isVisible());
  Get<QAbstractButton>(windows.archiveWindow(), "ArchiveOpen")->click();
  EXPECT_EQ(expressionLine(), "10 - 1 = 9");
  EXPECT_EQ(List().count(), 3);
  HideAll();

  const auto firstPanel = [this] {
    return Get<QStatusBar>(mainWindow, "SB1")->findChild<QLabel*>()->text();
  };
  std::filesystem::remove_all(test::TempFolder::Fs(folder.File("Archive")));
  test::TempFolder::Write(folder.File("Archive"), "in the way");
  Click("scce");
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_EQ(firstPanel(), "Архив листов не записан");
  fake.clock.Advance(10000);
  EXPECT_EQ(firstPanel(), "F5 - мини режим");
}

TEST_F(HiddenWindowsTest, KeysOfTheMainWindowActOnTheSheetWindow) {
  ThreeRecords();
  List().setCurrentRow(0);
  mainWindow.KeyDown('D');
  EXPECT_EQ(calc.sheet.currentIndex, 1);
  EXPECT_EQ(expressionLine(), "2 + 3 = 5");
  // Keys the sheet window does not use go to the main window's key handler.
  windows.sheetWindow().KeyDown('5');
  EXPECT_EQ(calc.entry.inputText, "5");
}

TEST_F(HiddenWindowsTest, MenuShortcutsWorkInTheSheetWindowButEscDoesNotClear) {
  ThreeRecords();
  windows.sheetWindow().show();
  QApplication::setActiveWindow(&windows.sheetWindow());
  ASSERT_EQ(QApplication::activeWindow(), &windows.sheetWindow());
  QTest::keyClick(&windows.sheetWindow(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(calc.sheet.currentIndex, 2);
  EXPECT_EQ(expressionLine(), "5 * 2 = 10");
  QTest::keyClick(&windows.sheetWindow(), Qt::Key_Escape);
  EXPECT_EQ(calc.sheet.recordCount, 3);
}

TEST_F(HiddenWindowsTest, AfterAMenuClosesTheSheetWindowsKeysReachTheKeyTable) {
  using namespace test;
  ShowActive(mainWindow);
  OpenAndCloseMenu(*mainWindow.menuBar(), *mainWindow.findChild<QMenu*>(QStringLiteral("pravka")));
  ShowActive(windows.sheetWindow());
  Type(windows.sheetWindow(),
       {{Qt::Key_7, kPad}, {Qt::Key_Asterisk, kPad}, {Qt::Key_6, kPad}, {Qt::Key_Enter, kPad}});
  EXPECT_EQ(expressionLine(), "7 * 6 = 42");
  // Back in the main window, which the menu bar had the keys of.
  QApplication::setActiveWindow(&mainWindow);
  Type(mainWindow, {{Qt::Key_Escape, kNone},
                    {Qt::Key_1, kNone},
                    {Qt::Key_Plus, kPad},
                    {Qt::Key_1, kNone},
                    {Qt::Key_Return, kNone}});
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(expressionLine(), "1 + 1 = 2");
  EXPECT_EQ(calc.sheet.recordCount, 1);
}

TEST_F(HiddenWindowsTest, TheErrorWindowsButtonLoadsTheAutosaveAndRepaints) {
  ThreeRecords();
  ClearAll(calc);
  mainWindow.Repaint();
  ASSERT_TRUE(windows.errorWindow().LoadAutosaveRequested);
  windows.errorWindow().LoadAutosaveRequested();
  EXPECT_EQ(calc.sheet.recordCount, 3);
  EXPECT_EQ(expressionLine(), "10 - 1 = 9");
  EXPECT_EQ(List().count(), 3);
}

TEST_F(EngineeringWiringTest, BingfAndF9OpenTheEngineeringWindowAtItsPlace) {
  calc.settings.engineeringLeft = 15;
  calc.settings.engineeringTop = 25;
  EXPECT_TRUE(Get<QAbstractButton>(mainWindow, "Bingf")->isEnabled());
  Click("Bingf");
  EXPECT_TRUE(windows.engineeringWindow().isVisible());
  EXPECT_EQ(windows.engineeringWindow().pos(), QPoint(15, 25));
  windows.engineeringWindow().move(60, 70);
  windows.engineeringWindow().close();
  mainWindow.findChild<QAction*>(QStringLiteral("N2"))->trigger();
  EXPECT_TRUE(windows.engineeringWindow().isVisible());
  EXPECT_EQ(windows.engineeringWindow().pos(), QPoint(60, 70));
  // The main window's close query takes the position, shown or not.
  windows.engineeringWindow().move(90, 95);
  Q_EMIT mainWindow.Closing();
  EXPECT_EQ(calc.settings.engineeringLeft, 90);
  EXPECT_EQ(calc.settings.engineeringTop, 95);
}

TEST_F(EngineeringWiringTest, TheEngineeringWindowsKeysAndTheF) {
  // Shown while the sheet is empty, as at start-up: bringing the sheet window forward later
  // does not enter its list again, so no editor comes up.
  mainWindow.show();
  windows.engineeringWindow().show();
  windows.sheetWindow().show();
  windows.engineeringWindow().KeyDown('7');
  windows.engineeringWindow().KeyDown(107);  // numeric-pad +
  windows.engineeringWindow().KeyDown('2');
  windows.engineeringWindow().KeyDown(13);
  EXPECT_EQ(expressionLine(), "7 + 2 = 9");

  // F in the main window: the sheet window when it shows, else the engineering window.
  // Activation is handed over by the platform; a real X server takes a moment for it.
  const auto activates = [](auto press, QWidget* expected) {
    press();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == expected; }, 5000);
  };
  EXPECT_TRUE(activates([&] { mainWindow.KeyDown('F'); }, &windows.sheetWindow()));
  // From the sheet window: the engineering window; from there: the main window.
  EXPECT_TRUE(activates([&] { windows.sheetWindow().KeyDown('F'); }, &windows.engineeringWindow()));
  EXPECT_TRUE(activates([&] { windows.engineeringWindow().KeyDown('F'); }, &mainWindow));
  windows.sheetWindow().hide();
  EXPECT_TRUE(activates([&] { mainWindow.KeyDown('F'); }, &windows.engineeringWindow()));
}

TEST_F(EngineeringWiringTest, TheConstantsASheetFileBringsAreListedAtOnce) {
  calc.constants.PutAt(0, "g", "9,81", "");
  const std::string path = folder.File("with-constants.cld");
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, false));
  calc.constants.Clear();
  windows.engineeringWindow().Repaint();
  auto* consts = Get<QListWidget>(windows.engineeringWindow(), "ConstList");
  ASSERT_EQ(consts->count(), 0);
  fake.dialogs.QueueFile(path);
  mainWindow.findChild<QAction*>(QStringLiteral("Load"))->trigger();
  ASSERT_EQ(consts->count(), 1);
  EXPECT_EQ(consts->item(0)->text(), "g = 9,81   // ");
}

TEST_F(EngineeringWiringTest, TheEditDialogsEngineeringActions) {
  ThreeRecords();
  List().setCurrentRow(1);
  mainWindow.KeyDown('X');
  ASSERT_TRUE(windows.editDialog().isVisible());
  calc.settings.openEngineeringAtStart = false;
  auto* ingD = Get<QAbstractButton>(windows.editDialog(), "IngD");
  ASSERT_TRUE(ingD->isEnabled());
  ingD->click();
  EXPECT_TRUE(windows.engineeringWindow().isVisible());
  EXPECT_EQ(IngStatus(), "Выбирите действие ...");
  Get<QAbstractButton>(windows.engineeringWindow(), "SpeedButton13")->click();  // x^3
  EXPECT_EQ(Get<QLineEdit>(windows.editDialog(), "Tdstv")->text(), "x^3");
  EXPECT_FALSE(windows.engineeringWindow().isVisible());
  EXPECT_EQ(IngStatus(), "");
  EXPECT_EQ(calc.sheet.recordCount, 3);
  EXPECT_EQ(expressionLine(), "10 - 1 = 9");
}

TEST_F(EngineeringWiringTest, AConstantAddedFoundAndInsertedThroughTheWindows) {
  windows.engineeringWindow().ShowEngineeringWindow();
  Get<QAbstractButton>(windows.engineeringWindow(), "SpeedButton39")->click();
  ASSERT_TRUE(windows.addConstantDialog().isVisible());
  Get<QLineEdit>(windows.addConstantDialog(), "NameConst")->setText("k");
  Get<QLineEdit>(windows.addConstantDialog(), "ZnachConst")->setText("2");
  Get<QAbstractButton>(windows.addConstantDialog(), "SpeedButton2")->click();
  auto* consts = Get<QListWidget>(windows.engineeringWindow(), "ConstList");
  ASSERT_EQ(consts->count(), 1);
  EXPECT_EQ(consts->item(0)->text(), "k = 2   // 21.12.2026 || 10:30:00");

  Get<QAbstractButton>(windows.engineeringWindow(), "Findconst")->click();
  ASSERT_TRUE(windows.searchDialog().isVisible());
  Get<QLineEdit>(windows.searchDialog(), "FindEdit")->setText("K");
  Get<QAbstractButton>(windows.searchDialog(), "FindButton")->click();
  auto* found = Get<QListWidget>(windows.searchDialog(), "ConstList");
  ASSERT_EQ(found->count(), 1);
  found->setCurrentRow(0);
  Click("b5");
  Click("sbumn");
  Get<QAbstractButton>(windows.searchDialog(), "VstButton")->click();
  EXPECT_EQ(mainWindow.findChild<QLabel*>(QStringLiteral("Calc"))->text(), "k");
  Click("sbravn");
  EXPECT_EQ(expressionLine(), "5 * k = 10");

  // Edited from the search: the sheet that names it is recomputed.
  Get<QAbstractButton>(windows.searchDialog(), "IsmButton")->click();
  Get<QLineEdit>(windows.addConstantDialog(), "ZnachConst")->setText("3");
  Get<QAbstractButton>(windows.addConstantDialog(), "SpeedButton2")->click();
  EXPECT_EQ(List().item(0)->text(), "5 * k = 15");
  EXPECT_EQ(consts->item(0)->text(), "k = 3   // 21.12.2026 || 10:30:00");
  Get<QAbstractButton>(windows.addConstantDialog(), "SpeedButton1")->click();
  EXPECT_EQ(found->item(0)->text(), "k = 3   // 21.12.2026 || 10:30:00");
}

}  // namespace
}  // namespace veltox
