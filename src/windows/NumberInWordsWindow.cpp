#include "windows/NumberInWordsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/CatchAndReport.h"
#include "ui/ControlTable.h"
#include "ui/OnScreen.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

enum class Part { Window, NumberLabel, NumberField, WordsLabel, WordsField, Button };

struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  int x = 0, y = 0, w = 0, h = 0;
  void (NumberInWordsWindow::*click)() = nullptr;  // a button
};

// part, name, caption, hint, accessible name, x, y, w, h; a button's click. A label sits just above
// its field.
const Row kControls[] = {
    {Part::Window, "PropForm", "Число прописью"},
    {Part::NumberLabel, "HisloLabel", "Число:", "", "", 8, 8, 305, 13},
    {Part::NumberField, "Hislo", "", "Для вставки числа из буфера нажмите Ctrl+C", "Число", 8, 24,
     305, 21},
    {Part::WordsLabel, "PropLabel", "Число прописью:", "", "", 8, 56, 425, 13},
    {Part::WordsField, "Prop", "", "Внимание!  Десятичные дроби прописываются до сотых ",
     "Число прописью", 8, 72, 425, 21},
    {Part::Button, "Napisat", "Написать >>", "Написать число прописью", "Написать число прописью",
     320, 22, 113, 25, &NumberInWordsWindow::ConvertClick},
    {Part::Button, "Copy", "Копировать число прописью в буфер",
     "Копировать число прописью в буфер обмена", "Копировать число прописью в буфер", 8, 104, 241,
     25, &NumberInWordsWindow::CopyClick},
    {Part::Button, "Close1", "Закрыть", "", "Закрыть", 352, 104, 81, 25,
     &NumberInWordsWindow::CloseClick},
};

// The control of a row in its place.
template <typename Control>
Control* Make(const Row& row, QWidget* parent) {
  auto* control = MakeControl<Control>(row, parent);
  control->setGeometry(row.x, row.y, row.w, row.h);
  return control;
}

// A field with its label.
QLineEdit* LabelledEdit(QWidget* parent, Part label, Part field) {
  auto* caption = Make<QLabel>(RowOf(kControls, label), parent);
  auto* edit = Make<QLineEdit>(RowOf(kControls, field), parent);
  caption->setBuddy(edit);
  return edit;
}

}  // namespace

NumberInWordsWindow::NumberInWordsWindow(Calculator& calc, QWidget* parent)
    : QDialog(parent), calc_(calc) {
  ApplyWindowRow(*this, RowOf(kControls, Part::Window));
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (calc_.settings.staysOnTop) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  setFont(TahomaFont(11));
  setFixedSize(441, 137);

  numberField = LabelledEdit(this, Part::NumberLabel, Part::NumberField);
  wordsField = LabelledEdit(this, Part::WordsLabel, Part::WordsField);
  wordsField->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  connect(numberField, &QLineEdit::textChanged, this,
          [this](const QString& text) { words_.numberText = text.toStdString(); });
  connect(wordsField, &QLineEdit::textChanged, this,
          [this](const QString& text) { words_.wordsText = text.toStdString(); });

  for (const Row& row : RowsOf(kControls, Part::Button)) {
    auto* b = Make<QPushButton>(row, this);
    b->setAutoDefault(false);  // Enter in a field presses nothing
    connect(b, &QPushButton::clicked, this, row.click);
  }
}

void NumberInWordsWindow::Repaint() {
  // Only a changed text is set, so the cursor stays where the user left it.
  if (numberField->text() != QText(words_.numberText))
    numberField->setText(QText(words_.numberText));
  if (wordsField->text() != QText(words_.wordsText)) wordsField->setText(QText(words_.wordsText));
}

// The model's handlers report their own failures; this keeps anything that still escapes
// from leaving the event handler.
template <typename Op>
void NumberInWordsWindow::Run(Op op) {
  CatchAndReport(calc_, op);
  Repaint();
  Q_EMIT Changed();
}

void NumberInWordsWindow::NumberInWordsClick() {
  Run([&] {
    words_.ConvertInputNumber(calc_);
    Repaint();
    ShowInFront(*this);
  });
}

void NumberInWordsWindow::ConvertClick() {
  Run([&] { words_.Convert(calc_); });
}

void NumberInWordsWindow::CopyClick() {
  Run([&] {
    wordsField->selectAll();
    words_.CopyWords(calc_);
  });
}

void NumberInWordsWindow::CloseClick() { hide(); }

}  // namespace veltox
