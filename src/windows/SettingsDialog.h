#pragma once
// The settings dialog "Настройка": four tabs of settings and "Ok", "Вернуть старые настройки"
// and "отмена". It works on its controls only; "Ok" copies them into the settings, saves and
// applies them. The rules live in SettingsDialogLogic; this window mirrors NstrControls.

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
  void BokClick();
  void VoldClick();
  void Button2Click();
  void IsmFontClick();
  void Button4Click();
  void Button1Click();
  void Button3Click();
  void ProcentChange();
  void KolvoZTChange();
  // Escape is "отмена".
  void reject() override { Button2Click(); }

 protected:
  // The close box undoes nothing.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  NstrControls Pull() const;
  void Push(const NstrControls& controls);
  void NeedsRestart() { state_.noRestart = false; }

  Calculator& calc_;
  SettingsHost* host_ = nullptr;
  NstrState state_;

  QTabWidget* PageControl1 = nullptr;
  QPushButton* Bok = nullptr;
  QCheckBox* ShowPole = nullptr;
  QCheckBox* OpenList = nullptr;
  QCheckBox* OpenING = nullptr;
  QCheckBox* Poverx = nullptr;
  QCheckBox* Przokna = nullptr;
  QLineEdit* Procent = nullptr;
  QCheckBox* AutUP = nullptr;
  QCheckBox* ProzrBut = nullptr;
  QLabel* LCFile = nullptr;
  ColorBox* CB1 = nullptr;
  ColorBox* CB2 = nullptr;
  ColorBox* CB3 = nullptr;
  ColorBox* CBMW = nullptr;
  QRadioButton* StdT = nullptr;
  QRadioButton* BuxT = nullptr;
  QRadioButton* OsbT = nullptr;
  QGroupBox* Group = nullptr;
  QLineEdit* KolvoZT = nullptr;
  QCheckBox* DostNullT = nullptr;
  QCheckBox* OkgT = nullptr;
  QCheckBox* AutocopyREZ = nullptr;
  QCheckBox* LoadMem = nullptr;
  QCheckBox* cShowClock = nullptr;
};

}  // namespace veltox
