#pragma once
// The settings dialog "Настройка": four tabs of settings and "Ok", "Вернуть старые настройки"
// and "отмена". It works on its controls only; "Ok" copies them into the settings, saves and
// applies them. The rules live in SettingsDialogLogic; this window mirrors SettingsControls.

#include <QDialog>

#include "core/Calculator.h"
#include "settings/SettingsDialogLogic.h"
#include "settings/SettingsHost.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace veltox {

class ColorBox;

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SettingsDialog(Calculator& calc, QWidget* parent = nullptr);

  // The main window and the shell, once they are wired.
  void SetHost(SettingsHost* host) { host_ = host; }
  // The dialog holds no calculator state.
  void Repaint() {}

  // Fills the controls from the settings, brings tab (0 to 3; -1 the one last shown) to the
  // front and shows the dialog.
  void Open(int tab);
  void LoadControls();

 Q_SIGNALS:
  void Changed();

 public Q_SLOTS:
  void OkClick();
  void RestoreOldClick();
  void CancelClick();
  void ChangeFontClick();
  void NewSchemeClick();
  void ChooseSchemeClick();
  void StandardSchemeClick();
  void TransparencyChanged();
  void DecimalCountChanged();
  // Escape is "отмена".
  void reject() override { CancelClick(); }

 protected:
  // The close box undoes nothing.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  SettingsControls Pull() const;
  void Push(const SettingsControls& controls);
  void NeedsRestart() { state_.noRestart = false; }

  Calculator& calc_;
  SettingsHost* host_ = nullptr;
  SettingsDialogState state_;

  QTabWidget* settingsTabs = nullptr;
  QPushButton* okButton = nullptr;
  QCheckBox* miniModeBox = nullptr;
  QCheckBox* openSheetBox = nullptr;
  QCheckBox* openEngineeringBox = nullptr;
  QCheckBox* stayOnTopBox = nullptr;
  QCheckBox* translucentBox = nullptr;
  QLineEdit* transparencyField = nullptr;
  QCheckBox* autoOpacityBox = nullptr;
  QCheckBox* flatButtonsBox = nullptr;
  QLabel* schemeFileLabel = nullptr;
  ColorBox* inputButtonsColorBox = nullptr;
  ColorBox* mainActionsColorBox = nullptr;
  ColorBox* otherActionsColorBox = nullptr;
  ColorBox* windowColorBox = nullptr;
  QRadioButton* standardPrecision = nullptr;
  QRadioButton* accountingPrecision = nullptr;
  QRadioButton* specialPrecision = nullptr;
  QGroupBox* specialOptionsGroup = nullptr;
  QLineEdit* decimalCountField = nullptr;
  QCheckBox* padWithZerosBox = nullptr;
  QCheckBox* roundBox = nullptr;
  QCheckBox* autoCopyBox = nullptr;
  QCheckBox* loadMemoryBox = nullptr;
  QCheckBox* showClockBox = nullptr;
};

}  // namespace veltox
