#include "windows/EditDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/CatchAndReport.h"
#include "operations/ActionSheet.h"
#include "ui/OnScreen.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

enum class Tint { Maroon, Green };

struct ActionButton {
  const char* name;
  const char* caption;
  const char* hint;
  const char* action;  // as the sheet stores it; nullptr: "%", which adds a percent to it
  Tint tint;
  bool bold;
  int pixels;
};

// In their row, left to right.
const ActionButton kActionButtons[] = {
    {"SpeedButton1", "+", "Изменить действие на сложение", "+", Tint::Maroon, true, 19},
    {"SpeedButton2", "-", "Изменить действие на вычитание", "-", Tint::Maroon, true, 19},
    {"SpeedButton3", "*", "Изменить действие на умножение", "*", Tint::Maroon, true, 19},
    {"SpeedButton4", "/", "Изменить действие на деление", "/", Tint::Maroon, true, 19},
    {"SpeedButton6", "int", "Изменить действие на выделение целой части", "int", Tint::Green, false,
     11},
    {"SpeedButton5", "1/x", "Изменить действие на нахождение обратного числу", "1/x", Tint::Green,
     false, 11},
    {"SpeedButton7", ",00",
     "Изменить действие на преобразование в десятичную дробь с 2 знаками после запятой (с "
     "округлением)",
     "Rn,00", Tint::Green, false, 11},
    {"SpeedButton9", "sqr", "Изменить действие на извлечение квадратного корня", "sqr", Tint::Green,
     false, 11},
    {"SpeedButton8", "x^2", "Изменить действие на возведение в квадрат", "x^2", Tint::Green, false,
     11},
    {"SpeedButton10", "%", "Действие с процентами", nullptr, Tint::Green, true, 11},
};

constexpr const char* kNumber1Hint =
    "Поле невозможно изменить, так как число #1 передается из предыдущего выражения";


QLineEdit* LabelledEdit(QWidget* parent, const char* name, const char* label, const char* hint,
                        int x) {
  auto* caption = new QLabel(QText(label), parent);
  caption->setGeometry(x, 24, 121, 13);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(x, 38, 121, 21);
  edit->setToolTip(QText(hint));
  caption->setBuddy(edit);
  return edit;
}

void SetFace(QLineEdit* edit, bool buttonFace) {
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, buttonFace ? p.color(QPalette::Button) : QColor(Qt::white));
  edit->setPalette(p);
}

}  // namespace

EditDialog::EditDialog(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      calc_(calc) {
  setObjectName(QStringLiteral("RedForm"));
  if (calc_.settings.staysOnTop) setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowTitle(QText("Изменение выражения"));
  setFont(TahomaFont(11));
  setFixedSize(392, 148);

  editFollowingBox = new QCheckBox(QText("Изменить все последующие выражения, связаннные с данным"), this);
  editFollowingBox->setObjectName(QStringLiteral("Ism"));
  editFollowingBox->setGeometry(8, 4, 376, 17);
  editFollowingBox->setChecked(true);
  editFollowingBox->setFocusPolicy(Qt::ClickFocus);

  number1Field = LabelledEdit(this, "Hislo1", "Число #1", kNumber1Hint, 8);
  number1Field->setFocusPolicy(Qt::ClickFocus);
  actionField = LabelledEdit(this, "Tdstv", "Действие", "Выберите действие из нижеперечисленных", 136);
  actionField->setReadOnly(true);
  actionField->setFocusPolicy(Qt::ClickFocus);
  SetFace(actionField, true);
  number2Field =
      LabelledEdit(this, "Hislo2", "Число #2",
                   "Нужно только для действий +, -, *, /   (для остальных не учитывается)", 264);

  auto* label3 = new QLabel(QText("Выберите действие:"), this);
  label3->setObjectName(QStringLiteral("Label3"));
  label3->setGeometry(8, 64, 200, 13);

  const QPalette tints[2] = {TintedPalette(palette(), QColor(128, 0, 0)),
                             TintedPalette(palette(), QColor(0, 128, 0))};
  int x = 8;
  for (const ActionButton& row : kActionButtons) {
    auto* b = new QPushButton(QText(row.caption), this);
    b->setObjectName(QLatin1String(row.name));
    b->setToolTip(QText(row.hint));
    b->setGeometry(x, 80, 36, 28);
    b->setFocusPolicy(Qt::NoFocus);  // like a speed button
    b->setAutoDefault(false);
    b->setPalette(tints[static_cast<int>(row.tint)]);
    if (row.pixels != 11 || row.bold) b->setFont(TahomaFont(row.pixels, row.bold));
    x += 38;
    if (row.action) {
      const QString action = QText(row.action);
      connect(b, &QPushButton::clicked, this, [this, action] { SetAction(action); });
    } else {
      connect(b, &QPushButton::clicked, this, &EditDialog::PercentClick);
    }
  }

  struct Command {
    const char* name;
    const char* caption;
    int x, w;
    bool bold;
    void (EditDialog::*click)();
  };
  const Command commands[] = {
      {"Button1", "Ok", 8, 75, true, &EditDialog::Button1Click},
      {"IngD", "Выбрать инженерные действия ...", 90, 210, false, &EditDialog::EngineeringClick},
      {"Button2", "отмена", 307, 77, false, &EditDialog::Button2Click},
  };
  for (const Command& row : commands) {
    auto* b = new QPushButton(QText(row.caption), this);
    b->setObjectName(QLatin1String(row.name));
    b->setGeometry(row.x, 116, row.w, 25);
    b->setAutoDefault(false);
    if (row.bold) b->setFont(TahomaFont(11, true));
    connect(b, &QPushButton::clicked, this, row.click);
    if (row.click == &EditDialog::EngineeringClick) engineeringButton = b;
  }
  // Until the engineering window exists.
  engineeringButton->setEnabled(false);
}

void EditDialog::Prepare(int record) {
  record_ = record;
  const bool typed = record == 1;
  number1Field->setReadOnly(!typed);
  SetFace(number1Field, !typed);
  number1Field->setToolTip(typed ? QString() : QText(kNumber1Hint));
}

void EditDialog::Open() {
  if (record_ >= 0 && record_ < SheetTable::sheetCapacity) {
    const ExpressionRecord& r = calc_.sheet.records[record_];
    number1Field->setText(QText(r.number1));
    number2Field->setText(QText(r.number2));
    actionField->setText(QText(r.action));
  }
  CentreOnScreen(*this);
  show();
  raise();
  activateWindow();
}

void EditDialog::SetEngineeringAvailable(bool available) { engineeringButton->setEnabled(available); }

void EditDialog::PickAction(const QString& name) { SetAction(name); }

void EditDialog::PickNumber2(const QString& text) { number2Field->setText(text); }

void EditDialog::SetAction(const QString& action) { actionField->setText(action); }

void EditDialog::PercentClick() { SetAction(QText(PercentAction(actionField->text().toStdString()))); }

void EditDialog::Button1Click() {
  const std::string number1 = number1Field->text().toStdString();
  const std::string action = actionField->text().toStdString();
  const std::string number2 = number2Field->text().toStdString();
  CatchAndReport(
      calc_, [&] { RecomputeChain(calc_, number1, action, editFollowingBox->isChecked(), record_, number2); });
  // Closed also when a number was refused.
  hide();
  Q_EMIT Changed();
}

void EditDialog::Button2Click() { hide(); }

void EditDialog::EngineeringClick() { Q_EMIT EngineeringRequested(); }

}  // namespace veltox
