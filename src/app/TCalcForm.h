#pragma once
// The main window: the input field, the expression line, the keypad, the memory panel, the
// menu and the status bar. It keeps no calculator state: every handler makes one call into
// the model and repaints from it.

#include <QMainWindow>
#include <QString>
#include <vector>

#include "core/Calculator.h"

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace veltox {

class TCalcForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TCalcForm(Calculator& calc, QWidget* parent = nullptr);

  // Paints every text and enabled state the window shows from the model.
  void Repaint();

  // The key handler, by Windows virtual-key code; the script mode calls these by name.
  Q_INVOKABLE void KeyDown(int vk);
  Q_INVOKABLE void FormMouseWheelUp();
  Q_INVOKABLE void FormMouseWheelDown();

  // The sheet file named on the command line, opened by the deferred start-up.
  void SetCommandLineFile(const QString& path) { commandLineFile_ = path; }
  const QString& CommandLineFile() const { return commandLineFile_; }

 Q_SIGNALS:
  // The deferred start-up has run to its end.
  void StartupFinished();

 public Q_SLOTS:
  // Each handler gets the control it runs for (a button, a menu item), as a click on it.
  void NumButtonClick(QObject* from);
  void bNull1Click(QObject* from);
  void sbbk2Click(QObject* from = nullptr);
  void scce1Click(QObject* from = nullptr);
  void dstvClick(QObject* from);
  void sbravnClick(QObject* from = nullptr);
  void sbpmClick(QObject* from = nullptr);
  void sbsqrClick(QObject* from = nullptr);
  void sb1dxClick(QObject* from = nullptr);
  void sbokgClick(QObject* from = nullptr);
  void sbprcClick(QObject* from = nullptr);
  void sbintClick(QObject* from = nullptr);
  void SpeedButton19Click(QObject* from = nullptr);
  void copy1Click(QObject* from = nullptr);
  void paste1Click(QObject* from = nullptr);
  void openpmsClick(QObject* from = nullptr);
  void N3Click(QObject* from = nullptr);
  void Exitclic(QObject* from = nullptr);
  void Timer1Timer();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Handler = void (TCalcForm::*)(QObject* from);
  struct KeyTarget {
    const char* name;
    QAbstractButton* button;
    Handler handler;
  };

  void BuildControls();
  void BuildMenu();
  template <typename Op>
  void Run(Op op);
  // A menu item holds the key; it is not a hot key even while the item is disabled.
  bool IsMenuShortcut(const QKeyEvent& event, int vk) const;
  void WakeFromInactiveLook();
  void FormCloseQuery();

  Calculator& calc_;
  QString commandLineFile_;
  std::vector<KeyTarget> keyTargets_;
  std::vector<QAction*> shortcutActions_;
  std::vector<QRadioButton*> slotButtons_;
  int wheelRemainder_ = 0;

  QLabel* Tec = nullptr;
  QLabel* Calc = nullptr;
  QLabel* countPanel_ = nullptr;
  QLineEdit* FCopy = nullptr;
  QAction* Undo = nullptr;
  QAction* Redo = nullptr;
  QAction* Save = nullptr;
  QTimer* Timer1 = nullptr;
};

}  // namespace veltox
