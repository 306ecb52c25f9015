#pragma once
// The edit dialog "Изменение выражения": the action and number #2 of a recorded expression,
// and number #1 of the first one. Ok recomputes the record and, when Ism is ticked, the
// linked records after it. The dialog keeps only the number of the record it edits.
// Its controls by object name: kControls at the top of EditDialog.cpp.

#include <QDialog>
#include <QString>

#include "core/Calculator.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace veltox {

class EditDialog : public QDialog {
  Q_OBJECT

 public:
  explicit EditDialog(Calculator& calc, QWidget* parent = nullptr);

  void Repaint() {}

  // Number #1 is typed only in record 1; later records take it from the one before.
  void Prepare(int record);
  // Fills the fields from the record set by Prepare and shows the dialog, not modal.
  void ShowPrepared();
  int Record() const { return record_; }

  // The engineering window, while this dialog shows, picks for it instead.
  void SetEngineeringAvailable(bool available);
  void PickAction(const QString& name);
  void PickNumber2(const QString& text);

 Q_SIGNALS:
  void Changed();
  // "Выбрать инженерные действия ...": main shows the engineering window for this dialog.
  void EngineeringRequested();

 public Q_SLOTS:
  void PercentClick();  // "%"
  void OkClick();       // Ok
  void CancelClick();   // отмена
  void EngineeringClick();
  void reject() override { CancelClick(); }

 private:
  void SetAction(const QString& action);

  Calculator& calc_;
  int record_ = 0;
  QCheckBox* editFollowingBox = nullptr;
  QLineEdit* number1Field = nullptr;
  QLineEdit* actionField = nullptr;
  QLineEdit* number2Field = nullptr;
  QPushButton* engineeringButton = nullptr;
};

}  // namespace veltox
