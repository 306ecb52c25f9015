#include "windows/FractionWindow.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/CatchAndReport.h"
#include "core/KeyTable.h"
#include "ui/ControlTable.h"
#include "ui/OnScreen.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"
#include "ui/VirtualKey.h"

namespace veltox {

namespace {

enum class Part {
  Window,
  Heading,  // over a column
  FractionBar,
  Sign,  // between the columns
  Field,
  AnswerLabel,
  ActionsBox,
  ActionButton,  // in the box
  Button,        // below it
};

struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  int x = 0, y = 0, w = 0, h = 0;
  // A field: its text in the model, and whether a typed operator is stripped from it.
  std::string FractionCalculator::*text = nullptr;
  bool stripsOperators = false;
  // A button.
  void (FractionWindow::*click)() = nullptr;
  bool bold = false;
  bool clickFocus = false;  // not a tab stop
};

constexpr const char* kCopyHint = "Для копирования выделите и нажмите Ctrl+C";

// part, name, caption, hint, accessible name, x, y, w, h; a field's text and stripsOperators; a
// button's click, bold and clickFocus.
const Row kControls[] = {
    {Part::Window, "DrobForm", "Дробный калькулятор"},
    {Part::Heading, "Label2", "Дробь #1", "", "", 8, 4, 81, 13},
    {Part::Heading, "Label3", "Дробь #2", "", "", 112, 4, 81, 13},
    {Part::Heading, "Label4", "Ответ:", "", "", 216, 4, 88, 13},
    // The signs between the columns are drawn over the bar, which runs on unbroken beneath them.
    {Part::FractionBar, "Shape1", "", "", "", 8, 45, 297, 1},
    {Part::Sign, "Label6", "", "", "", 92, 38, 17, 13},
    {Part::Sign, "Label1", "  =  ", "", "", 194, 38, 21, 13},
    {Part::Field, "c1", "", "Числитель первой дроби", "Числитель первой дроби", 8, 20, 81, 21,
     &FractionCalculator::numerator1, true},
    {Part::Field, "z1", "", "Знаменатель первой дроби (не должен равняться нулю)",
     "Знаменатель первой дроби", 8, 50, 81, 21, &FractionCalculator::denominator1, true},
    {Part::Field, "c2", "", "Числитель второй дроби", "Числитель второй дроби", 112, 20, 81, 21,
     &FractionCalculator::numerator2, true},
    {Part::Field, "z2", "", "Знаменатель второй дроби (не должен равняться нулю)",
     "Знаменатель второй дроби", 112, 50, 81, 21, &FractionCalculator::denominator2, true},
    {Part::Field, "co", "", kCopyHint, "Числитель ответа", 216, 20, 88, 21,
     &FractionCalculator::answerNumerator},
    {Part::Field, "zo", "", kCopyHint, "Знаменатель ответа", 216, 50, 88, 21,
     &FractionCalculator::answerDenominator},
    {Part::Field, "dvo", "", kCopyHint, "Десятичный вид ответа", 136, 78, 168, 21,
     &FractionCalculator::answerDecimal},
    {Part::AnswerLabel, "Label5", "Десятичный вид ответа:", "", "", 8, 82, 125, 13},
    {Part::ActionsBox, "GroupBox1", "Действия с дробями", "", "", 8, 104, 297, 70},
    {Part::ActionButton, "sloh", "Сложить (+)", "Сложить первую и вторую дробь", "Сложить дроби", 8,
     18, 137, 23, nullptr, false, &FractionWindow::AddFractionsClick},
    {Part::ActionButton, "vct", "Вычесть (-)", "Вычесть из  первой  вторую дробь", "Вычесть дроби",
     152, 18, 137, 23, nullptr, false, &FractionWindow::SubtractFractionsClick},
    {Part::ActionButton, "umn", "Умножить (*)", "Умножить первую на вторую дробь", "Умножить дроби",
     8, 43, 137, 23, nullptr, false, &FractionWindow::MultiplyFractionsClick},
    {Part::ActionButton, "rzd", "Разделить (/)", "Разделить первую на вторую дробь",
     "Разделить дроби", 152, 43, 137, 23, nullptr, false, &FractionWindow::DivideFractionsClick},
    {Part::Button, "reztocalc", "рез. в калькулятор",
     "Отправить десятичный вид ответа в поле ввода калькулятора", "Результат в калькулятор", 8, 179,
     121, 23, nullptr, false, &FractionWindow::AnswerToInputClick},
    {Part::Button, "clearall", "Очистить все", "Очистить все поля ввода и ответов", "Очистить все",
     136, 179, 89, 23, nullptr, false, &FractionWindow::ClearAllClick, false, true},
    {Part::Button, "Close1", "Закрыть", "", "Закрыть дробный калькулятор", 232, 179, 73, 23,
     nullptr, false, &FractionWindow::CloseClick, true},
};

// The control of a row in its place.
template <typename Control>
Control* Make(const Row& row, QWidget* parent) {
  auto* control = MakeControl<Control>(row, parent);
  control->setGeometry(row.x, row.y, row.w, row.h);
  return control;
}

}  // namespace

FractionWindow::FractionWindow(Calculator& calc, QWidget* parent) : QDialog(parent), calc_(calc) {
  ApplyWindowRow(*this, RowOf(kControls, Part::Window));
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint;
  if (calc_.settings.staysOnTop) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  setFont(TahomaFont(11));
  setFixedSize(312, 206);

  for (const Row& row : RowsOf(kControls, Part::Heading)) Make<QLabel>(row, this);

  auto* fractionBar = Make<QFrame>(RowOf(kControls, Part::FractionBar), this);
  fractionBar->setAutoFillBackground(true);
  QPalette black = fractionBar->palette();
  black.setColor(QPalette::Window, Qt::black);
  fractionBar->setPalette(black);
  for (const Row& row : RowsOf(kControls, Part::Sign)) Make<QLabel>(row, this);

  for (const Row& row : RowsOf(kControls, Part::Field)) {
    auto* edit = Make<QLineEdit>(row, this);
    edit->installEventFilter(this);
    const Field field{edit, row.text, row.stripsOperators};
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
      std::string& model = fractions_.*field.text;
      model = text.toStdString();
      if (field.stripsOperators && FractionCalculator::DropTypedOperator(model))
        field.edit->setText(QText(model));
    });
    fields_.push_back(field);
  }
  Make<QLabel>(RowOf(kControls, Part::AnswerLabel), this);

  auto* actionsBox = Make<QGroupBox>(RowOf(kControls, Part::ActionsBox), this);

  const auto makeButtons = [this](Part part, QWidget* under) {
    for (const Row& row : RowsOf(kControls, part)) {
      auto* b = Make<QPushButton>(row, under);
      b->setAutoDefault(false);  // Enter in a field presses nothing
      b->installEventFilter(this);
      connect(b, &QPushButton::clicked, this, row.click);
      if (row.clickFocus) b->setFocusPolicy(Qt::ClickFocus);
      if (row.bold) b->setFont(TahomaFont(11, true));
    }
  };
  makeButtons(Part::ActionButton, actionsBox);
  makeButtons(Part::Button, this);
}

void FractionWindow::Repaint() {
  // Only a changed text is set, so the cursor stays where the user left it.
  for (const Field& field : fields_) {
    const QString text = QText(fractions_.*field.text);
    if (field.edit->text() != text) field.edit->setText(text);
  }
}

// The model's handlers report their own failures; this keeps anything that still escapes
// from leaving the event handler.
template <typename Op>
void FractionWindow::Run(Op op) {
  CatchAndReport(calc_, op);
  Repaint();
  Q_EMIT Changed();
}

void FractionWindow::FractionsClick() {
  Run([&] { ShowInFront(*this); });
}

void FractionWindow::AddFractionsClick() {
  Run([&] { fractions_.AddFractions(calc_); });
}
void FractionWindow::SubtractFractionsClick() {
  Run([&] { fractions_.SubtractFractions(calc_); });
}
void FractionWindow::MultiplyFractionsClick() {
  Run([&] { fractions_.MultiplyFractions(calc_); });
}
void FractionWindow::DivideFractionsClick() {
  Run([&] { fractions_.DivideFractions(calc_); });
}
void FractionWindow::AnswerToInputClick() {
  Run([&] { fractions_.AnswerToInput(calc_); });
}
void FractionWindow::ClearAllClick() {
  Run([&] { fractions_.ClearFractions(); });
}
void FractionWindow::CloseClick() { hide(); }

bool FractionWindow::OperatorKey(int vk) {
  // The keypad's operator keys (the numeric pad's) run the operation of the same sign.
  const std::optional<Command> command = CommandForKey(vk);
  if (!command) return false;
  switch (*command) {
    case Command::Multiply:
      MultiplyFractionsClick();
      return true;
    case Command::Plus:
      AddFractionsClick();
      return true;
    case Command::Minus:
      SubtractFractionsClick();
      return true;
    case Command::Divide:
      DivideFractionsClick();
      return true;
    default:
      return false;
  }
}

void FractionWindow::KeyDown(int vk) { OperatorKey(vk); }

void FractionWindow::keyPressEvent(QKeyEvent* event) {
  if (OperatorKey(ToVirtualKey(*event))) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);  // Escape still closes the window
}

bool FractionWindow::eventFilter(QObject* watched, QEvent* event) {
  // The fields and buttons share the form's keys. In the four fractions' fields the operator
  // is still typed after its operation ran: a trailing one is stripped, a leading minus stays.
  // The answer fields, which are not stripped, never take it.
  if (event->type() == QEvent::KeyPress &&
      OperatorKey(ToVirtualKey(static_cast<const QKeyEvent&>(*event)))) {
    const auto field = std::find_if(fields_.begin(), fields_.end(),
                                    [watched](const Field& f) { return f.edit == watched; });
    return field == fields_.end() || !field->stripsOperators;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace veltox
