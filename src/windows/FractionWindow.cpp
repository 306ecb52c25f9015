#include "windows/FractionWindow.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string_view>

#include "core/CatchAndReport.h"
#include "core/KeyTable.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"
#include "ui/VirtualKey.h"

namespace veltox {

namespace {


QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                  int h) {
  auto* label = new QLabel(QText(caption), parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(x, y, w, h);
  return label;
}

}  // namespace

FractionWindow::FractionWindow(Calculator& calc, QWidget* parent) : QDialog(parent), calc_(calc) {
  setObjectName(QStringLiteral("DrobForm"));
  setWindowTitle(QStringLiteral("Дробный калькулятор"));
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint;
  if (calc_.settings.staysOnTop) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  setFont(TahomaFont(11));
  setFixedSize(312, 206);

  MakeLabel(this, "Label2", "Дробь #1", 8, 4, 81, 13);
  MakeLabel(this, "Label3", "Дробь #2", 112, 4, 81, 13);
  MakeLabel(this, "Label4", "Ответ:", 216, 4, 88, 13);

  auto* fractionBar = new QFrame(this);
  fractionBar->setObjectName(QStringLiteral("Shape1"));
  fractionBar->setGeometry(8, 45, 297, 1);
  fractionBar->setAutoFillBackground(true);
  QPalette black = fractionBar->palette();
  black.setColor(QPalette::Window, Qt::black);
  fractionBar->setPalette(black);
  // The signs between the columns are drawn over the bar, which runs on unbroken beneath them.
  MakeLabel(this, "Label6", "", 92, 38, 17, 13);
  MakeLabel(this, "Label1", "  =  ", 194, 38, 21, 13);

  struct FieldSpec {
    const char* name;
    const char* hint;
    int x, y, w;
    std::string FractionCalculator::*text;
    bool stripsOperators;
  };
  const char* const copyHint = "Для копирования выделите и нажмите Ctrl+C";
  const FieldSpec fieldSpecs[] = {
      {"c1", "Числитель первой дроби", 8, 20, 81, &FractionCalculator::numerator1, true},
      {"z1", "Знаменатель первой дроби (не должен равняться нулю)", 8, 50, 81,
       &FractionCalculator::denominator1, true},
      {"c2", "Числитель второй дроби", 112, 20, 81, &FractionCalculator::numerator2, true},
      {"z2", "Знаменатель второй дроби (не должен равняться нулю)", 112, 50, 81,
       &FractionCalculator::denominator2, true},
      {"co", copyHint, 216, 20, 88, &FractionCalculator::answerNumerator, false},
      {"zo", copyHint, 216, 50, 88, &FractionCalculator::answerDenominator, false},
      {"dvo", copyHint, 136, 78, 168, &FractionCalculator::answerDecimal, false},
  };
  for (const FieldSpec& row : fieldSpecs) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(row.name));
    edit->setGeometry(row.x, row.y, row.w, 21);
    edit->setToolTip(QText(row.hint));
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
  MakeLabel(this, "Label5", "Десятичный вид ответа:", 8, 82, 125, 13);

  auto* actionsBox = new QGroupBox(QText("Действия с дробями"), this);
  actionsBox->setObjectName(QStringLiteral("GroupBox1"));
  actionsBox->setGeometry(8, 104, 297, 70);

  struct ButtonSpec {
    const char* name;
    const char* caption;
    const char* hint;
    int x, y, w, h;
    bool inFrame;
    void (FractionWindow::*click)();
  };
  const ButtonSpec buttons[] = {
      {"sloh", "Сложить (+)", "Сложить первую и вторую дробь", 8, 18, 137, 23, true,
       &FractionWindow::AddFractionsClick},
      {"vct", "Вычесть (-)", "Вычесть из  первой  вторую дробь", 152, 18, 137, 23, true,
       &FractionWindow::SubtractFractionsClick},
      {"umn", "Умножить (*)", "Умножить первую на вторую дробь", 8, 43, 137, 23, true,
       &FractionWindow::MultiplyFractionsClick},
      {"rzd", "Разделить (/)", "Разделить первую на вторую дробь", 152, 43, 137, 23, true,
       &FractionWindow::DivideFractionsClick},
      {"reztocalc", "рез. в калькулятор",
       "Отправить десятичный вид ответа в поле ввода калькулятора", 8, 179, 121, 23, false,
       &FractionWindow::AnswerToInputClick},
      {"clearall", "Очистить все", "Очистить все поля ввода и ответов", 136, 179, 89, 23, false,
       &FractionWindow::ClearAllClick},
      {"Close1", "Закрыть", "", 232, 179, 73, 23, false, &FractionWindow::CloseClick},
  };
  for (const ButtonSpec& row : buttons) {
    auto* b =
        new QPushButton(QText(row.caption), row.inFrame ? static_cast<QWidget*>(actionsBox) : this);
    b->setObjectName(QLatin1String(row.name));
    if (*row.hint) b->setToolTip(QText(row.hint));
    b->setGeometry(row.x, row.y, row.w, row.h);
    b->setAutoDefault(false);  // Enter in a field presses nothing
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, row.click);
    if (std::string_view(row.name) == "clearall") b->setFocusPolicy(Qt::ClickFocus);
    if (std::string_view(row.name) == "Close1") b->setFont(TahomaFont(11, true));
  }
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
  Run([&] {
    show();
    raise();
    activateWindow();
  });
}

void FractionWindow::AddFractionsClick() {
  Run([&] { fractions_.AddFractionsClick(calc_); });
}
void FractionWindow::SubtractFractionsClick() {
  Run([&] { fractions_.SubtractFractionsClick(calc_); });
}
void FractionWindow::MultiplyFractionsClick() {
  Run([&] { fractions_.MultiplyFractionsClick(calc_); });
}
void FractionWindow::DivideFractionsClick() {
  Run([&] { fractions_.DivideFractionsClick(calc_); });
}
void FractionWindow::AnswerToInputClick() {
  Run([&] { fractions_.AnswerToInputClick(calc_); });
}
void FractionWindow::ClearAllClick() {
  Run([&] { fractions_.ClearAllClick(); });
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

void FractionWindow::FormKeyDown(int vk) { OperatorKey(vk); }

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
    const QString name = watched->objectName();
    return name != QLatin1String("c1") && name != QLatin1String("z1") &&
           name != QLatin1String("c2") && name != QLatin1String("z2");
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace veltox
