/*
 * Builds the dialog that changes one recorded expression and, on Ok, hands its fields to
 * RecomputeChain. The constructor lays out the controls from a single table. Prepare then picks
 * the record and decides whether number #1 can be typed, and ShowPrepared fills the fields from
 * that record, so Prepare has to come first. The action buttons and the picks from outside write
 * only to the fields, so the sheet stays as it was until Ok. Ok and cancel both hide the dialog,
 * but only Ok emits Changed.
 */
#include "windows/EditDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/CatchAndReport.h"
#include "operations/ActionSheet.h"
#include "ui/ControlTable.h"
#include "ui/KeyboardNavigation.h"
#include "ui/OnScreen.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

// The values index the tints array in the constructor, so both must keep the same order.
enum class Tint { Maroon, Green };

enum class Part {
  Window,
  EditFollowingBox,
  Number1Field,
  ActionField,
  Number2Field,
  ActionsLabel,
  ActionButton,  // in their row, left to right
  OkButton,
  EngineeringButton,
  CancelButton,
};

// Rows are filled by position and may stop early, the rest taking the defaults below. A member
// inserted in the middle would shift the values of the longer rows.
struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  int x = 0, w = 0;
  bool bold = false;
  // Needed by the bottom buttons, and by an action button whose action is nullptr.
  void (EditDialog::*click)() = nullptr;
  // An action button: the action as the sheet stores it (nullptr: "%", which adds a percent to
  // it), its look.
  const char* action = nullptr;
  Tint tint = Tint::Maroon;
  // 11 is the dialog's own font size; a button with this size and no bold simply inherits that
  // font.
  int pixels = 11;
};

// part, name, caption, hint, accessible name, x, w, bold, click; an action button's action, tint,
// pixels.
const Row kControls[] = {
    {Part::Window, "RedForm", "Изменение выражения"},
    {Part::EditFollowingBox, "Ism", "Изменить все последующие выражения, связаннные с данным", "",
     "Изменить все последующие выражения"},
    {Part::Number1Field, "Hislo1", "Число #1",
     "Поле невозможно изменить, так как число #1 передается из предыдущего выражения", "Число 1",
     8},
    {Part::ActionField, "Tdstv", "Действие", "Выберите действие из нижеперечисленных", "Действие",
     136},
    {Part::Number2Field, "Hislo2", "Число #2",
     "Нужно только для действий +, -, *, /   (для остальных не учитывается)", "Число 2", 264},
    {Part::ActionsLabel, "Label3", "Выберите действие:"},
    {Part::ActionButton, "SpeedButton1", "+", "Изменить действие на сложение", "Сложение", 8, 36,
     true, nullptr, "+", Tint::Maroon, 19},
    {Part::ActionButton, "SpeedButton2", "-", "Изменить действие на вычитание", "Вычитание", 46, 36,
     true, nullptr, "-", Tint::Maroon, 19},
    {Part::ActionButton, "SpeedButton3", "*", "Изменить действие на умножение", "Умножение", 84, 36,
     true, nullptr, "*", Tint::Maroon, 19},
    {Part::ActionButton, "SpeedButton4", "/", "Изменить действие на деление", "Деление", 122, 36,
     true, nullptr, "/", Tint::Maroon, 19},
    {Part::ActionButton, "SpeedButton6", "int", "Изменить действие на выделение целой части",
     "Целая часть", 160, 36, false, nullptr, "int", Tint::Green},
    {Part::ActionButton, "SpeedButton5", "1/x", "Изменить действие на нахождение обратного числу",
     "Обратное число", 198, 36, false, nullptr, "1/x", Tint::Green},
    {Part::ActionButton, "SpeedButton7", ",00",
     "Изменить действие на преобразование в десятичную дробь с 2 знаками после запятой (с "
     "округлением)",
     "Округлить до сотых", 236, 36, false, nullptr, "Rn,00", Tint::Green},
    {Part::ActionButton, "SpeedButton9", "sqr", "Изменить действие на извлечение квадратного корня",
     "Квадратный корень", 274, 36, false, nullptr, "sqr", Tint::Green},
    {Part::ActionButton, "SpeedButton8", "x^2", "Изменить действие на возведение в квадрат",
     "Возвести в квадрат", 312, 36, false, nullptr, "x^2", Tint::Green},
    {Part::ActionButton, "SpeedButton10", "%", "Действие с процентами", "Процент", 350, 36, true,
     &EditDialog::PercentClick, nullptr, Tint::Green},
    {Part::OkButton, "Button1", "Ok", "", "Сохранить изменения", 8, 75, true, &EditDialog::OkClick},
    {Part::EngineeringButton, "IngD", "Выбрать инженерные действия ...", "",
     "Выбрать инженерные действия", 90, 210, false, &EditDialog::EngineeringClick},
    {Part::CancelButton, "Button2", "отмена", "", "Отмена", 307, 77, false,
     &EditDialog::CancelClick},
};

// A field with its caption just above it.
QLineEdit* LabelledEdit(QWidget* parent, Part part) {
  const Row& row = RowOf(kControls, part);
  auto* caption = new QLabel(QText(row.caption), parent);
  // The caption covers y 24 to 37 and the field starts at 38, leaving a one-pixel gap.
  caption->setGeometry(row.x, 24, 121, 13);
  auto* edit = MakeControl<QLineEdit>(row, parent);
  edit->setGeometry(row.x, 38, 121, 21);
  caption->setBuddy(edit);
  return edit;
}

// Gives a field the button colour when it can't be typed in and white when it can. The rest of its
// palette is kept.
void SetFace(QLineEdit* edit, bool buttonFace) {
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, buttonFace ? p.color(QPalette::Button) : QColor(Qt::white));
  edit->setPalette(p);
}

}  // namespace

// Sets up the window first and then its controls, from top to bottom. The fields stay empty until
// ShowPrepared.
EditDialog::EditDialog(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      calc_(calc) {
  const Row& window = RowOf(kControls, Part::Window);
  ApplyRow(*this, window);
  FollowPlacesInTabOrder(*this);
  // Changing a window flag hides a window that is already showing, so this is done before the
  // first show. The setting is read only here, once.
  if (calc_.settings.staysOnTop) setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowTitle(QText(window.caption));
  setFont(TahomaFont(11));
  // Sized to the fixed places below: the third field ends at 264 + 121 = 385 of 392, and the
  // bottom buttons end at 116 + 25 = 141 of 148.
  setFixedSize(392, 148);

  editFollowingBox = MakeControl<QCheckBox>(RowOf(kControls, Part::EditFollowingBox), this);
  editFollowingBox->setGeometry(8, 4, 376, 17);
  editFollowingBox->setChecked(true);

  number1Field = LabelledEdit(this, Part::Number1Field);
  actionField = LabelledEdit(this, Part::ActionField);
  actionField->setReadOnly(true);
  // Tab passes over the field because the action comes from the buttons, but a click still lets
  // its text be selected and copied.
  actionField->setFocusPolicy(Qt::ClickFocus);
  SetFace(actionField, true);
  number2Field = LabelledEdit(this, Part::Number2Field);

  auto* actionsLabel = MakeControl<QLabel>(RowOf(kControls, Part::ActionsLabel), this);
  actionsLabel->setGeometry(8, 64, 200, 13);

  const QPalette tints[2] = {TintedPalette(palette(), QColor(128, 0, 0)),
                             TintedPalette(palette(), QColor(0, 128, 0))};
  for (const Row& row : RowsOf(kControls, Part::ActionButton)) {
    auto* b = MakeControl<QPushButton>(row, this);
    b->setGeometry(row.x, 80, row.w, 28);
    b->setFocusPolicy(Qt::TabFocus);  // a click leaves the focus where it was
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // whichever one has the focus.
    b->setAutoDefault(false);
    b->setPalette(tints[static_cast<int>(row.tint)]);
    if (row.pixels != 11 || row.bold) b->setFont(TahomaFont(row.pixels, row.bold));
    // The text sent can differ from the caption: the ",00" button stores "Rn,00". The "%" row has
    // no fixed text, since its result depends on what the field already holds, so it goes to its
    // click method.
    if (row.action) {
      const QString action = QText(row.action);
      connect(b, &QPushButton::clicked, this, [this, action] { SetAction(action); });
    } else {
      connect(b, &QPushButton::clicked, this, row.click);
    }
  }

  // Makes one button of the bottom row; each such row must name its click method, as it is
  // connected without a check.
  const auto makeButton = [this](Part part) {
    const Row& row = RowOf(kControls, part);
    auto* b = MakeControl<QPushButton>(row, this);
    b->setGeometry(row.x, 116, row.w, 25);
    b->setAutoDefault(false);
    if (row.bold) b->setFont(TahomaFont(11, true));
    connect(b, &QPushButton::clicked, this, row.click);
    return b;
  };
  QPushButton* ok = makeButton(Part::OkButton);
  engineeringButton = makeButton(Part::EngineeringButton);
  SetDialogButtons(*this, ok, makeButton(Part::CancelButton));
  // Until the engineering window exists.
  engineeringButton->setEnabled(false);
  number2Field->setFocus();  // where the new number is typed, as before the first Tab
}

// Only switches number #1 between typed and taken over; the texts are read later, in ShowPrepared.
// For record 1 the field is white, editable and without a hint. For record 2 it is read-only, has
// the button colour, and its hint says why.
void EditDialog::Prepare(int record) {
  record_ = record;
  const bool typed = record == 1;
  number1Field->setReadOnly(!typed);
  // A number the record takes from the one before is read, not typed: no Tab stop.
  number1Field->setFocusPolicy(typed ? Qt::StrongFocus : Qt::ClickFocus);
  SetFace(number1Field, !typed);
  number1Field->setToolTip(typed ? QString() : QText(RowOf(kControls, Part::Number1Field).hint));
}

void EditDialog::ShowPrepared() {
  // With a number outside the sheet's records nothing is read, and the fields keep their earlier
  // text.
  if (record_ >= 0 && record_ < SheetTable::sheetCapacity) {
    const ExpressionRecord& r = calc_.sheet.records[record_];
    number1Field->setText(QText(r.number1));
    number2Field->setText(QText(r.number2));
    actionField->setText(QText(r.action));
  }
  CentreOnScreen(*this);
  ShowInFront(*this);
}

void EditDialog::SetEngineeringAvailable(bool available) {
  engineeringButton->setEnabled(available);
}

// The engineering window's way in: it replaces the action just as one of the dialog's own buttons
// would.
void EditDialog::PickAction(const QString& name) { SetAction(name); }

void EditDialog::PickNumber2(const QString& text) { number2Field->setText(text); }

void EditDialog::SetAction(const QString& action) { actionField->setText(action); }

// Works on the action now in the field, not the one in the record, so an action picked a moment
// ago is the one that gets the percent.
void EditDialog::PercentClick() {
  SetAction(QText(PercentAction(actionField->text().toStdString())));
}

// The texts are copied before the recompute, so nothing it sets off can change them halfway. The
// checkbox decides whether the change goes on past record_.
void EditDialog::OkClick() {
  const std::string number1 = number1Field->text().toStdString();
  const std::string action = actionField->text().toStdString();
  const std::string number2 = number2Field->text().toStdString();
  CatchAndReport(calc_, [&] {
    RecomputeChain(calc_, number1, action, editFollowingBox->isChecked(), record_, number2);
  });
  // Closed also when a number was refused.
  hide();
  Q_EMIT Changed();
}

// Reached from the button and, through reject, from Escape and the close box. Typed text may stay
// in the hidden fields; the next ShowPrepared overwrites it.
void EditDialog::CancelClick() { hide(); }

void EditDialog::EngineeringClick() { Q_EMIT EngineeringRequested(); }

}  // namespace veltox
