// The wiring of the hidden windows to the main window: repaints after every change, the
// main window's requests and keys, the menu's short-cuts in the sheet window, and the error
// window's autosave button.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QtTest/QTest>

#include "app/HiddenWindows.h"
#include "app/support/WindowKeys.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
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
  template <typename T>
  T* In(QWidget& window, const char* name) {
    auto* w = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString IngStatus() {
    return In<QStatusBar>(windows.ingForm, "SB")->findChild<QLabel*>()->text();
  }
  void HideAll() {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  }
  QString Tec() { return calcForm.findChild<QLabel*>(QStringLiteral("Tec"))->text(); }

  test::TempFolder folder;
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
  QtDialogs qtDialogs;
  MainWindow calcForm{calc};
  HiddenWindows windows{calc};
};

class EngineeringWiringTest : public HiddenWindowsTest {
 protected:
  ~EngineeringWiringTest() override { HideAll(); }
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
  scce1Click(calc);
  calcForm.Repaint();
  ASSERT_TRUE(windows.errForm.LoadAutosaveRequested);
  windows.errForm.LoadAutosaveRequested();
  EXPECT_EQ(calc.sheet.recordCount, 3);
  EXPECT_EQ(Tec(), "10 - 1 = 9");
  EXPECT_EQ(List().count(), 3);
}

TEST_F(EngineeringWiringTest, BingfAndF9OpenTheEngineeringWindowAtItsPlace) {
  calc.settings.ingLeft = 15;
  calc.settings.ingTop = 25;
  EXPECT_TRUE(In<QAbstractButton>(calcForm, "Bingf")->isEnabled());
  Click("Bingf");
  EXPECT_TRUE(windows.ingForm.isVisible());
  EXPECT_EQ(windows.ingForm.pos(), QPoint(15, 25));
  windows.ingForm.move(60, 70);
  windows.ingForm.close();
  calcForm.findChild<QAction*>(QStringLiteral("N2"))->trigger();
  EXPECT_TRUE(windows.ingForm.isVisible());
  EXPECT_EQ(windows.ingForm.pos(), QPoint(60, 70));
  // The main window's close query takes the position, shown or not.
  windows.ingForm.move(90, 95);
  Q_EMIT calcForm.Closing();
  EXPECT_EQ(calc.settings.ingLeft, 90);
  EXPECT_EQ(calc.settings.ingTop, 95);
}

TEST_F(EngineeringWiringTest, TheEngineeringWindowsKeysAndTheF) {
  // Shown while the sheet is empty, as at start-up: bringing the sheet window forward later
  // does not enter its list again, so no editor comes up.
  calcForm.show();
  windows.ingForm.show();
  windows.lForm.show();
  windows.ingForm.FormKeyDown('7');
  windows.ingForm.FormKeyDown(107);  // numeric-pad +
  windows.ingForm.FormKeyDown('2');
  windows.ingForm.FormKeyDown(13);
  EXPECT_EQ(Tec(), "7 + 2 = 9");

  // F in the main window: the sheet window when it shows, else the engineering window.
  // Activation is handed over by the platform; a real X server takes a moment for it.
  const auto activates = [](auto press, QWidget* expected) {
    press();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == expected; }, 5000);
  };
  EXPECT_TRUE(activates([&] { calcForm.KeyDown('F'); }, &windows.lForm));
  // From the sheet window: the engineering window; from there: the main window.
  EXPECT_TRUE(activates([&] { windows.lForm.FormKeyDown('F'); }, &windows.ingForm));
  EXPECT_TRUE(activates([&] { windows.ingForm.FormKeyDown('F'); }, &calcForm));
  windows.lForm.hide();
  EXPECT_TRUE(activates([&] { calcForm.KeyDown('F'); }, &windows.ingForm));
}

TEST_F(EngineeringWiringTest, TheConstantsASheetFileBringsAreListedAtOnce) {
  calc.constants.PutAt(0, "g", "9,81", "");
  const std::string path = folder.File("with-constants.cld");
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, false));
  calc.constants.Clear();
  windows.ingForm.Repaint();
  auto* consts = In<QListWidget>(windows.ingForm, "ConstList");
  ASSERT_EQ(consts->count(), 0);
  fake.dialogs.QueueFile(path);
  calcForm.findChild<QAction*>(QStringLiteral("Load"))->trigger();
  ASSERT_EQ(consts->count(), 1);
  EXPECT_EQ(consts->item(0)->text(), "g = 9,81   // ");
}

TEST_F(EngineeringWiringTest, TheEditDialogsEngineeringActions) {
  ThreeRecords();
  List().setCurrentRow(1);
  calcForm.KeyDown('X');
  ASSERT_TRUE(windows.redForm.isVisible());
  calc.settings.ingf = false;
  auto* ingD = In<QAbstractButton>(windows.redForm, "IngD");
  ASSERT_TRUE(ingD->isEnabled());
  ingD->click();
  EXPECT_TRUE(windows.ingForm.isVisible());
  EXPECT_EQ(IngStatus(), "Выбирите действие ...");
  In<QAbstractButton>(windows.ingForm, "SpeedButton13")->click();  // x^3
  EXPECT_EQ(In<QLineEdit>(windows.redForm, "Tdstv")->text(), "x^3");
  EXPECT_FALSE(windows.ingForm.isVisible());
  EXPECT_EQ(IngStatus(), "");
  EXPECT_EQ(calc.sheet.recordCount, 3);
  EXPECT_EQ(Tec(), "10 - 1 = 9");
}

TEST_F(EngineeringWiringTest, AConstantAddedFoundAndInsertedThroughTheWindows) {
  windows.ingForm.ShowEngineeringWindow();
  In<QAbstractButton>(windows.ingForm, "SpeedButton39")->click();
  ASSERT_TRUE(windows.addConstForm.isVisible());
  In<QLineEdit>(windows.addConstForm, "NameConst")->setText("k");
  In<QLineEdit>(windows.addConstForm, "ZnachConst")->setText("2");
  In<QAbstractButton>(windows.addConstForm, "SpeedButton2")->click();
  auto* consts = In<QListWidget>(windows.ingForm, "ConstList");
  ASSERT_EQ(consts->count(), 1);
  EXPECT_EQ(consts->item(0)->text(), "k = 2   // 21.12.2026 || 10:30:00");

  In<QAbstractButton>(windows.ingForm, "Findconst")->click();
  ASSERT_TRUE(windows.findForm2.isVisible());
  In<QLineEdit>(windows.findForm2, "FindEdit")->setText("K");
  In<QAbstractButton>(windows.findForm2, "FindButton")->click();
  auto* found = In<QListWidget>(windows.findForm2, "ConstList");
  ASSERT_EQ(found->count(), 1);
  found->setCurrentRow(0);
  Click("b5");
  Click("sbumn");
  In<QAbstractButton>(windows.findForm2, "VstButton")->click();
  EXPECT_EQ(calcForm.findChild<QLabel*>(QStringLiteral("Calc"))->text(), "k");
  Click("sbravn");
  EXPECT_EQ(Tec(), "5 * k = 10");

  // Edited from the search: the sheet that names it is recomputed.
  In<QAbstractButton>(windows.findForm2, "IsmButton")->click();
  In<QLineEdit>(windows.addConstForm, "ZnachConst")->setText("3");
  In<QAbstractButton>(windows.addConstForm, "SpeedButton2")->click();
  EXPECT_EQ(List().item(0)->text(), "5 * k = 15");
  EXPECT_EQ(consts->item(0)->text(), "k = 3   // 21.12.2026 || 10:30:00");
  In<QAbstractButton>(windows.addConstForm, "SpeedButton1")->click();
  EXPECT_EQ(found->item(0)->text(), "k = 3   // 21.12.2026 || 10:30:00");
}

}  // namespace
}  // namespace veltox
