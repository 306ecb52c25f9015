#pragma once
// The window shell on the desktop: the appearance of all windows (mini mode, flat buttons,
// stay-on-top, colours), the windows opened at start, the inactive look with its three timers,
// the notification-area icon and the restart. The rules of the inactive look are the model's
// (Translucency); this runs the timers of the clock port and paints from it.
// Its objects by name (timers, tray menu): kControls at the top of WindowShell.cpp.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "core/Calculator.h"
#include "settings/SettingsHost.h"
#include "settings/Translucency.h"

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace veltox {

class MainWindow;
struct HiddenWindows;

class WindowShell : public QObject, public SettingsHost {
  Q_OBJECT

 public:
  // The timers start now: the one-shot inactive look counts from the start.
  WindowShell(Calculator& calc, MainWindow& main);

  // The windows made by the deferred start-up.
  void SetWindows(HiddenWindows* windows) { windows_ = windows; }
  Calculator& Model() { return calc_; }
  // The engineering window, once it exists: the window for its style, flat buttons, colours
  // and position, and its own opening at engineeringLeft, engineeringTop.
  struct EngineeringHooks {
    QWidget* window = nullptr;
    std::function<void()> open;
  };
  void SetEngineeringWindow(EngineeringHooks engineering) { engineering_ = std::move(engineering); }

  // The shell's part of the deferred start-up: the icon and its menu, the windows opened at
  // start, the appearance.
  void DeferredStartup();
  void OpenAtStart();
  void ApplyColors();
  // Flat or raised look of every push button in container, inside its panels too.
  static void SetFlatButtons(bool flat, QWidget* container);
  // Stay on top or not; a window that shows keeps showing where it was.
  static void SetStaysOnTop(QWidget* window, bool onTop);

  void MakeTranslucent();
  void MakeOpaque();
  void RestoreFromTrayClick();  // back from the notification area

  // The script mode tells which program is active instead of the desktop.
  void SetProgramActive(bool active);
  const Translucency& Look() const { return look_; }

  // SettingsHost
  void ReadSettings() override;
  bool WriteSettings() override;
  void ApplyAppearance() override;
  void RestartProgram() override;
  void ChangeInputFont(const StoredFont& font) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ProgramActive() const;
  void ActivityTick();
  void StartupTick();
  void ClockTick();
  // Opacity, timers and the clock's look after the model moved.
  void Sync(const std::string& textBefore);
  void BuildTrayMenu();

  Calculator& calc_;
  MainWindow& main_;
  HiddenWindows* windows_ = nullptr;
  EngineeringHooks engineering_;
  Translucency look_;
  int shownOpacity_ = 255;
  std::optional<bool> forcedActive_;
  // On the clock port's time, which a script moves on by itself.
  std::unique_ptr<Timer> activityTimer;
  std::unique_ptr<Timer> startupTimer;
  std::unique_ptr<Timer> clockTimer;
  QMenu* trayMenu = nullptr;
  QSystemTrayIcon* trayIcon = nullptr;
};

// The settings dialog, the about window and the shell wired to the main window.
void WireShell(MainWindow& mainWindow, HiddenWindows& windows, WindowShell& shell);

}  // namespace veltox
