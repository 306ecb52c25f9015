// The sheet window: its controls, the list rebuilt from the records only when the sheet
// changed, the handlers acting on the selected line, and the keys it keeps or passes on.

#include <gtest/gtest.h>
#include <qpa/qplatformbackingstore.h>

#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/support/WindowFixture.h"
#include "app/support/WindowKeys.h"
#include "operations/ActionSheet.h"
#include "operations/EvaluationStep.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/PressKeys.h"
#include "support/TempFolder.h"
#include "windows/EditDialog.h"
#include "windows/SheetWindow.h"

namespace veltox {
namespace {

class SheetWindowTest : public ::testing::Test {
 protected:
  SheetWindowTest() : calc(fake.ports(), messages), editor(calc), form(calc, editor) {
    QObject::connect(&form, &SheetWindow::KeyForMain, [this](int vk) { forwarded.push_back(vk); });
    QObject::connect(&form, &SheetWindow::BringToFrontRequested, [this] { ++toFront; });
    QObject::connect(&form, &SheetWindow::MainWindowRequested, [this] { ++toMain; });
    QObject::connect(&form, &SheetWindow::Changed, [this] { ++changed; });
  }

  // 2 + 3 = 5, 5 * 2 = 10, 10 - 1 = 9, as the keypad leaves it.
  void MakeThreeRecords() {
    test::MakeThreeRecords(calc);
    form.Repaint();
  }
  QListWidget* List() { return form.findChild<QListWidget*>(QStringLiteral("List")); }
  QToolButton* Button(const char* name) { return test::Get<QToolButton>(form, name); }
  std::vector<std::string> Lines() { return test::LinesOf(*List()); }
  void KeyIntoList(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    QApplication::sendEvent(List(), &press);
  }

  test::FakePorts fake;
  MessageTable messages;
  Calculator calc;
  EditDialog editor;
  SheetWindow form;
  std::vector<int> forwarded;
  int toFront = 0;
  int toMain = 0;
  int changed = 0;
};

TEST_F(SheetWindowTest, ControlsCarryTheirHints) {
  using Control = test::ControlHint;
  const Control controls[] = {
      {"Return",
       "ВЕРНУТЬСЯ К вычислению выбраннного выражения на калькуляторе, горячая клавиша D(В)"},
      {"Ismenit", "ИЗМЕНИТЬ выбранное выражение, горячая клавиша X(Ч) "},
      {"Ydalit", "УДАЛИТЬ выбранное выражение"},
      {"SpeedButton3", "ЗАКРЫТЬ данное окно"},
  };
  for (const Control& c : controls) {
    EXPECT_EQ(Button(c.name)->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    EXPECT_EQ(Button(c.name)->focusPolicy(), Qt::NoFocus) << c.name;
    EXPECT_TRUE(Button(c.name)->autoRaise()) << c.name;  // framed only under the mouse
  }
  for (const char* name : {"Return", "Ismenit", "Ydalit"}) {
    // The picture comes from the program's resources, above the caption.
    EXPECT_FALSE(Button(name)->icon().pixmap(QSize(16, 16)).isNull()) << name;
    EXPECT_EQ(Button(name)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << name;
  }
  EXPECT_TRUE(Button("SpeedButton3")->icon().isNull());
  EXPECT_TRUE(Button("SpeedButton3")->font().bold());
  EXPECT_EQ(form.objectName(), "LForm");
  EXPECT_EQ(form.windowTitle(), "Лист действий");
  EXPECT_EQ(form.size(), QSize(274, 372));
  EXPECT_NEAR(form.windowOpacity(), 240.0 / 255.0, 0.01);
  EXPECT_EQ(List()->font().pixelSize(), 12);
  EXPECT_EQ(List()->palette().color(QPalette::Base), List()->palette().color(QPalette::Button));
  EXPECT_EQ(List()->count(), 0);
  EXPECT_TRUE(List()->selectedItems().isEmpty());
}

TEST_F(SheetWindowTest, RepaintRebuildsOnlyWhenTheSheetChanged) {
  MakeThreeRecords();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"2 + 3 = 5", "5 * 2 = 10", "10 - 1 = 9"}));
  EXPECT_EQ(List()->currentRow(), 2);

  // The user's selection stands through repaints that find nothing new.
  List()->setCurrentRow(0);
  form.Repaint();
  EXPECT_EQ(List()->currentRow(), 0);

  // Lines are kept and changed in place; the selection follows the current record.
  QListWidgetItem* first = List()->item(0);
  PressOperator(calc, Operator::Multiply);
  TypeDigit(calc, 4);
  Equals(calc);
  form.Repaint();
  EXPECT_EQ(List()->item(0), first);
  EXPECT_EQ(Lines().back(), "9 * 4 = 36");
  EXPECT_EQ(List()->currentRow(), 3);

  ClearAll(calc);
  form.Repaint();
  EXPECT_EQ(List()->count(), 0);
  EXPECT_TRUE(List()->selectedItems().isEmpty());
}

// In a long sheet a step changes a record or two: only their lines are set anew.
TEST_F(SheetWindowTest, AChangeSetsOnlyTheLinesOfTheRecordsItChanged) {
  constexpr int kRecords = 300;
  SheetTable& sheet = calc.sheet;
  for (int n = 1; n <= kRecords; ++n)
    sheet.records[n] = {std::to_string(n), "1", std::to_string(n + 1), "+"};
  sheet.recordCount = sheet.currentIndex = kRecords;
  calc.RefreshSheetWindow();
  form.Repaint();
  ASSERT_EQ(List()->count(), kRecords);
  std::vector<int> setRows;
  QObject::connect(List()->model(), &QAbstractItemModel::dataChanged,
                   [&setRows](const QModelIndex& from, const QModelIndex& to) {
                     for (int row = from.row(); row <= to.row(); ++row) setRows.push_back(row);
                   });

  sheet.records[150].result = "0";
  sheet.records[kRecords + 1] = {"301", "1", "302", "+"};
  sheet.recordCount = sheet.currentIndex = kRecords + 1;
  calc.RefreshSheetWindow();
  form.Repaint();
  EXPECT_EQ(setRows, std::vector<int>{149});
  ASSERT_EQ(List()->count(), kRecords + 1);
  EXPECT_EQ(List()->item(149)->text(), "150 + 1 = 0");
  EXPECT_EQ(List()->item(kRecords)->text(), "301 + 1 = 302");
  EXPECT_EQ(List()->currentRow(), kRecords);

  // A sheet of other records in their place, shorter: every line follows.
  setRows.clear();
  for (int n = 1; n <= 10; ++n) sheet.records[n] = {"7", "2", std::to_string(n), "-"};
  sheet.recordCount = 10;
  sheet.currentIndex = 4;
  calc.RefreshSheetWindow();
  form.Repaint();
  EXPECT_EQ(setRows.size(), 10U);
  ASSERT_EQ(List()->count(), 10);
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(List()->item(n - 1)->text().toStdString(), RecordLine(sheet, n));
  EXPECT_EQ(List()->currentRow(), 3);
}

// The list's lines are copies of lines drawn once; they look as lines drawn in place.
class PlainLines : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 14};
  }
};

// A plain list with the sheet list's lines, font, colours and size.
void CopyLines(QListWidget& from, QListWidget& plain) {
  plain.setFont(from.font());
  plain.setPalette(from.palette());
  plain.setUniformItemSizes(true);
  plain.setItemDelegate(new PlainLines(&plain));
  plain.resize(from.size());
  for (int row = 0; row < from.count(); ++row) plain.addItem(from.item(row)->text());
}

QImage Look(QListWidget& list) {
  list.doItemsLayout();  // hidden, the list lays its lines out only when asked
  return list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(SheetWindowTest, TheLinesLookAsLinesDrawnInPlace) {
  MakeThreeRecords();
  QListWidget plain;
  CopyLines(*List(), plain);
  for (const int current : {2, 0, -1}) {
    SCOPED_TRACE(current);
    List()->setCurrentRow(current);
    plain.setCurrentRow(current);
    const QImage expected = Look(plain);
    QImage blank(expected.size(), expected.format());
    blank.fill(expected.pixel(0, 0));
    ASSERT_NE(expected, blank) << "the lines are drawn";
    EXPECT_EQ(Look(*List()), expected) << "drawn";
    EXPECT_EQ(Look(*List()), expected) << "copied";
  }
}

// The selected line is drawn unselected too once the list is idle, for the record added next;
// that copy looks as the line drawn in place.
TEST_F(SheetWindowTest, TheLineTheSelectionLeavesLooksAsDrawnInPlace) {
  MakeThreeRecords();
  QListWidget plain;
  CopyLines(*List(), plain);
  for (const int selected : {2, 1}) {
    SCOPED_TRACE(selected);
    List()->setCurrentRow(selected);
    Look(*List());     // the selected line drawn
    QTest::qWait(80);  // idle: drawn unselected as well
    List()->setCurrentRow(0);
    plain.setCurrentRow(0);
    EXPECT_EQ(Look(*List()), Look(plain));
  }
}

// What the shown list has on screen, as its window's painting left it, against a fresh drawing
// of the list as it stands: a step that scrolls it leaves no line where it was.
TEST_F(SheetWindowTest, TheListOnScreenFollowsEveryStepOfALongSheet) {
  test::PressKeys(calc, "1");
  for (int k = 0; k < 60; ++k) test::PressKeys(calc, "+ " + std::to_string(k % 9 + 1) + " =");
  form.Repaint();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QListWidget& list = *List();
  const auto onScreen = [&] {
    const QImage window = form.backingStore()->handle()->toImage();
    const QRect area(list.viewport()->mapTo(&form, QPoint(0, 0)), list.viewport()->size());
    return window.copy(area).convertToFormat(QImage::Format_RGB32);
  };
  const auto drawnNow = [&] {
    return list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  struct Step {
    const char* what;
    std::function<void()> run;
    bool lastLineShown;
  };
  const std::vector<Step> steps = {
      {"a record added", [&] { test::PressKeys(calc, "+ 5 ="); }, true},
      {"three more", [&] { test::PressKeys(calc, "+ 1 = + 2 = + 3 ="); }, true},
      {"the last record deleted", [&] { DeleteRecord(calc, calc.sheet.recordCount - 1); }, true},
      {"undone twice", [&] { test::PressKeys(calc, "U U"); }, false},
      {"redone", [&] { test::PressKeys(calc, "R"); }, false},
      {"a record in the middle edited",
       [&] {
         const ExpressionRecord r = calc.sheet.records[30];
         RecomputeChain(calc, r.number1, r.action, true, 30, "4");
       },
       false},
      {"the first line selected", [&] { list.setCurrentRow(0); }, false},
      {"a record added after scrolling up", [&] { test::PressKeys(calc, "+ 7 ="); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    form.Repaint();
    // The list lays itself out on a timer, then paints; a stale line never goes.
    for (int wait = 0; wait < 50 && onScreen() != drawnNow(); ++wait) QTest::qWait(10);
    EXPECT_EQ(onScreen(), drawnNow());
    ASSERT_EQ(list.count(), calc.sheet.recordCount);
    for (int n = 1; n <= calc.sheet.recordCount; ++n)
      ASSERT_EQ(list.item(n - 1)->text().toStdString(), RecordLine(calc.sheet, n));
    if (step.lastLineShown) {
      EXPECT_EQ(list.currentRow(), calc.sheet.recordCount - 1);
      EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
    }
  }
}

TEST_F(SheetWindowTest, HandlersActOnTheSelectedLine) {
  MakeThreeRecords();
  List()->setCurrentRow(0);
  Button("Return")->click();
  EXPECT_EQ(calc.sheet.currentIndex, 1);
  EXPECT_EQ(calc.entry.expressionText, "2 + 3 = 5");
  EXPECT_EQ(toMain, 1);
  EXPECT_EQ(changed, 1);

  List()->setCurrentRow(1);
  Button("Ydalit")->click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"2 + 3 = 5", "5 - 1 = 4"}));
  EXPECT_EQ(List()->currentRow(), 1);

  List()->clearSelection();
  Button("Return")->click();
  Button("Ydalit")->click();
  Button("Ismenit")->click();
  EXPECT_EQ(calc.sheet.recordCount, 2);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(toMain, 1);
  EXPECT_TRUE(fake.dialogs.NothingShown());
}

TEST_F(SheetWindowTest, EditOpensTheDialogWithNumberOneTypedOnlyInRecordOne) {
  MakeThreeRecords();
  auto* number1Field = editor.findChild<QLineEdit*>(QStringLiteral("Hislo1"));
  List()->setCurrentRow(1);
  form.EditSelectedClick();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.Record(), 2);
  EXPECT_EQ(number1Field->text(), "5");
  EXPECT_TRUE(number1Field->isReadOnly());
  EXPECT_FALSE(number1Field->toolTip().isEmpty());
  EXPECT_NE(number1Field->palette().color(QPalette::Base), QColor(Qt::white));

  List()->setCurrentRow(0);
  form.EditSelectedClick();
  EXPECT_EQ(editor.Record(), 1);
  EXPECT_FALSE(number1Field->isReadOnly());
  EXPECT_TRUE(number1Field->toolTip().isEmpty());
  EXPECT_EQ(number1Field->palette().color(QPalette::Base), QColor(Qt::white));
  editor.hide();
}

// The window leaves the autosave to the model's opening of the record.
TEST_F(SheetWindowTest, EditWritesTheAutosaveBeforeTheDialogOpens) {
  test::TempFolder folder;
  calc.dataFolder = folder.Slash();
  MakeThreeRecords();
  std::filesystem::remove(test::TempFolder::Fs(folder.File(kAutosaveFile)));
  List()->setCurrentRow(1);
  Button("Ismenit")->click();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(std::filesystem::exists(test::TempFolder::Fs(folder.File(kAutosaveFile))));
  editor.hide();
}

TEST_F(SheetWindowTest, KeysDFXActHereAndTheRestGoToTheMainWindow) {
  MakeThreeRecords();
  List()->setCurrentRow(0);
  form.KeyDown('D');
  EXPECT_EQ(calc.sheet.currentIndex, 1);
  form.KeyDown('F');
  EXPECT_EQ(toFront, 1);
  form.KeyDown('X');
  EXPECT_TRUE(editor.isVisible());
  editor.hide();
  form.KeyDown('7');
  form.KeyDown(13);
  EXPECT_EQ(forwarded, (std::vector<int>{'7', 13}));
}

TEST_F(SheetWindowTest, TheListPassesKeysOnButStillMovesItsSelection) {
  MakeThreeRecords();
  List()->setCurrentRow(0);
  KeyIntoList(Qt::Key_5);
  KeyIntoList(Qt::Key_C);  // no typing search: the selection stays
  EXPECT_EQ(List()->currentRow(), 0);
  KeyIntoList(Qt::Key_Down);
  EXPECT_EQ(List()->currentRow(), 1);
  KeyIntoList(Qt::Key_C, Qt::ControlModifier);  // a short-cut, not the memory key C
  EXPECT_EQ(forwarded, (std::vector<int>{'5', 'C', 40}));
  KeyIntoList(Qt::Key_D);
  EXPECT_EQ(calc.sheet.currentIndex, 2);
}

TEST_F(SheetWindowTest, ClosingStoresThePositionAndListClickShowsTheWindow) {
  MakeThreeRecords();
  form.ListClick();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(List()->currentRow(), 2);
  form.move(120, 80);
  Button("SpeedButton3")->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(calc.settings.sheetLeft, form.x());
  EXPECT_EQ(calc.settings.sheetTop, form.y());
  // Escape is one of the main window's keys, not a way to close.
  form.ListClick();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&form, &escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(forwarded, (std::vector<int>{27}));
  form.hide();
}

// Entering the list opens the editor on the selected line; the window coming back to the
// front after another one was active is no entry.
TEST_F(SheetWindowTest, EnteringTheListEditsTheSelectedLine) {
  MakeThreeRecords();
  List()->setCurrentRow(1);
  form.show();
  form.activateWindow();  // the editor then takes the activation
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor.isVisible(); }, 5000));
  EXPECT_EQ(editor.Record(), 2);
  editor.hide();

  QWidget other;
  test::ShowActive(other);
  test::ShowActive(form);
  ASSERT_TRUE(List()->hasFocus());
  QCoreApplication::processEvents();
  EXPECT_FALSE(editor.isVisible());

  // From another control of the window the focus enters the list again.
  auto* field = new QLineEdit(&form);
  field->show();
  field->setFocus();
  ASSERT_TRUE(field->hasFocus());
  List()->setCurrentRow(0);
  List()->setFocus();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.Record(), 1);
  editor.hide();
  form.hide();
}

// At start-up the window opens on an empty sheet; the window system may give it the focus only
// after a sheet file was opened, and that is no reason to edit its record.
TEST_F(SheetWindowTest, ShownWithNothingSelectedTheListEntersWithoutEditing) {
  form.setAttribute(Qt::WA_ShowWithoutActivating);  // the focus comes later
  form.show();
  ASSERT_FALSE(List()->hasFocus());
  MakeThreeRecords();
  ASSERT_EQ(List()->currentRow(), 2);
  test::ShowActive(form);
  ASSERT_TRUE(List()->hasFocus());
  QCoreApplication::processEvents();
  EXPECT_FALSE(editor.isVisible());
  EXPECT_TRUE(fake.dialogs.NothingShown());
  form.hide();
}

// The program ends with the sheet window open: destroying it hides it, and the focus leaves
// it while the window is no longer a SheetWindow. Its focus handler must be gone by then (the
// sanitizer build reports the late call).
TEST(SheetWindowLifetimeTest, DestroyingTheShownWindowRunsNoneOfItsHandlers) {
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc(fake.ports(), messages);
  EditDialog editor(calc);
  auto form = std::make_unique<SheetWindow>(calc, editor);
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_EQ(QApplication::activeWindow(), form.get());
  form->findChild<QListWidget*>(QStringLiteral("List"))->setFocus();
  form.reset();
  EXPECT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

}  // namespace
}  // namespace veltox
