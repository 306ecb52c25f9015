#pragma once
// The yes/no input dialog: a prompt, one edit field, "Да" and "нет". Used to name a new colour
// scheme and to rename a loaded constant whose name is taken.
// Its controls by object name: kControls at the top of TextInputDialog.cpp.

#include <QDialog>
#include <optional>
#include <string>

#include "core/Calculator.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace veltox {

class TextInputDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TextInputDialog(Calculator& calc, QWidget* parent = nullptr);

  // The dialog holds no calculator state.
  void Repaint() {}

  // Sets the caption, the prompt and the text, runs the dialog modally and gives the edited
  // text when "Да" closed it; nullopt for "нет", Escape or the close box.
  std::optional<std::string> Run(const std::string& title, const std::string& prompt,
                                 const std::string& initial);

 public Q_SLOTS:
  void YesClick();
  void NoClick();

 Q_SIGNALS:
  void Changed();

 private:
  [[maybe_unused]] Calculator& calc_;
  QLabel* promptLabel;
  QLineEdit* answerField;
  QPushButton* yesButton;
};

}  // namespace veltox
