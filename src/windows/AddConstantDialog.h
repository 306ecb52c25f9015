#pragma once
// The add-and-edit dialog "Добавить/изменить константу": a name, a value and a comment. It
// keeps no memory of the slot it was opened on; saving goes by the name.
// Its controls by object name: kControls at the top of AddConstantDialog.cpp.

#include <QDialog>
#include <functional>

#include "core/Calculator.h"

class QLineEdit;
class QPlainTextEdit;

namespace veltox {

class AddConstantDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AddConstantDialog(Calculator& calc, QWidget* parent = nullptr);

  // Holds no calculator state.
  void Repaint() {}

  // To add: the default fields, and the other windows stay usable.
  void OpenToAdd();
  // To edit slot i: its fields, modal. Modal without blocking the caller, so the script mode
  // can go on driving it; whenClosed runs once the dialog has closed.
  void OpenToEdit(int i, std::function<void()> whenClosed = {});

  void done(int result) override;

 Q_SIGNALS:
  void Changed();

 public Q_SLOTS:
  void SaveConstantClick();  // "Добавить/сохранить изменения"
  void CloseClick();         // "Закрыть"

 private:
  void Fill(const Constant& fields);
  void ShowCentred(Qt::WindowModality modality);

  Calculator& calc_;
  std::function<void()> whenClosed_;
  QLineEdit* nameField = nullptr;
  QLineEdit* valueField = nullptr;
  QPlainTextEdit* commentField = nullptr;
};

}  // namespace veltox
