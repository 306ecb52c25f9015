#include "windows/NumberInWordsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/CatchAndReport.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {


// A labelled edit field: the label sits just above the field.
QLineEdit* LabelledEdit(QWidget* parent, const char* name, const char* label, const char* hint,
                        int x, int y, int w) {
  auto* caption = new QLabel(QText(label), parent);
  caption->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
  caption->setGeometry(x, y - 16, w, 13);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(x, y, w, 21);
  edit->setToolTip(QText(hint));
  caption->setBuddy(edit);
  return edit;
}

}  // namespace

NumberInWordsWindow::NumberInWordsWindow(Calculator& calc, QWidget* parent) : QDialog(parent), calc_(calc) {
  setObjectName(QStringLiteral("PropForm"));
  setWindowTitle(QStringLiteral("Число прописью"));
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (calc_.settings.staysOnTop) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  setFont(TahomaFont(11));
  setFixedSize(441, 137);

  numberField = LabelledEdit(this, "Hislo", "Число:", "Для вставки числа из буфера нажмите Ctrl+C", 8, 24,
                       305);
  wordsField = LabelledEdit(this, "Prop",
                      "Число прописью:", "Внимание!  Десятичные дроби прописываются до сотых ", 8,
                      72, 425);
  wordsField->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  connect(numberField, &QLineEdit::textChanged, this,
          [this](const QString& text) { words_.numberText = text.toStdString(); });
  connect(wordsField, &QLineEdit::textChanged, this,
          [this](const QString& text) { words_.wordsText = text.toStdString(); });

  struct ButtonSpec {
    const char* name;
    const char* caption;
    const char* hint;
    int x, y, w, h;
    void (NumberInWordsWindow::*click)();
  };
  const ButtonSpec buttons[] = {
      {"Napisat", "Написать >>", "Написать число прописью", 320, 22, 113, 25,
       &NumberInWordsWindow::ConvertClick},
      {"Copy", "Копировать число прописью в буфер", "Копировать число прописью в буфер обмена", 8,
       104, 241, 25, &NumberInWordsWindow::CopyClick},
      {"Close1", "Закрыть", "", 352, 104, 81, 25, &NumberInWordsWindow::CloseClick},
  };
  for (const ButtonSpec& row : buttons) {
    auto* b = new QPushButton(QText(row.caption), this);
    b->setObjectName(QLatin1String(row.name));
    if (*row.hint) b->setToolTip(QText(row.hint));
    b->setGeometry(row.x, row.y, row.w, row.h);
    b->setAutoDefault(false);  // Enter in a field presses nothing
    connect(b, &QPushButton::clicked, this, row.click);
  }
}

void NumberInWordsWindow::Repaint() {
  // Only a changed text is set, so the cursor stays where the user left it.
  if (numberField->text() != QText(words_.numberText)) numberField->setText(QText(words_.numberText));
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
    words_.NumberInWordsClick(calc_);
    Repaint();
    show();
    raise();
    activateWindow();
  });
}

void NumberInWordsWindow::ConvertClick() {
  Run([&] { words_.ConvertClick(calc_); });
}

void NumberInWordsWindow::CopyClick() {
  Run([&] {
    wordsField->selectAll();
    words_.CopyClick(calc_);
  });
}

void NumberInWordsWindow::CloseClick() { hide(); }

}  // namespace veltox
