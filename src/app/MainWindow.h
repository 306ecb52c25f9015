#pragma once
// The main window: the input field, the expression line, the keypad, the memory panel, the
// menu and the status bar. It keeps no calculator state: every handler makes one call into
// the model and repaints from it.
// Its controls by object name: kControls at the top of MainWindow.cpp.

#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

#include "core/Calculator.h"
#include "core/Command.h"
#include "core/StoredFont.h"

class QAction;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace veltox {

class ReadableLabel;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Long after the start-up windows' first frames: what need not hold them back waits this long.
  static constexpr int kAfterFirstFramesMs = 200;

  explicit MainWindow(Calculator& calc, QWidget* parent = nullptr);

  // Paints every text and enabled state the window shows from the model.
  void Repaint();

  // What every button, menu item and hot key of the window comes to: the model's commands go
  // to the model, the rest to the windows.
  void Perform(Command command);

  // The key handler, by Windows virtual-key code; the script mode calls these by name.
  Q_INVOKABLE void KeyDown(int vk);
  Q_INVOKABLE void WheelUp();
  Q_INVOKABLE void WheelDown();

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
  // Stay-on-top style and the controls below the input field moved by inputFieldGrowth.
  void ArrangeLayout();
  void RepaintMain();
  // The window's height as the design counts it: caption, menu row and border included.
  void SetDesignHeight(int height);
  // Only the expression line, the input field and the status bar, or the whole window.
  void ShowMiniMode(bool mini);
  int DesignHeight() const { return designHeight_; }
  // A font for the input field, applied at once; inputFieldGrowth follows the field's new height.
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
  void ArchiveRequested();  // the window of past sheets
  void NumberInWordsRequested();
  void FractionsRequested();
  void EngineeringRequested();
  // D and X: the sheet window returns to its selected record, or edits it.
  void SheetReturnRequested();
  void SheetEditRequested();
  void BringToFrontRequested();  // F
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
  void RecentFileClick(QObject* from);  // bs0 … bs4, the recent file of that menu item
  void RunDeferredStartup();
  void WriteBackSettings();
  // The message of a failed start-up, and the end of the program.
  void EndStartWithFatalError();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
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
  // The count panel fixed at the size the status bar's layout gives it now.
  void HoldCountPanelSize();
  // The window's own commands; all but ExitClick are in MainWindowShell.cpp.
  void SettingsClick();  // also settingsAction in the notification-area menu
  void AppearanceTabClick();
  void ColorSchemesTabClick();
  void PrecisionTabClick();
  void OtherTabClick();
  void MiniModeClick();
  void ThanksClick();
  void AboutClick();
  void ExitClick();  // also N1 in the notification-area menu
  void ApplyInputFont();

  Calculator& calc_;
  int designHeight_ = 0;
  QString commandLineFile_;
  std::vector<QAction*> shortcutActions_;
  std::vector<QRadioButton*> slotButtons_;
  int wheelRemainder_ = 0;

  ReadableLabel* expressionLine = nullptr;
  ReadableLabel* inputField = nullptr;
  QLabel* modePanel_ = nullptr;
  QLabel* countPanel_ = nullptr;
  std::unique_ptr<Timer> statusNoteTimer_;
  unsigned shownNoteRevision_ = 0;
  QLineEdit* copyBuffer = nullptr;
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;
  QAction* saveAction = nullptr;
  QAction* recentFilesMenu = nullptr;
  std::vector<QAction*> recentItems_;
  QTimer* deferredStartTimer = nullptr;
  bool deferredStarted_ = false;
};

}  // namespace veltox
