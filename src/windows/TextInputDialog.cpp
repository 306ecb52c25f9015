#include "windows/TextInputDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/PlainText.h"
#include "ui/UiFont.h"

namespace veltox {

TextInputDialog::TextInputDialog(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      calc_(calc) {
  setObjectName(QStringLiteral("ZplForm"));
  setFont(TahomaFont(11));
  // Without a parent QDialog centres itself on the screen each time it is shown.
  setFixedSize(289, 93);

  promptLabel = new QLabel(this);
  promptLabel->setObjectName(QStringLiteral("Label1"));
  promptLabel->setGeometry(8, 8, 273, 16);
  promptLabel->setTextFormat(Qt::PlainText);

  answerField = new QLineEdit(this);
  answerField->setObjectName(QStringLiteral("Edit1"));
  answerField->setGeometry(8, 28, 273, 21);

  struct ButtonSpec {
    const char* name;
    const char* caption;
    int x;
    void (TextInputDialog::*click)();
  };
  // "Да" first, so it follows the edit field in the tab order.
  const ButtonSpec buttons[] = {
      {"Button2", "Да", 64, &TextInputDialog::Button2Click},
      {"Button1", "нет", 152, &TextInputDialog::Button1Click},
  };
  QPushButton* made[2];
  for (int k = 0; k < 2; ++k) {
    const ButtonSpec& row = buttons[k];
    made[k] = new QPushButton(QString::fromUtf8(row.caption), this);
    made[k]->setObjectName(QLatin1String(row.name));
    made[k]->setGeometry(row.x, 60, 75, 25);
    made[k]->setAutoDefault(false);
    connect(made[k], &QPushButton::clicked, this, row.click);
  }
  yesButton = made[0];
  yesButton->setFont(TahomaFont(11, true));
  yesButton->setDefault(true);
}

std::optional<std::string> TextInputDialog::Run(const std::string& title, const std::string& prompt,
                                         const std::string& initial) {
  // The rename question's title names a constant of a file.
  setWindowTitle(PlainWindowTitle(QString::fromStdString(title)));
  promptLabel->setText(QString::fromStdString(prompt));
  answerField->setText(QString::fromStdString(initial));
  answerField->selectAll();
  answerField->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return answerField->text().toStdString();
}

void TextInputDialog::Button2Click() { accept(); }

void TextInputDialog::Button1Click() { reject(); }

}  // namespace veltox
