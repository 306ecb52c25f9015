// The edit dialog: its controls, the action buttons and "%", and Ok and cancel against the
// sheet.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/support/WindowFixture.h"
#include "windows/EditDialog.h"

namespace veltox {
namespace {

// Drives the dialog through its real fields and buttons and checks the outcome in the calculator's
// sheet. A test opens a record, changes fields, presses a button and then reads the record lines,
// the count of Changed signals and the recorded error codes.
class EditDialogTest : public test::WindowTest<EditDialog> {
 protected:
  EditDialogTest() {
    QObject::connect(&form, &EditDialog::Changed, [this] { ++changed; });
  }

  void MakeThreeRecords() { test::MakeThreeRecords(calc); }
  // Prepare fills the fields from record n and ShowPrepared puts the dialog on screen, so the
  // order matters. Records count from 1.
  void OpenRecord(int n) {
    form.Prepare(n);
    form.ShowPrepared();
  }
  QLineEdit* Edit(const char* name) { return Get<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return Get<QPushButton>(name); }
  QCheckBox* editFollowingBox() { return form.findChild<QCheckBox*>(QStringLiteral("Ism")); }
  // Builds the line from the sheet's record and not from the dialog's fields, so it shows what was
  // really stored.
  std::string Line(int n) const {
    const ExpressionRecord& r = calc.sheet.records[n];
    return r.number1 + " " + r.action + " " + r.number2 + " = " + r.result;
  }

  int changed = 0;
};

TEST_F(EditDialogTest, ControlsCarryTheirHints) {
  using Control = test::ControlHint;
  const Control buttons[] = {
      {"SpeedButton1", "Изменить действие на сложение"},
      {"SpeedButton2", "Изменить действие на вычитание"},
      {"SpeedButton3", "Изменить действие на умножение"},
      {"SpeedButton4", "Изменить действие на деление"},
      {"SpeedButton6", "Изменить действие на выделение целой части"},
      {"SpeedButton5", "Изменить действие на нахождение обратного числу"},
      {"SpeedButton7",
       "Изменить действие на преобразование в десятичную дробь с 2 знаками после запятой (с "
       "округлением)"},
      {"SpeedButton9", "Изменить действие на извлечение квадратного корня"},
      {"SpeedButton8", "Изменить действие на возведение в квадрат"},
      {"SpeedButton10", "Действие с процентами"},
      {"Button1", ""},
      {"IngD", ""},
      {"Button2", ""},
  };
  // Starts below any position so that the first button passes. Buttons level with SpeedButton1
  // must then stand further right than the one before, which makes the order of the table the
  // order of the row; the others are skipped.
  int x = -1;
  for (const Control& c : buttons) {
    EXPECT_EQ(Button(c.name)->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    if (Button(c.name)->y() == Button("SpeedButton1")->y()) {
      EXPECT_GT(Button(c.name)->x(), x) << c.name << " stands in its place in the row";
      x = Button(c.name)->x();
    }
  }
  EXPECT_EQ(form.objectName(), "RedForm");
  EXPECT_EQ(form.windowTitle(), "Изменение выражения");
  EXPECT_EQ(form.size(), QSize(392, 148));
  EXPECT_EQ(editFollowingBox()->text(), "Изменить все последующие выражения, связаннные с данным");
  EXPECT_TRUE(editFollowingBox()->isChecked());
  EXPECT_EQ(Edit("Tdstv")->toolTip(), "Выберите действие из нижеперечисленных");
  EXPECT_EQ(Edit("Hislo2")->toolTip(),
            "Нужно только для действий +, -, *, /   (для остальных не учитывается)");
  EXPECT_TRUE(Edit("Tdstv")->isReadOnly());
  EXPECT_FALSE(Button("IngD")->isEnabled());
  EXPECT_EQ(Button("SpeedButton1")->font().pixelSize(), 19);
  EXPECT_TRUE(Button("SpeedButton1")->font().bold());
  EXPECT_TRUE(Button("SpeedButton10")->font().bold());
  EXPECT_TRUE(Button("Button1")->font().bold());
  EXPECT_EQ(Button("SpeedButton1")->palette().color(QPalette::ButtonText), QColor(128, 0, 0));
  EXPECT_EQ(Button("SpeedButton9")->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
}

TEST_F(EditDialogTest, ActionButtonsAndPercent) {
  struct Case {
    const char* from;
    const char* button;
    const char* action;
  };
  // The last cases pin down the percent button: the four basic actions gain a "%", so "+" becomes
  // "+%", while "+%", "sqr" and an empty action stay as they are.
  const Case cases[] = {
      {"*", "SpeedButton1", "+"},      {"+", "SpeedButton2", "-"},
      {"+", "SpeedButton3", "*"},      {"+", "SpeedButton4", "/"},
      {"+", "SpeedButton6", "int"},    {"+", "SpeedButton5", "1/x"},
      {"+", "SpeedButton7", "Rn,00"},  {"+", "SpeedButton9", "sqr"},
      {"+", "SpeedButton8", "x^2"},    {"+", "SpeedButton10", "+%"},
      {"-", "SpeedButton10", "-%"},    {"*", "SpeedButton10", "*%"},
      {"/", "SpeedButton10", "/%"},    {"+%", "SpeedButton10", "+%"},
      {"sqr", "SpeedButton10", "sqr"}, {"", "SpeedButton10", ""},
  };
  for (const Case& c : cases) {
    // Sets the starting action straight in the field, so no record has to be opened for these
    // cases.
    form.PickAction(QString::fromUtf8(c.from));
    Button(c.button)->click();
    EXPECT_EQ(Edit("Tdstv")->text(), QString::fromUtf8(c.action)) << c.from << " " << c.button;
  }
}

TEST_F(EditDialogTest, OkRecomputesAndCloses) {
  MakeThreeRecords();
  OpenRecord(2);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Edit("Hislo1")->text(), "5");
  EXPECT_EQ(Edit("Tdstv")->text(), "*");
  EXPECT_EQ(Edit("Hislo2")->text(), "2");
  // Turns record 2 from 5 * 2 = 10 into 5 + 2 = 7. The box is checked by default, so the 7 goes on
  // into record 3, which becomes 7 - 1 = 6.
  Button("SpeedButton1")->click();
  Button("Button1")->click();
  EXPECT_FALSE(form.isVisible());
  // One signal for the whole edit, although two records changed.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Line(2), "5 + 2 = 7");
  EXPECT_EQ(Line(3), "7 - 1 = 6");

  // Without the box only the record changes; the box keeps its state for the next opening.
  OpenRecord(2);
  editFollowingBox()->setChecked(false);
  // Record 2 becomes 5 + 3 = 8, but record 3 keeps the 7 it had taken before and is not
  // recomputed.
  Edit("Hislo2")->setText(QStringLiteral("3"));
  Button("Button1")->click();
  EXPECT_EQ(Line(2), "5 + 3 = 8");
  EXPECT_EQ(Line(3), "7 - 1 = 6");
  // Opening another record refills the number fields but must leave the box as the user set it.
  OpenRecord(1);
  EXPECT_FALSE(editFollowingBox()->isChecked());
}

TEST_F(EditDialogTest, CancelAndEscapeChangeNothing) {
  MakeThreeRecords();
  OpenRecord(1);
  Edit("Hislo1")->setText(QStringLiteral("4"));
  Button("Button2")->click();
  EXPECT_FALSE(form.isVisible());
  OpenRecord(1);
  EXPECT_EQ(Edit("Hislo1")->text(), "2");  // filled anew from the record
  Edit("Hislo1")->setText(QStringLiteral("4"));
  // QDialog handles the Escape key through reject(), so calling it takes the same path without a
  // key event.
  form.reject();  // Escape
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Line(1), "2 + 3 = 5");
  // Neither way out may announce a change, or listeners would repaint for nothing.
  EXPECT_EQ(changed, 0);
}

TEST_F(EditDialogTest, ARefusedNumberClosesTheDialogAndKeepsTheSheet) {
  MakeThreeRecords();
  OpenRecord(2);
  // Not a number, so Ok reports #015 and leaves the record alone. The dialog closes all the same,
  // so the typed text is not offered again for correction.
  Edit("Hislo2")->setText(QStringLiteral("abc"));
  Button("Button1")->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(fake.dialogs.ErrorCodes(), std::vector<std::string>{"#015"});
  EXPECT_EQ(Line(2), "5 * 2 = 10");
}

TEST_F(EditDialogTest, TheEngineeringWindowPicksForTheDialog) {
  MakeThreeRecords();
  OpenRecord(2);
  int requested = 0;
  QObject::connect(&form, &EditDialog::EngineeringRequested, [&] { ++requested; });
  // The button starts disabled, and a click on a disabled button does nothing, so it has to be
  // made available before the request can be counted.
  form.SetEngineeringAvailable(true);
  Button("IngD")->click();
  EXPECT_EQ(requested, 1);
  // The dialog only asks for the window; the picks come back through these two calls and land in
  // the action field and the second number field.
  form.PickAction(QStringLiteral("x^2"));
  form.PickNumber2(QStringLiteral("3,14159265358979"));
  EXPECT_EQ(Edit("Tdstv")->text(), "x^2");
  EXPECT_EQ(Edit("Hislo2")->text(), "3,14159265358979");
}

}  // namespace
}  // namespace veltox
