#include "windows/TextInputDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/ControlTable.h"
#include "ui/KeyboardNavigation.h"
#include "ui/PlainText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

enum class Part { Window, Prompt, AnswerField, YesButton, NoButton };

struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  int x = 0, y = 0, w = 0, h = 0;
  void (TextInputDialog::*click)() = nullptr;  // a button
};

// part, name, caption, hint, accessible name, x, y, w, h; a button's click. The title and the
// prompt are the caller's.
const Row kControls[] = {
    {Part::Window, "ZplForm"},
    {Part::Prompt, "Label1", "", "", "", 8, 8, 273, 16},
    {Part::AnswerField, "Edit1", "", "", "Ответ", 8, 28, 273, 21},
    // "Да" first, so it follows the edit field in the tab order.
    {Part::YesButton, "Button2", "Да", "", "Да", 64, 60, 75, 25, &TextInputDialog::YesClick},
    {Part::NoButton, "Button1", "нет", "", "Нет", 152, 60, 75, 25, &TextInputDialog::NoClick},
};

// The control of a part in its place.
template <typename Control>
Control* Make(Part part, QWidget* parent) {
  return MakePlacedControl<Control>(RowOf(kControls, part), parent);
}

}  // namespace

TextInputDialog::TextInputDialog(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      calc_(calc) {
  ApplyRow(*this, RowOf(kControls, Part::Window));
  FollowPlacesInTabOrder(*this);
  setFont(TahomaFont(11));
  // Without a parent QDialog centres itself on the screen each time it is shown.
  setFixedSize(289, 93);

  promptLabel = Make<QLabel>(Part::Prompt, this);
  promptLabel->setTextFormat(Qt::PlainText);

  answerField = Make<QLineEdit>(Part::AnswerField, this);

  const auto makeButton = [this](Part part) {
    auto* b = Make<QPushButton>(part, this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, RowOf(kControls, part).click);
    return b;
  };
  yesButton = makeButton(Part::YesButton);
  makeButton(Part::NoButton);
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

void TextInputDialog::YesClick() { accept(); }

void TextInputDialog::NoClick() { reject(); }

}  // namespace veltox
