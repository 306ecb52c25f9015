// The wiring of the hidden windows to the main window: repaints after every change, the
// main window's requests and keys, the menu's short-cuts in the sheet window, and the error
// window's autosave button.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QtTest/QTest>

#include "app/HiddenWindows.h"
#include "app/support/WindowKeys.h"
#include "sheet/SheetFiles.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

class HiddenWindowsTest : public ::testing::Test {
 protected:
  HiddenWindowsTest() {
    calc.dataFolder = folder.Slash();
    WireWindows(calc, calcForm, windows, qtDialogs);
  }
  void Click(const char* name) {
    calcForm.findChild<QAbstractButton*>(QLatin1String(name))->click();
  }
  // 2 + 3 = 5, 5 * 2 = 10, 10 - 1 = 9
  void ThreeRecords() {
    for (const char* name : {"b2", "sbplus", "b3", "sbumn", "b2", "sbminus", "b1", "sbravn"})
      Click(name);
  }
  QListWidget& List() { return *windows.lForm.findChild<QListWidget*>(QStringLiteral("List")); }
  QString Tec() { return calcForm.findChild<QLabel*>(QStringLiteral("Tec"))->text(); }

  test::TempFolder folder;
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
  QtDialogs qtDialogs;
  TCalcForm calcForm{calc};
  HiddenWindows windows{calc};
};

TEST_F(HiddenWindowsTest, TheSheetWindowFollowsEveryChangeWhileHidden) {
  ThreeRecords();
  EXPECT_FALSE(windows.lForm.isVisible());
  ASSERT_EQ(List().count(), 3);
  EXPECT_EQ(List().item(2)->text(), "10 - 1 = 9");
  EXPECT_EQ(List().currentRow(), 2);
  Click("List");
  EXPECT_TRUE(windows.lForm.isVisible());
}

TEST_F(HiddenWindowsTest, KeysOfTheMainWindowActOnTheSheetWindow) {
  ThreeRecords();
  List().setCurrentRow(0);
  calcForm.KeyDown('D');
  EXPECT_EQ(calc.sheet.currentIndex, 1);
  EXPECT_EQ(Tec(), "2 + 3 = 5");
  // Keys the sheet window does not use go to the main window's key handler.
  windows.lForm.FormKeyDown('5');
  EXPECT_EQ(calc.entry.calcText, "5");
}

TEST_F(HiddenWindowsTest, MenuShortcutsWorkInTheSheetWindowButEscDoesNotClear) {
  ThreeRecords();
  windows.lForm.show();
  QApplication::setActiveWindow(&windows.lForm);
  ASSERT_EQ(QApplication::activeWindow(), &windows.lForm);
  QTest::keyClick(&windows.lForm, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(calc.sheet.currentIndex, 2);
  EXPECT_EQ(Tec(), "5 * 2 = 10");
  QTest::keyClick(&windows.lForm, Qt::Key_Escape);
  EXPECT_EQ(calc.sheet.recordCount, 3);
}

TEST_F(HiddenWindowsTest, AfterAMenuClosesTheSheetWindowsKeysReachTheKeyTable) {
  using namespace test;
  ShowActive(calcForm);
  OpenAndCloseMenu(*calcForm.menuBar(), *calcForm.findChild<QMenu*>(QStringLiteral("pravka")));
  ShowActive(windows.lForm);
  Type(windows.lForm,
       {{Qt::Key_7, kPad}, {Qt::Key_Asterisk, kPad}, {Qt::Key_6, kPad}, {Qt::Key_Enter, kPad}});
  EXPECT_EQ(Tec(), "7 * 6 = 42");
  // Back in the main window, which the menu bar had the keys of.
  QApplication::setActiveWindow(&calcForm);
  Type(calcForm, {{Qt::Key_Escape, kNone},
                  {Qt::Key_1, kNone},
                  {Qt::Key_Plus, kPad},
                  {Qt::Key_1, kNone},
                  {Qt::Key_Return, kNone}});
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Tec(), "1 + 1 = 2");
  EXPECT_EQ(calc.sheet.recordCount, 1);
}

TEST_F(HiddenWindowsTest, TheErrorWindowsButtonLoadsTheAutosaveAndRepaints) {
  ThreeRecords();
  calc.scce1Click();
  calcForm.Repaint();
  ASSERT_TRUE(windows.errForm.LoadAutosaveRequested);
  windows.errForm.LoadAutosaveRequested();
  EXPECT_EQ(calc.sheet.recordCount, 3);
  EXPECT_EQ(Tec(), "10 - 1 = 9");
  EXPECT_EQ(List().count(), 3);
}

}  // namespace
}  // namespace veltox
