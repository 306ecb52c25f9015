#pragma once
// The main window: the input field, the expression line, the keypad, the memory panel, the
// menu and the status bar. It keeps no calculator state: every handler makes one call into
// the model and repaints from it.

#include <QMainWindow>
#include <QString>
#include <vector>

#include "core/Calculator.h"
#include "core/StoredFont.h"

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace veltox {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Calculator& calc, QWidget* parent = nullptr);

  // Paints every text and enabled state the window shows from the model.
  void Repaint();

  // The key handler, by Windows virtual-key code; the script mode calls these by name.
  Q_INVOKABLE void KeyDown(int vk);
  Q_INVOKABLE void FormMouseWheelUp();
  Q_INVOKABLE void FormMouseWheelDown();

  // The sheet file named on the command line, opened by the deferred start-up.
  void SetCommandLineFile(const QString& path) { commandLineFile_ = path; }
  const QString& CommandLineFile() const { return commandLineFile_; }
  // A sheet file a later start of the program handed over, opened as this one's own was.
  void OpenHandedFile(const QString& path);
  // The menu items that carry a short-cut key.
  const std::vector<QAction*>& ShortcutActions() const { return shortcutActions_; }

  // ---- The settings and the window shell's part of this window (MainWindowShell.cpp) ----
  // The settings with this window's position and the input field's font.
  void ReadSettings();
  // False when the settings store could not keep them.
  bool WriteSettings();
  // Stay-on-top style and the controls below the input field moved by rfp.
  void ArrangeLayout();
  void RepaintMain();
  // The window's height as the design counts it: caption, menu row and border included.
  void SetDesignHeight(int height);
  // Only the expression line, the input field and the status bar, or the whole window.
  void ShowMiniMode(bool mini);
  int DesignHeight() const { return designHeight_; }
  // A font for the input field, applied at once; rfp follows the field's new height.
  void ChangeInputFont(const StoredFont& font);

 Q_SIGNALS:
  // The deferred start-up begins: the hidden windows are made now.
  void DeferredStartupBegins();
  // The deferred start-up has run to its end.
  void StartupFinished();
  // The model changed: the other windows repaint.
  void Changed();
  // Requests for the windows this one opens; main wires them.
  void ListClicked();
  void NumberInWordsRequested();
  void FractionsRequested();
  void EngineeringRequested();
  void SheetKey(const QString& which);  // "Return" (D) or "Edit" (X) in the sheet window
  void BringToFrontRequested();         // F
  // The close query runs: the other windows hand their positions to the model.
  void Closing();
  // The window shell's part of the deferred start-up: the notification-area icon, the windows
  // the settings open at start, the appearance.
  void ShellStartupRequested();
  // The settings dialog, with a tab to bring to the front (-1: the one last shown).
  void SettingsRequested(int tab);
  // Mini mode was switched: the appearance is applied again.
  void AppearanceRequested();
  void AboutRequested();
  // A key came in: the inactive look ends.
  void Woken();

 public Q_SLOTS:
  // Each handler gets the control it runs for (a button, a menu item), as a click on it.
  void DigitClick(QObject* from);
  void ZeroOrCommaClick(QObject* from);
  void BackspaceClick(QObject* from = nullptr);
  void ResetClick(QObject* from = nullptr);
  void OperatorClick(QObject* from);
  void EqualsClick(QObject* from = nullptr);
  void ChangeSignClick(QObject* from = nullptr);
  void SquareRootClick(QObject* from = nullptr);
  void ReciprocalClick(QObject* from = nullptr);
  void RoundToHundredthsClick(QObject* from = nullptr);
  void PercentClick(QObject* from = nullptr);
  void IntegerPartClick(QObject* from = nullptr);
  void SquareClick(QObject* from = nullptr);
  void CopyClick(QObject* from = nullptr);
  void PasteClick(QObject* from = nullptr);
  void UndoClick(QObject* from = nullptr);
  void RedoClick(QObject* from = nullptr);
  void ListClick(QObject* from = nullptr);
  void NumberInWordsClick(QObject* from = nullptr);
  void FractionsClick(QObject* from = nullptr);
  void EngineeringClick(QObject* from = nullptr);  // and N2
  void MemoryRecallClick(QObject* from = nullptr);
  void MemoryAddClick(QObject* from = nullptr);
  void MemorySubtractClick(QObject* from = nullptr);
  void MemoryClearClick(QObject* from = nullptr);
  void ExportTextClick(QObject* from = nullptr);
  void SaveClick(QObject* from = nullptr);
  void LoadClick(QObject* from = nullptr);
  void LoadAutosaveClick(QObject* from = nullptr);
  void RecentFileClick(QObject* from);  // bs0 … bs4
  void SaveConstantsClick(QObject* from = nullptr);
  void LoadConstantsClick(QObject* from = nullptr);
  void HelpClick(QObject* from = nullptr);
  void MailAuthorClick(QObject* from = nullptr);
  void SettingsClick(QObject* from = nullptr);  // and settingsAction in the notification-area menu
  void AppearanceTabClick(QObject* from = nullptr);
  void ColorSchemesTabClick(QObject* from = nullptr);
  void PrecisionTabClick(QObject* from = nullptr);
  void OtherTabClick(QObject* from = nullptr);
  void MiniModeClick(QObject* from = nullptr);
  void ThanksClick(QObject* from = nullptr);
  void AboutClick(QObject* from = nullptr);
  void ExitClick(QObject* from = nullptr);
  void RunDeferredStartup();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Handler = void (MainWindow::*)(QObject* from);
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
  // The menu bar keeps the keys after Esc closes a menu (or after Alt): Enter would drop the
  // menu again and Esc would not clear. Once no menu is open they go back to the key table.
  void TakeKeysBack();
  void TakeKeysBackLater();
  void FormCloseQuery();
  void ApplyInputFont();

  Calculator& calc_;
  int designHeight_ = 0;
  QString commandLineFile_;
  std::vector<KeyTarget> keyTargets_;
  std::vector<QAction*> shortcutActions_;
  std::vector<QRadioButton*> slotButtons_;
  int wheelRemainder_ = 0;

  QLabel* expressionLine = nullptr;
  QLabel* inputField = nullptr;
  QLabel* countPanel_ = nullptr;
  QLineEdit* copyBuffer = nullptr;
  QAction* Undo = nullptr;
  QAction* Redo = nullptr;
  QAction* Save = nullptr;
  QAction* recentFilesMenu = nullptr;
  std::vector<QAction*> recentItems_;
  QTimer* deferredStartTimer = nullptr;
  bool deferredStarted_ = false;
};

}  // namespace veltox
