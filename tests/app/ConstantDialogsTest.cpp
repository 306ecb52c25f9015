// The constant dialogs: the add-and-edit dialog's controls, its two openings and its save;
// the search dialog's controls, a search with its progress, stop, insert, edit and clear.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <vector>

#include "app/support/WindowFixture.h"
#include "support/FakePorts.h"
#include "windows/AddConstantDialog.h"
#include "windows/ConstantSearchDialog.h"

namespace veltox {
namespace {

using Lines = std::vector<std::string>;
using test::Get;

using Control = test::ControlHint;

// Both dialogs share one Calculator that runs on fake ports, and the search dialog is also handed
// the add dialog, which it opens to edit a found constant. Tests drive the real widgets by object
// name and then read the store, the search state or the recorded error codes. The members are
// constructed in the order they are declared, so the ports, messages and calculator must stay
// above the dialogs that use them.
class ConstantDialogsTest : public ::testing::Test {
 protected:
  ConstantDialogsTest() : calc(fake.ports(), messages), add(calc), find(calc, add) {}
  // The body runs before any member is destroyed, so both dialogs are hidden while the calculator
  // they work on still exists.
  ~ConstantDialogsTest() override {
    add.hide();
    find.hide();
  }

  QLineEdit* Edit(const char* name) { return Get<QLineEdit>(add, name); }
  QPlainTextEdit* commentField() { return Get<QPlainTextEdit>(add, "Coment"); }
  QPushButton* AddButton(const char* name) { return Get<QPushButton>(add, name); }
  QPushButton* FindButton(const char* name) { return Get<QPushButton>(find, name); }
  QListWidget* Found() { return Get<QListWidget>(find, "ConstList"); }
  // Picks a radio button by its place among the group's children, so i follows the order of the
  // options, from 0.
  QRadioButton* Item(const char* group, int i) {
    return Get<QGroupBox>(find, group)->findChildren<QRadioButton*>().at(i);
  }
  QString FindStatus() { return Get<QStatusBar>(find, "SB")->findChild<QLabel*>()->text(); }
  // Count() is the slot just past the last one, so each call appends: the first constant takes
  // slot 0, the next slot 1.
  void AddConstant(const char* name, const char* value, const char* comment = "") {
    calc.constants.PutAt(calc.constants.Count(), name, value, comment);
  }
  Lines FoundLines() { return test::LinesOf(*Found()); }
  // The click returns when the search has ended, so a test can read the list and the status line
  // right after this call.
  void Search(const char* text) {
    Get<QLineEdit>(find, "FindEdit")->setText(QString::fromUtf8(text));
    FindButton("FindButton")->click();
  }

  test::FakePorts fake;
  MessageTable messages;
  Calculator calc;
  AddConstantDialog add;
  ConstantSearchDialog find;
};

// ---- the add-and-edit dialog ----

TEST_F(ConstantDialogsTest, TheAddDialogsControls) {
  EXPECT_EQ(add.objectName(), "AddConstForm");
  EXPECT_EQ(add.windowTitle(), "Добавить/изменить константу");
  EXPECT_EQ(add.size(), QSize(287, 166));
  // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
  EXPECT_EQ(add.minimumSize(), add.maximumSize());
  EXPECT_TRUE(add.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(add.windowFlags() & Qt::WindowMinimizeButtonHint);
  QStringList labels;
  for (QLabel* label : add.findChildren<QLabel*>()) labels << label->text();
  EXPECT_EQ(labels, (QStringList{"Имя константы:", "Значение:", "Комментарий:"}));
  EXPECT_EQ(Edit("NameConst")->toolTip(), "Символы любого шрифта (имя не может быть числом)");
  EXPECT_EQ(Edit("ZnachConst")->toolTip(), "Значение константы (должно быть числом)");
  EXPECT_EQ(AddButton("SpeedButton2")->text(), "Добавить/сохранить изменения");
  EXPECT_EQ(AddButton("SpeedButton2")->toolTip(), "Добавить константу или сохранить изменения");
  EXPECT_EQ(AddButton("SpeedButton1")->text(), "Закрыть");
  EXPECT_TRUE(AddButton("SpeedButton1")->font().bold());
  EXPECT_NE(commentField(), nullptr);
}

TEST_F(ConstantDialogsTest, OpeningToAddShowsTheDefaultsWithoutBlocking) {
  add.OpenToAdd();
  EXPECT_TRUE(add.isVisible());
  EXPECT_EQ(add.windowModality(), Qt::NonModal);
  EXPECT_EQ(Edit("NameConst")->text(), "NewConst");
  EXPECT_EQ(Edit("ZnachConst")->text(), "0");
  // A fixed date and time can be expected here because the calculator runs on the fake ports, not
  // on the real clock.
  EXPECT_EQ(commentField()->toPlainText(), "21.12.2026 || 10:30:00");
}

TEST_F(ConstantDialogsTest, SaveRefusesANumberAsNameAndStaysOpenForTheNext) {
  add.OpenToAdd();
  // With a decimal comma "3,14" reads as a number, so as a name it is refused with #054, nothing
  // is stored and the dialog stays open for a correction.
  Edit("NameConst")->setText("3,14");
  AddButton("SpeedButton2")->click();
  EXPECT_EQ(fake.dialogs.ErrorCodes(), std::vector<std::string>{"#054"});
  EXPECT_EQ(calc.constants.Count(), 0);
  EXPECT_TRUE(add.isVisible());
  Edit("NameConst")->setText("pi");
  Edit("ZnachConst")->setText("3,14");
  AddButton("SpeedButton2")->click();
  // The dialog was not reopened: in adding mode every successful save appends, so the two saves of
  // "pi" and "Мю" leave two constants. The value field still holds "3,14" from the first.
  Edit("NameConst")->setText("Мю");
  commentField()->setPlainText("первая\nвторая");
  AddButton("SpeedButton2")->click();
  EXPECT_TRUE(add.isVisible());
  ASSERT_EQ(calc.constants.Count(), 2);
  EXPECT_EQ(calc.constants.CommentAt(1), "первая\nвторая");
  // Taken before the close and compared for inequality afterwards: closing has to change the
  // revision, by whatever step.
  const unsigned listRevision = calc.commands.constListRevision;
  AddButton("SpeedButton1")->click();
  EXPECT_FALSE(add.isVisible());
  EXPECT_NE(calc.commands.constListRevision, listRevision);
}

TEST_F(ConstantDialogsTest, OpeningToEditIsModalAndTellsWhenItCloses) {
  AddConstant("g", "9,81", "ускорение");
  int closed = 0;
  // The callback counts closings. It captures a local by reference, so it must not be called after
  // this test returns.
  add.OpenToEdit(0, [&] { ++closed; });
  EXPECT_TRUE(add.isVisible());
  EXPECT_EQ(add.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(Edit("NameConst")->text(), "g");
  EXPECT_EQ(Edit("ZnachConst")->text(), "9,81");
  EXPECT_EQ(commentField()->toPlainText(), "ускорение");
  Edit("ZnachConst")->setText("9,8");
  AddButton("SpeedButton2")->click();
  // Saving alone does not call back, though the store already holds the new value; the call comes
  // with the close.
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(calc.constants.ListLine(0), "g = 9,8   // ускорение");
  AddButton("SpeedButton1")->click();
  EXPECT_EQ(closed, 1);
  // Adding afterwards is not modal again, and tells nobody.
  add.OpenToAdd();
  EXPECT_EQ(add.windowModality(), Qt::NonModal);
  // Closed as a window, not with its button: the count stays 1, which shows that OpenToAdd dropped
  // the callback of the earlier edit.
  add.close();
  EXPECT_EQ(closed, 1);
}

// ---- the search dialog ----

TEST_F(ConstantDialogsTest, TheSearchDialogsControls) {
  EXPECT_EQ(find.objectName(), "FindForm2");
  EXPECT_EQ(find.windowTitle(), "Найти константу +");
  EXPECT_EQ(find.size(), QSize(392, 353));
  EXPECT_EQ(find.minimumSize(), find.maximumSize());
  EXPECT_EQ(Get<QGroupBox>(find, "RG1")->title(), " Искать по ");
  EXPECT_EQ(Item("RG1", 0)->text(), "Имени");
  EXPECT_EQ(Item("RG1", 1)->text(), "Значению");
  EXPECT_TRUE(Item("RG1", 0)->isChecked());
  EXPECT_EQ(Get<QGroupBox>(find, "RG2")->title(), " Совпадение с ");
  EXPECT_EQ(Item("RG2", 0)->text(), "Поле целиком");
  EXPECT_EQ(Item("RG2", 1)->text(), "С частью поля");
  EXPECT_TRUE(Item("RG2", 0)->isChecked());
  // Equal heights mean that the two options stand side by side instead of one below the other.
  EXPECT_EQ(Item("RG2", 0)->y(), Item("RG2", 1)->y());  // two columns
  EXPECT_EQ(Get<QProgressBar>(find, "ProgressBar1")->value(), 0);
  const Control buttons[] = {
      {"FindButton", "Запустить поиск"},
      {"StopButton", "Остановить поиск"},
      {"VstButton", "Вставить константу в выражение"},
      {"IsmButton", "Изменить константу"},
      {"SpeedButton1", "Очистить список констант"},
      {"ExitButton", "Закрыть окно поиска"},
  };
  for (const Control& c : buttons) {
    EXPECT_EQ(FindButton(c.name)->toolTip(), QString::fromUtf8(c.hint)) << c.name;
  }
  EXPECT_FALSE(FindButton("StopButton")->isEnabled());
  EXPECT_TRUE(FindButton("ExitButton")->font().bold());
}

TEST_F(ConstantDialogsTest, ASearchListsItsResultsAndSaysHowItEnded) {
  AddConstant("g", "9,81");
  AddConstant("G", "6,67E-11");
  AddConstant("Масса", "19,8");
  find.ShowSearch();
  EXPECT_TRUE(find.isVisible());
  EXPECT_EQ(find.windowModality(), Qt::ApplicationModal);
  // By name and whole field, "g" finds both "g" and "G": letter case does not matter to the match,
  // yet the two are separate constants in the store.
  Search("g");
  EXPECT_EQ(FoundLines(), (Lines{"g = 9,81   // ", "G = 6,67E-11   // "}));
  EXPECT_EQ(FindStatus(), "Поиск завершен. Найдено 2");
  // The bar goes back to 0 after a search instead of staying full.
  EXPECT_EQ(Get<QProgressBar>(find, "ProgressBar1")->value(), 0);
  EXPECT_TRUE(FindButton("FindButton")->isEnabled());
  EXPECT_FALSE(FindButton("StopButton")->isEnabled());

  // Now by value and by part of the field: "9,8" occurs in "9,81" and in "19,8" but not in
  // "6,67E-11", so two lines are listed, in store order.
  Item("RG1", 1)->click();
  Item("RG2", 1)->click();
  Search("9,8");
  EXPECT_EQ(FoundLines(), (Lines{"g = 9,81   // ", "Масса = 19,8   // "}));
  Search("5");
  EXPECT_EQ(FindStatus(), "Поиск не дал результатов");
  EXPECT_TRUE(FoundLines().empty());
  // A search by value needs a number, so "abc" is reported as #015 and the status line reads as
  // for an empty result.
  Search("abc");
  EXPECT_EQ(fake.dialogs.ErrorCodes(), std::vector<std::string>{"#015"});
  EXPECT_EQ(FindStatus(), "Поиск не дал результатов");

  // The second group still stands on a partial match; "Масса" occurs in one name, so one line is
  // found.
  Item("RG1", 0)->click();
  Search("Масса");
  EXPECT_EQ(FoundLines().size(), 1u);
  // Clearing has to empty both the visible list and the calculator's set of found constants, or
  // the two would disagree about which row is which.
  FindButton("SpeedButton1")->click();
  EXPECT_TRUE(FoundLines().empty());
  EXPECT_EQ(calc.search.found.Count(), 0);
}

TEST_F(ConstantDialogsTest, TheStopButtonWorksWhileTheSearchRuns) {
  // Fifty constants of the same name, so a search that ran to its end would report 50 and not 0.
  for (int i = 0; i < 50; ++i) AddConstant("c", "1");
  find.ShowSearch();
  // Pressed as soon as the search lets input be handled.
  QMetaObject::invokeMethod(
      FindButton("StopButton"),
      [this] {
        // This body is queued before the search and delivered from inside it, so the checks see
        // the buttons as they are during a run.
        EXPECT_TRUE(FindButton("StopButton")->isEnabled());
        EXPECT_FALSE(FindButton("FindButton")->isEnabled());
        EXPECT_FALSE(FindButton("IsmButton")->isEnabled());
        EXPECT_EQ(FindStatus(), "Идет поиск ...");
        FindButton("StopButton")->click();
      },
      Qt::QueuedConnection);
  // Returns after the queued click has stopped the run; the buttons must then be back in their
  // resting state.
  Search("c");
  EXPECT_EQ(FindStatus(), "Поиск остановлен пользователем. Найдено 0");
  EXPECT_TRUE(FindButton("FindButton")->isEnabled());
  EXPECT_FALSE(FindButton("StopButton")->isEnabled());
  EXPECT_TRUE(FindButton("IsmButton")->isEnabled());
  // Closed during a search: the search ends too.
  QMetaObject::invokeMethod(
      FindButton("ExitButton"), [this] { FindButton("ExitButton")->click(); },
      Qt::QueuedConnection);
  // The queued click on the exit button hides the dialog in the middle of the run, and the search
  // still has to end and leave its stopped message.
  Search("c");
  EXPECT_FALSE(find.isVisible());
  EXPECT_EQ(FindStatus(), "Поиск остановлен пользователем. Найдено 0");
}

TEST_F(ConstantDialogsTest, FoundConstantsAreInsertedAndEdited) {
  AddConstant("a", "1");
  AddConstant("g", "9,81", "старое");
  find.ShowSearch();
  Search("g");
  // With no row selected neither button does anything: the input keeps its initial "0" and the add
  // dialog stays shut.
  FindButton("VstButton")->click();  // no selection
  FindButton("IsmButton")->click();
  EXPECT_EQ(calc.entry.inputText, "0");
  EXPECT_FALSE(add.isVisible());

  // Row 0 of the results is slot 1 of the store, since "a" comes first there. Insert and edit must
  // map the row to the slot, which the final check of ListLine(1) confirms.
  Found()->setCurrentRow(0);
  FindButton("VstButton")->click();
  EXPECT_EQ(calc.entry.inputText, "g");
  EXPECT_TRUE(find.isVisible());

  // The signal is emitted directly, so the test needs no mouse position; it must open the same
  // modal edit as the button.
  Q_EMIT Found()->doubleClicked(Found()->currentIndex());
  ASSERT_TRUE(add.isVisible());
  EXPECT_EQ(add.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(Edit("NameConst")->text(), "g");
  Edit("ZnachConst")->setText("9,8");
  commentField()->setPlainText("новое");
  AddButton("SpeedButton2")->click();
  EXPECT_EQ(FoundLines(), Lines{"g = 9,81   // старое"});  // until the dialog closes
  AddButton("SpeedButton1")->click();
  EXPECT_EQ(FoundLines(), Lines{"g = 9,8   // новое"});
  EXPECT_EQ(calc.constants.ListLine(1), "g = 9,8   // новое");
}

}  // namespace
}  // namespace veltox
