// The engineering window: its controls in their rows with captions, hints and colours, the
// views, status line and unit painted from the model, the buttons against the model and the
// edit dialog, the constants list with its menu, and the keys it keeps or passes on.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest/QTest>
#include <vector>

#include "app/support/WindowFixture.h"
#include "operations/ActionSheet.h"
#include "operations/EvaluationStep.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/PressKeys.h"
#include "windows/EditDialog.h"
#include "windows/EngineeringWindow.h"

namespace veltox {
namespace {

// What a function button is expected to show. An empty hint is checked too: the button must then
// have no tooltip.
struct Button {
  const char* name;
  const char* caption;
  const char* hint;
};

// Rows 2 to 7, left to right.
const std::vector<std::vector<Button>> kRows = {
    {{"RG_zvs", "sin", "Синус"},
     {"SpeedButton2", "cos", "Косинус"},
     {"SpeedButton3", "tg", "Тангенс"},
     {"SpeedButton4", "ctg", "Котангенс"},
     {"SpeedButton5", "sc", "Секанс"},
     {"SpeedButton6", "csc", "Косеканс"}},
    {{"SpeedButton7", "asin", "Арксинус"},
     {"SpeedButton8", "acos", "Арккосинус"},
     {"SpeedButton9", "atg", "Арктангенс"},
     {"SpeedButton10", "actg", "Арккотангенс"},
     {"SpeedButton11", "asc", "Арксеканс"},
     {"SpeedButton12", "acsc", "Арккосеканс"}},
    {{"SpeedButton30", "sinh", "Гиперболический синус"},
     {"SpeedButton31", "cosh", "Гиперболический косинус"},
     {"SpeedButton32", "tgh", "Гиперболический тангенс"},
     {"SpeedButton33", "ctgh", "Гиперболический котангенс"},
     {"SpeedButton35", "sch", "Гиперболический секанс"},
     {"SpeedButton36", "csch", "Гиперболический косеканс"}},
    {{"SpeedButton22", "x/10", ""},
     {"SpeedButton23", "x*10", ""},
     {"SpeedButton26", "n!", "Факториал"},
     {"SpeedButton25", "exp", "Экспонента"},
     {"SpeedButton24", "log", "Логарифм"},
     {"SpeedButton27", "lg10", "Десятичный логарифм"}},
    {{"SpeedButton13", "x^3", "Куб числа"},
     {"d2his", "x^y", "Число в степени y"},
     {"SpeedButton18", "2^x", ""},
     {"SpeedButton19", "10^x", ""},
     {"SpeedButton20", "pi^x", ""},
     {"SpeedButton21", "mod", "Модуль"}},
    {{"SpeedButton16", "sqr^y", "Корень степени y"},
     {"SpeedButton15", "sqr^3", "Кубический корень"},
     {"SpeedButton28", "pi", ""},
     {"SpeedButton29", "e", ""}},
};

// The window works on a real Calculator over fake ports and is handed the edit dialog, since its
// buttons serve whichever of the two is in use. Requests meant for other windows leave as signals,
// which the fixture collects in lists and counters, so no main window is needed. The calculator
// and the dialog must stay declared above the form that is built from them.
class EngineeringWindowTest : public ::testing::Test {
 protected:
  // The connections are made in the body, when all the members have been constructed, so each
  // handler finds its list or counter ready.
  EngineeringWindowTest() : calc(fake.ports(), messages), editor(calc), form(calc, editor) {
    QObject::connect(&form, &EngineeringWindow::KeyForMain,
                     [this](int vk) { forwarded.push_back(vk); });
    QObject::connect(&form, &EngineeringWindow::MainWindowRequested, [this] { ++toMain; });
    QObject::connect(&form, &EngineeringWindow::AddConstRequested, [this] { ++addRequests; });
    QObject::connect(&form, &EngineeringWindow::FindConstRequested, [this] { ++findRequests; });
    QObject::connect(&form, &EngineeringWindow::EditConstRequested,
                     [this](int slot) { editRequests.push_back(slot); });
  }
  // Hides both windows while they and the calculator still exist; the members are destroyed after
  // this body.
  ~EngineeringWindowTest() override {
    form.hide();
    editor.hide();
  }

  template <typename T>
  T* Get(const char* name) {
    return test::Get<T>(form, name);
  }
  QPushButton* B(const char* name) { return Get<QPushButton>(name); }
  QListWidget* List() { return Get<QListWidget>("ConstList"); }
  QString Status() { return Get<QStatusBar>("SB")->findChild<QLabel*>()->text(); }
  // Appends constants of value 1 without a comment, so "b" is listed as "b = 1   // ". The store
  // is filled directly, and Repaint brings the list up to date with it.
  void AddConstants(std::initializer_list<const char*> names) {
    for (const char* name : names) calc.constants.PutAt(calc.constants.Count(), name, "1", "");
    form.Repaint();
  }
  std::vector<std::string> Lines() { return test::LinesOf(*List()); }

  test::FakePorts fake;
  MessageTable messages;
  Calculator calc;
  EditDialog editor;
  EngineeringWindow form;
  std::vector<int> forwarded;
  std::vector<int> editRequests;
  int toMain = 0;
  int addRequests = 0;
  int findRequests = 0;
};

TEST_F(EngineeringWindowTest, TheWindow) {
  EXPECT_EQ(form.objectName(), "IngForm");
  EXPECT_EQ(form.windowTitle(), "Инженерные функции");
  EXPECT_EQ(form.size(), QSize(232, 514));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  // The tolerance leaves room for an opacity kept in steps of 1/255: half a step is about 0.00196,
  // just under 0.002.
  EXPECT_NEAR(form.windowOpacity(), 240.0 / 255.0, 0.002);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(EngineeringWindowTest, FunctionButtonsStandInTheirRowsWithCaptionsHintsAndColours) {
  const QColor green(0, 128, 0), blue(0, 0, 255);
  // The unit buttons form row 1, so their height is the start value and every row of the table
  // must lie strictly below the one before.
  int previousRowY = Get<QRadioButton>("Grad")->y();
  for (const auto& row : kRows) {
    const int y = B(row.front().name)->y();
    EXPECT_GT(y, previousRowY) << row.front().name;
    previousRowY = y;
    // Starts again for each row, below any real position, so that the first button of the row
    // passes.
    int x = -1;
    for (const Button& b : row) {
      QPushButton* button = B(b.name);
      EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
      EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
      EXPECT_EQ(button->y(), y) << b.name;
      EXPECT_GT(button->x(), x) << b.name;
      x = button->x();
      // The form is never shown in this test, so isVisible() would be false for every button;
      // isVisibleTo asks whether it would appear along with the form.
      EXPECT_TRUE(button->isVisibleTo(&form)) << b.name;
      // Comparing with a std::string compares the text; two plain char pointers would be compared
      // by address. The constants "pi" and "e" are expected in blue, the functions in green.
      const bool constant = b.caption == std::string("pi") || b.caption == std::string("e");
      EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText),
                constant ? blue : green)
          << b.name;
    }
  }
  // Row 1: the unit, shown only, and the conversions.
  struct Unit {
    const char* name;
    const char* caption;
  };
  for (const Unit& u : {Unit{"Grad", "Градусы"}, Unit{"Rad", "Радианы"}}) {
    EXPECT_EQ(Get<QRadioButton>(u.name)->text(), QString::fromUtf8(u.caption));
    EXPECT_FALSE(Get<QRadioButton>(u.name)->isEnabled());
  }
  EXPECT_TRUE(Get<QRadioButton>("Grad")->isChecked());
  EXPECT_EQ(B("SpeedButton1")->text(), "tograd");
  EXPECT_EQ(B("SpeedButton1")->toolTip(), "Радианы в градусы");
  EXPECT_EQ(B("SpeedButton34")->text(), "torad");
  EXPECT_EQ(B("SpeedButton34")->toolTip(), "Градусы в радианы");
  // Together these two lines put row 1 in order: tograd, then torad, then the radians button.
  EXPECT_LT(B("SpeedButton1")->x(), B("SpeedButton34")->x());
  EXPECT_LT(B("SpeedButton34")->x(), Get<QRadioButton>("Rad")->x());
  EXPECT_EQ(B("SpeedButton17")->text(), "e^x");
  // The button exists with its caption but is kept hidden, so it is left out of the table of rows.
  EXPECT_FALSE(B("SpeedButton17")->isVisibleTo(&form));
}

TEST_F(EngineeringWindowTest, ViewsConstantsCommandsAndTheMenu) {
  for (const char* name : {"DecVid", "BinVid", "OctVid", "HexVid"}) {
    EXPECT_EQ(Get<QLineEdit>(name)->text(), "0") << name;
    EXPECT_TRUE(Get<QLineEdit>(name)->isReadOnly()) << name;
  }
  QStringList labels;
  // Direct children alone are collected, which leaves out labels nested deeper, such as the one
  // inside the status bar.
  for (QLabel* label : form.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    labels << label->text();
  for (const char* text : {"Dec:", "Bin:", "Oct:", "Hex:", "Константы "})
    EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;

  // The last field tells whether the button would appear with the window. The hidden ones still
  // carry captions and hints, and other tests click them.
  struct Command {
    const char* name;
    const char* caption;
    const char* hint;
    bool shown;
  };
  const Command commands[] = {
      {"SpeedButton39", "Добавить константу", "Добавить новую константу", true},
      {"Findconst", "Найти", "", true},
      {"SpeedButton14", "Вставить в выражение", "Вставить константу в выражение", true},
      {"ConstDstv", "Все действия >>",
       "Добавление, изменение, удаление, загрузка/сохранение в файл констант", true},
      {"SpeedButton37", "Загрузить", "Загрузить константы из файла", false},
      {"SpeedButton38", "Сохранить в", "Сохранить константы в файл", false},
      {"SpeedButton40", "вверх", "", false},
      {"SpeedButton41", "вниз", "", false},
  };
  for (const Command& c : commands) {
    EXPECT_EQ(B(c.name)->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(B(c.name)->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    EXPECT_EQ(B(c.name)->isVisibleTo(&form), c.shown) << c.name;
  }

  // The menu in order, with "-" for a separator. The captions below run parallel to it by index,
  // so "AddConst" at 2 goes with the caption at 2; an entry added to one list must be added to the
  // other.
  const QStringList items = {"Vst",      "-", "AddConst", "-",        "up", "down",  "-", "Ismenit",
                             "delconst", "-", "Savespsc", "Loadspsc", "-",  "delall"};
  const QStringList captions = {"Вставить в выражение",
                                "",
                                "Добавить константу ...",
                                "",
                                "Переместить вверх",
                                "Переместить вниз",
                                "",
                                "Изменить ...",
                                "Удалить",
                                "",
                                "Сохранить список констант ...",
                                "Загрузить список констант...",
                                "",
                                "Очистить лист констант"};
  const QList<QAction*> actions = Get<QMenu>("PopupMenu1")->actions();
  // Stops the test on a mismatch, because the loop uses the index of an action to read both lists.
  ASSERT_EQ(actions.size(), items.size());
  for (int i = 0; i < actions.size(); ++i) {
    EXPECT_EQ(actions[i]->isSeparator(), items[i] == "-") << i;
    if (items[i] != "-") {
      EXPECT_EQ(actions[i]->objectName(), items[i]);
      EXPECT_EQ(actions[i]->text(), captions[i]);
    }
  }
  EXPECT_EQ(Status(), "");
}

TEST_F(EngineeringWindowTest, PaintsTheViewsTheStatusLineAndTheUnitFromTheModel) {
  // Sets the texts by hand, decimal first and hexadecimal fourth, with the status line last. The
  // zeros between do not match the decimal value, so the test shows that Repaint copies the texts
  // and converts nothing.
  calc.views = {"1000000000000000000", "0", "0", "DE0B6B3A7640000", "Подождите ..."};
  // A flag of 0 selects radians and 1 degrees. The radio buttons are disabled for the user and
  // change when Repaint reads the flag.
  calc.angleFlag = 0;
  form.Repaint();
  EXPECT_EQ(Get<QLineEdit>("DecVid")->text(), "1000000000000000000");
  EXPECT_EQ(Get<QLineEdit>("HexVid")->text(), "DE0B6B3A7640000");
  EXPECT_EQ(Status(), "Подождите ...");
  EXPECT_TRUE(Get<QRadioButton>("Rad")->isChecked());
  EXPECT_FALSE(Get<QRadioButton>("Grad")->isChecked());
  calc.angleFlag = 1;
  form.Repaint();
  EXPECT_TRUE(Get<QRadioButton>("Grad")->isChecked());
}

TEST_F(EngineeringWindowTest, FunctionButtonsFeedTheMainWindowsNumbers) {
  // Two keys, 3 and 0, which make the input 30.
  test::PressKeys(calc, "3 0");
  // A function of one number records its line at once, with "0" filling the place of the second
  // number.
  B("RG_zvs")->click();
  // Recorded through the unary mode whatever the evaluator answers.
  EXPECT_EQ(calc.sheet.recordCount, 1);
  EXPECT_EQ(calc.sheet.records[1].number1, "30");
  EXPECT_EQ(calc.sheet.records[1].action, "sin");
  EXPECT_EQ(calc.sheet.records[1].number2, "0");

  // Starts from a cleared calculator, so that the next key begins a new number.
  ClearAll(calc);
  test::PressKeys(calc, "2");
  // A function of two numbers cannot be recorded yet: it is kept as the pending action, the state
  // waits for a number and the status line asks for it.
  B("d2his")->click();
  EXPECT_EQ(Status(), "Введите второе число, а затем нажмите \"=\"");
  EXPECT_EQ(calc.entry.pendingAction, "x^y");
  EXPECT_EQ(calc.entry.entryState, WaitingForNumber);
  // Choosing another such function while waiting replaces the pending one instead of computing
  // with it.
  B("SpeedButton16")->click();
  EXPECT_EQ(calc.entry.pendingAction, "sqr^y");

  // A constant fills in the input, and a second one replaces the first instead of being appended.
  // The calculator is still waiting for a number afterwards.
  B("SpeedButton28")->click();
  EXPECT_EQ(calc.entry.inputText, "3,14159265358979");
  B("SpeedButton29")->click();
  EXPECT_EQ(calc.entry.inputText, "2,71828182845905");
  EXPECT_EQ(calc.entry.entryState, WaitingForNumber);

  // A refused input stops the button silently after its report.
  calc.entry.inputText = "abc";
  // The text is not a number, so one #015 is recorded. The exact list also shows that no second
  // error follows.
  B("SpeedButton2")->click();
  EXPECT_EQ(fake.dialogs.ErrorCodes(), std::vector<std::string>{"#015"});
}

TEST_F(EngineeringWindowTest, WhileTheEditDialogShowsTheButtonsPickForIt) {
  // Makes record 1, which the edit dialog then opens. While that dialog is showing, the same
  // buttons fill its fields instead of the calculator's input.
  test::PressKeys(calc, "2 + 3 =");
  editor.Prepare(1);
  editor.ShowPrepared();
  form.show();
  // Stands for a prompt left in the status line; the next pick has to clear it.
  calc.views.statusLine = "Выбирите действие ...";
  B("SpeedButton2")->click();
  EXPECT_EQ(editor.findChild<QLineEdit*>("Tdstv")->text(), "cos");
  EXPECT_EQ(Status(), "");
  EXPECT_TRUE(form.isVisible());  // it opens at start-up, so it stays
  B("SpeedButton29")->click();
  EXPECT_EQ(editor.findChild<QLineEdit*>("Hislo2")->text(), "2,71828182845905");
  // Nothing is computed.
  EXPECT_EQ(RecordLine(calc.sheet, 1), "2 + 3 = 5");
  // The input still shows the result of the sum, so the picked function and constant did not reach
  // the calculator.
  EXPECT_EQ(calc.entry.inputText, "5");

  // With the setting off the window counts as opened just for the pick, so it hides after each
  // one. It must be shown again before the second pick can be checked in the same way.
  calc.settings.openEngineeringAtStart = false;
  B("d2his")->click();
  EXPECT_EQ(editor.findChild<QLineEdit*>("Tdstv")->text(), "x^y");
  // Outside the edit dialog this button leaves "x^y" pending; here the choice went to the dialog
  // and the calculator's entry stays untouched.
  EXPECT_EQ(calc.entry.pendingAction, "");
  EXPECT_FALSE(form.isVisible());
  form.show();
  B("SpeedButton28")->click();
  EXPECT_EQ(editor.findChild<QLineEdit*>("Hislo2")->text(), "3,14159265358979");
  EXPECT_FALSE(form.isVisible());
}

TEST_F(EngineeringWindowTest, TheListFollowsTheStoreAndItsCommandsActOnTheSelection) {
  AddConstants({"a", "b", "c"});
  // Writing to a slot that is in use replaces the constant: the list still has three lines, and
  // "a" now carries a value and a comment.
  calc.constants.PutAt(0, "a", "9,81", "12.05.2004 || 14:30:00");
  form.Repaint();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a = 9,81   // 12.05.2004 || 14:30:00",
                                               "b = 1   // ", "c = 1   // "}));
  // Row 1 is "b"; moved up it gives the order b, a, c.
  List()->setCurrentRow(1);
  Get<QAction>("up")->trigger();
  EXPECT_EQ(Lines()[0], "b = 1   // ");
  EXPECT_EQ(List()->currentRow(), -1);  // the selection is not kept
  // Moving the first up changes nothing, yet the list is rebuilt.
  List()->setCurrentRow(0);
  B("SpeedButton40")->click();
  EXPECT_EQ(Lines()[0], "b = 1   // ");
  EXPECT_TRUE(List()->selectedItems().isEmpty());
  // The selection was lost in the rebuild, so the row must be chosen again before each command.
  // Moving "b" down from row 0 puts it at row 1, which restores a, b, c.
  List()->setCurrentRow(0);
  B("SpeedButton41")->click();
  EXPECT_EQ(Lines()[1], "b = 1   // ");

  List()->setCurrentRow(2);
  // The answer is queued before the trigger, because the command asks its question while the
  // trigger is still running.
  fake.dialogs.QueueAnswer(Answer::Yes);
  Get<QAction>("delconst")->trigger();
  EXPECT_EQ(Lines().size(), 2u);
  // Answering no to clearing the whole list leaves both remaining constants in place.
  fake.dialogs.QueueAnswer(Answer::No);
  Get<QAction>("delall")->trigger();
  EXPECT_EQ(Lines().size(), 2u);
  // One question for the deletion and one for the clearing; the moves asked nothing.
  EXPECT_EQ(fake.dialogs.asks.size(), 2u);
}

TEST_F(EngineeringWindowTest, AConstantWithALongCommentTakesOneLineOfTheList) {
  calc.constants.PutAt(0, "a", "1", "");
  // The comment holds two line breaks. The list shows them as spaces, so the constant takes one
  // row and row numbers go on matching slots.
  calc.constants.PutAt(1, "b", "2", "первая\nвторая\nтретья");
  form.Repaint();
  // Checked with ASSERT because the next line reads the second row.
  ASSERT_EQ(List()->count(), 2);
  EXPECT_EQ(Lines()[1], "b = 2   // первая вторая третья");
}

TEST_F(EngineeringWindowTest, InsertEditAddAndFind) {
  AddConstants({"g", "h"});
  // Without a selection there is no slot to act on, so the input keeps its "0" and no edit is
  // requested.
  B("SpeedButton14")->click();  // no selection: nothing
  EXPECT_EQ(calc.entry.inputText, "0");
  Get<QAction>("Ismenit")->trigger();
  EXPECT_TRUE(editRequests.empty());

  List()->setCurrentRow(1);
  // Inserts the constant's name, "h", and not its value 1; it takes the place of the initial "0".
  Get<QAction>("Vst")->trigger();
  EXPECT_EQ(calc.entry.inputText, "h");
  Get<QAction>("Ismenit")->trigger();
  Q_EMIT List()->doubleClicked(List()->currentIndex());
  // The menu entry and the double click ask for the same slot. Slots count from 0, so the second
  // constant is 1.
  EXPECT_EQ(editRequests, (std::vector<int>{1, 1}));

  // The button and the menu entry raise the same request, hence two additions against one search.
  B("SpeedButton39")->click();
  Get<QAction>("AddConst")->trigger();
  B("Findconst")->click();
  EXPECT_EQ(addRequests, 2);
  EXPECT_EQ(findRequests, 1);

  form.show();
  // The click returns with the menu still open, so showing it does not block; the test hides it
  // again itself.
  B("ConstDstv")->click();
  QMenu* menu = Get<QMenu>("PopupMenu1");
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
}

TEST_F(EngineeringWindowTest, ConstantFilesGoThroughTheirDialogs) {
  AddConstants({"g"});
  // The fake records each file dialog instead of showing it. Saving goes through the menu and
  // loading through a button, and the order of the calls gives the order of the entries.
  Get<QAction>("Savespsc")->trigger();
  B("SpeedButton37")->click();
  ASSERT_EQ(fake.dialogs.fileDialogs.size(), 2u);
  EXPECT_EQ(fake.dialogs.fileDialogs[0].title, "Сохранить константы");
  EXPECT_EQ(fake.dialogs.fileDialogs[0].filter, "Константы Вельтокса (*.const)");
  EXPECT_EQ(fake.dialogs.fileDialogs[1].title, "Загрузить константы");
  EXPECT_EQ(fake.dialogs.fileDialogs[1].filter, "Константы Вельтокса (*.const)");
}

TEST_F(EngineeringWindowTest, KeysGoToTheMainWindowExceptF) {
  // Keys arrive as virtual key codes: 13 is Enter, and letters and digits are their upper-case
  // characters. F asks for the main window instead of being passed on, and 0, which stands for no
  // key, does neither.
  form.KeyDown('5');
  form.KeyDown(13);
  form.KeyDown('F');
  form.KeyDown(0);
  EXPECT_EQ(forwarded, (std::vector<int>{'5', 13}));
  EXPECT_EQ(toMain, 1);

  // From the list the arrows still move the selection; from the decimal view keys pass on.
  AddConstants({"a", "b"});
  // The list of forwarded keys starts afresh here, but the count of requests for the main window
  // keeps its 1 and reaches 2 below.
  forwarded.clear();
  List()->setCurrentRow(0);
  // The arrow does two things: the list moves its selection, and the key is also passed on as 40,
  // the virtual key code of Down.
  QTest::keyClick(List(), Qt::Key_Down);
  EXPECT_EQ(List()->currentRow(), 1);
  QTest::keyClick(List(), Qt::Key_7);
  QTest::keyClick(Get<QLineEdit>("DecVid"), Qt::Key_8);
  // F is caught in the read-only view as well: it raises the count and is missing from the
  // forwarded keys.
  QTest::keyClick(Get<QLineEdit>("DecVid"), Qt::Key_F);
  EXPECT_EQ(forwarded, (std::vector<int>{40, '7', '8'}));
  EXPECT_EQ(toMain, 2);
}

TEST_F(EngineeringWindowTest, OpensAtTheRememberedPlaceAndRemembersWhereItWasClosed) {
  calc.settings.engineeringLeft = 31;
  calc.settings.engineeringTop = 42;
  // Never opened: the main window's close query keeps the remembered place.
  form.FormCloseQuery();
  EXPECT_EQ(calc.settings.engineeringLeft, 31);
  EXPECT_EQ(calc.settings.engineeringTop, 42);
  // Showing it this way applies the remembered place, so the position must equal the two settings.
  form.ShowEngineeringWindow();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.pos(), QPoint(31, 42));
  form.move(120, 80);
  // Closing stores the current position, so the next opening uses 120 and 80 instead of the place
  // it was opened at.
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(calc.settings.engineeringLeft, 120);
  EXPECT_EQ(calc.settings.engineeringTop, 80);
}

}  // namespace
}  // namespace veltox
