#pragma once
// The error window: the code and message of a failure, with ways out (skip, reload the
// autosave, help, restart, mail to the developer). It is left only through its own buttons.
// Its controls by object name: kControls at the top of ErrorWindow.cpp.

#include <QDialog>
#include <functional>
#include <string>

#include "core/Calculator.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace veltox {

class ErrorWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ErrorWindow(Calculator& calc, QWidget* parent = nullptr);

  // Replaces the texts; runs the window modally unless it is open already (a failure
  // reported by one of its own buttons).
  void ShowError(const std::string& code, const std::string& message);

  // "Загрузить автосохранение": set by main once the autosave loader exists.
  std::function<void()> LoadAutosaveRequested;

 public Q_SLOTS:
  void LoadAutosaveClick();
  void HelpClick();
  void MailClick();
  void RestartClick();
  void SkipClick();
  // The title bar and Escape cannot close the window.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Calculator& calc_;
  QLabel* codeLabel;
  QPlainTextEdit* descriptionField;
  QPushButton* skipButton;
};

}  // namespace veltox
