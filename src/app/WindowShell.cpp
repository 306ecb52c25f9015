/*
 * Runs what surrounds the calculator's main window: its fading and clock look, the tray icon and
 * menu, the placing of the side windows, the colours, and a restart. WireShell connects everything
 * and has to run before the main window asks for the deferred start-up, which builds the tray,
 * places the windows and applies the look. Timer ticks, window events and activation all go to
 * look_, which decides opacity, clock and input text; Sync then carries to the screen only what
 * differs. The settings dialog calls back into WindowShell as its host.
 */
#include "app/WindowShell.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include "app/HiddenWindows.h"
#include "app/MainWindow.h"
#include "core/CatchAndReport.h"
#include "sheet/SaveFile.h"
#include "ui/CachedButtonStyle.h"
#include "ui/ControlTable.h"
#include "ui/OnScreen.h"
#include "ui/ProgramIcon.h"
#include "ui/QtColors.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

// Keys for the rows of kControls: RowOf finds a row by its part, so the code below never depends
// on the table's order.
enum class Part {
  Shell,
  ActivityTimer,
  StartupTimer,
  ClockTimer,
  TrayMenu,
  RestoreItem,
  SettingsItem,
  ExitItem,
  TrayIcon,
};

// One control's fixed texts and timing. The defaults let a row stop after its last meaningful
// column; only the three timer rows go on to the interval.
struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  // A timer on the clock port.
  int intervalMs = 0;
  bool singleShot = false;
};

// part, name, caption, hint, accessible name; a timer's interval and singleShot.
const Row kControls[] = {
    {Part::Shell, "WindowShell"},
    {Part::ActivityTimer, "Timer3", "", "", "", 500, false},
    {Part::StartupTimer, "Timer4", "", "", "", 2500, true},
    {Part::ClockTimer, "TimerT", "", "", "", 1000, false},
    {Part::TrayMenu, "PM1", "", "", "Меню значка в области уведомлений"},
    {Part::RestoreItem, "Vst", "Запустить", "", "Запустить"},
    {Part::SettingsItem, "nstr1", "Настроить", "", "Настроить"},
    {Part::ExitItem, "N1", "Выход", "", "Выход"},
    {Part::TrayIcon, "TrayIcon1", "", "Вельтокс"},
};

// The timer comes from the calculator's clock port, not from a QTimer made here. Starting it is
// left to the caller.
std::unique_ptr<Timer> MakeTimer(Clock& clock, Part part, std::function<void()> tick) {
  const Row& row = RowOf(kControls, part);
  return clock.MakeTimer(row.objectName, row.intervalMs, row.singleShot, std::move(tick));
}

// The font colour of a button as the scheme sets it; the script mode prints the value.
void PaintFont(QWidget* widget, std::int32_t value, const QPalette& system) {
  // Callers pass findChild results unchecked, so a name that matches no widget ends here.
  if (!widget) return;
  const QColor color = ToQColor(value, system);
  const QPalette& now = widget->palette();
  // The colours are set again at every change of the look, the first time before the main
  // window is shown: a key that has them already is left as it is, unresolved and unrepainted.
  const bool has = [&] {
    // Disabled is left out because TintedPalette sets only these two groups. The isBrushSet test
    // matters: a key that merely inherits the right colour has none of its own yet and would
    // follow a later change of its parent's palette.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      if (!now.isBrushSet(group, QPalette::ButtonText) ||
          now.color(group, QPalette::ButtonText) != color)
        return false;
    return true;
  }();
  if (!has) widget->setPalette(TintedPalette(now, color));
  // Holds the scheme's own value, not the resolved colour, and is written even when the palette
  // stays: two different values can resolve to the same QColor.
  widget->setProperty("veltoxFontColor", value);
}

// Check boxes and radio buttons are QAbstractButtons too, so they have to be ruled out by name.
bool IsPushButton(const QObject* object) {
  return qobject_cast<const QAbstractButton*>(object) && !qobject_cast<const QCheckBox*>(object) &&
         !qobject_cast<const QRadioButton*>(object);
}

}  // namespace

WindowShell::WindowShell(Calculator& calc, MainWindow& main)
    : calc_(calc), main_(main), look_(calc.settings, calc.entry, calc.ports().clock) {
  ApplyRow(*this, RowOf(kControls, Part::Shell));
  Clock& clock = calc_.ports().clock;
  activityTimer = MakeTimer(clock, Part::ActivityTimer, [this] { ActivityTick(); });
  startupTimer = MakeTimer(clock, Part::StartupTimer, [this] { StartupTick(); });
  clockTimer = MakeTimer(clock, Part::ClockTimer, [this] { ClockTick(); });
  // The activity timer ticks every 500 ms and the start-up timer once after 2500 ms. clockTimer is
  // not started here: Sync starts it when look_ reports the clock running.
  activityTimer->Start();
  startupTimer->Start();
  // Sync writes this property only when the opacity changes, so it needs a first value.
  main_.setProperty("veltoxOpacity", 255);

  main_.installEventFilter(this);
  connect(&main_, &MainWindow::Woken, this, &WindowShell::MakeOpaque);
  for (QAction* action : main_.ShortcutActions())
    connect(action, &QAction::triggered, this, &WindowShell::MakeOpaque);
  // Once SetProgramActive has been called, the desktop's own activation no longer counts. The test
  // is whether a forced state exists, not whether it is true.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (!forcedActive_ && s == Qt::ApplicationActive) MakeOpaque();
  });
}

// The menu is a child of the main window, which therefore deletes it; QSystemTrayIcon does not
// take ownership of its context menu.
void WindowShell::BuildTrayMenu() {
  trayMenu = new QMenu(&main_);
  ApplyRow(*trayMenu, RowOf(kControls, Part::TrayMenu));
  const Row& restore = RowOf(kControls, Part::RestoreItem);
  QAction* restoreAction = trayMenu->addAction(ProgramIcon(), QText(restore.caption));
  ApplyRow(*restoreAction, restore);
  connect(restoreAction, &QAction::triggered, this, &WindowShell::RestoreFromTrayClick);
  trayMenu->addSeparator();
  const Row& settings = RowOf(kControls, Part::SettingsItem);
  QAction* settingsAction = trayMenu->addAction(QText(settings.caption));
  ApplyRow(*settingsAction, settings);
  settingsAction->setShortcut(QKeySequence(Qt::Key_F4));
  settingsAction->setShortcutContext(
      Qt::WidgetShortcut);  // the main menu's F4 is the one that acts
  connect(settingsAction, &QAction::triggered, &main_,
          [this] { main_.Perform(Command::OpenSettings); });
  trayMenu->addSeparator();
  const Row& quit = RowOf(kControls, Part::ExitItem);
  QAction* n1 = trayMenu->addAction(QText(quit.caption));
  ApplyRow(*n1, quit);
  // Shown beside the item like F4 above; the widget context keeps it from acting as a second
  // window-wide F10.
  n1->setShortcut(QKeySequence(Qt::Key_F10));
  n1->setShortcutContext(Qt::WidgetShortcut);
  connect(n1, &QAction::triggered, &main_, [this] { main_.Perform(Command::Exit); });
}

// The null checks make a repeated call harmless: no second menu or icon appears. The menu has to
// exist before the icon, which is given it below.
void WindowShell::DeferredStartup() {
  if (!trayMenu) BuildTrayMenu();
  // Where the desktop has no notification area the program runs without the icon.
  if (!trayIcon && QSystemTrayIcon::isSystemTrayAvailable()) {
    trayIcon = new QSystemTrayIcon(ProgramIcon(), &main_);
    const Row& icon = RowOf(kControls, Part::TrayIcon);
    ApplyRow(*trayIcon, icon);
    trayIcon->setToolTip(QText(icon.hint));
    trayIcon->setContextMenu(trayMenu);
    connect(trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
              if (reason == QSystemTrayIcon::DoubleClick) RestoreFromTrayClick();
            });
    trayIcon->show();
  }
  OpenAtStart();
  ApplyAppearance();
}

// Settles the places of both side windows and opens those the settings ask for.
void WindowShell::OpenAtStart() {
  SettingsFields& s = calc_.settings;
  // A place on no screen gives way to the window's default one, beside the main window or at
  // its left, and the new place is the remembered one from now on.
  const int mainWidth =
      main_.isVisible() ? main_.frameGeometry().width() : main_.centralWidget()->width();
  // Left and top are references into the settings, so a corrected place is stored at once. With
  // the main window at (200, 100) and 300 wide, the sheet's fallback is (500, 100) and the
  // engineering window's is (1, 100).
  const auto bringOntoScreen = [](QWidget& window, int& left, int& top, QPoint fallback) {
    const QPoint place = OnScreenPlace({left, top}, window.frameGeometry().width(), fallback);
    left = place.x();
    top = place.y();
    window.move(place);
  };
  // Both windows go to their remembered places even when they stay closed, so the close query
  // stores those places again rather than wherever an unopened window sits.
  if (windows_) {
    bringOntoScreen(windows_->sheetWindow(), s.sheetLeft, s.sheetTop,
                    {main_.x() + mainWidth, main_.y()});
    if (s.openSheetAtStart) windows_->sheetWindow().ListClick();
  }
  if (engineering_.window) {
    bringOntoScreen(*engineering_.window, s.engineeringLeft, s.engineeringTop, {1, main_.y()});
    if (s.openEngineeringAtStart && engineering_.open) engineering_.open();
  }
  main_.RepaintMain();
}

// Runs at start-up and again at every AppearanceRequested, so each step must bear repeating over a
// look that is already applied.
void WindowShell::ApplyAppearance() {
  const SettingsFields& s = calc_.settings;
  if (auto* showpv = main_.findChild<QAction*>(QStringLiteral("Showpv")))
    showpv->setChecked(s.showInputField);
  main_.ShowMiniMode(s.showInputField);
  SetFlatButtons(s.flatButtons, &main_);
  // SetFlatButtons does not descend into child windows, so the engineering window needs a call of
  // its own.
  if (engineering_.window) SetFlatButtons(s.flatButtons, engineering_.window);
  if (windows_) {
    // Those not built yet take the look when they are built.
    for (LazyWidget* window : std::initializer_list<LazyWidget*>{
             &windows_->sheetWindow, &windows_->fractionWindow, &windows_->aboutDialog,
             &windows_->numberInWordsWindow, &windows_->editDialog})
      if (QWidget* built = window->Widget(false)) SetStaysOnTop(built, s.staysOnTop);
    // The settings dialog is on top whatever staysOnTop says; otherwise a window that has the hint
    // could cover it.
    if (SettingsDialog* settings = windows_->settingsDialog.IfMade()) SetStaysOnTop(settings, true);
  }
  if (engineering_.window) SetStaysOnTop(engineering_.window, s.staysOnTop);
  ApplyColors();
  // Only what changed is drawn: the keys as they are now, while the windows are being painted.
  PrepareKeysInBackground(main_);
  if (engineering_.window) PrepareKeysInBackground(*engineering_.window);
  main_.show();
  main_.RepaintMain();
}

// Walks the tree of panels below container. Children that are windows themselves, such as menus
// and dialogs, are skipped with all they hold.
void WindowShell::SetFlatButtons(bool flat, QWidget* container) {
  for (QObject* child : container->children()) {
    if (auto* button = qobject_cast<QPushButton*>(child))
      button->setFlat(flat);
    else if (auto* panel = qobject_cast<QWidget*>(child); panel && !panel->isWindow())
      SetFlatButtons(flat, panel);
  }
  container->update();
}

void WindowShell::SetStaysOnTop(QWidget* window, bool onTop) {
  // Changing the flag hides the window, so one that already has the wanted state is left alone and
  // does not flicker.
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  // Visibility and place must be read before the flag changes. A window that was hidden stays
  // hidden and only takes the flag.
  const bool shown = window->isVisible();
  const QPoint place = window->pos();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides a shown window
  if (shown) {
    window->move(place);
    window->show();
  }
}

// Later passes override earlier ones, so their order counts. In the engineering window every push
// button first gets the type 3 colour, then the named ones turn black, and SpeedButton28 and
// SpeedButton29 end with type 1.
void WindowShell::ApplyColors() {
  const ColorScheme& scheme = calc_.settings.scheme;
  const QPalette system = QGuiApplication::palette();
  if (QWidget* ing = engineering_.window) {
    // Only direct children are visited here, while the findChild lookups below search the whole
    // tree.
    for (QObject* child : ing->children())
      if (IsPushButton(child))
        PaintFont(static_cast<QWidget*>(child), scheme.GetColorButtonType3(), system);
    for (const char* name :
         {"ConstDstv", "SpeedButton14", "SpeedButton34", "SpeedButton1", "SpeedButton37",
          "SpeedButton38", "SpeedButton39", "SpeedButton40", "SpeedButton41", "Findconst"})
      PaintFont(ing->findChild<QWidget*>(QLatin1String(name)), kBlack, system);
    ing->update();
  }
  const auto paintMain = [&](std::initializer_list<const char*> names, std::int32_t value) {
    for (const char* name : names)
      PaintFont(main_.findChild<QWidget*>(QLatin1String(name)), value, system);
  };
  paintMain({"sbprc", "sbpm", "sbint", "sbsqr", "sb1dx", "sbokg", "sbx2", "sbmrc", "sbmpl",
             "sbmmin", "sbclear"},
            scheme.GetColorButtonType3());
  paintMain({"b00", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9", "bNull1", "bdecl"},
            scheme.GetColorButtonType1());
  if (QWidget* ing = engineering_.window)
    for (const char* name : {"SpeedButton28", "SpeedButton29"})
      PaintFont(ing->findChild<QWidget*>(QLatin1String(name)), scheme.GetColorButtonType1(),
                system);
  paintMain({"sbbk", "scce", "sbplus", "sbminus", "sbdel", "sbumn", "sbravn"},
            scheme.GetColorButtonType2());

  // A plain child widget does not fill its own background, so the Window colour shows only with
  // autoFillBackground on.
  QWidget* client = main_.centralWidget();
  QPalette back = client->palette();
  back.setColor(QPalette::Window, ToQColor(scheme.GetColorMainWindow(), system));
  client->setPalette(back);
  client->setAutoFillBackground(true);
  main_.setProperty("veltoxBackColor", scheme.GetColorMainWindow());
}

bool WindowShell::ProgramActive() const {
  if (forcedActive_) return *forcedActive_;
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// Replaces the system's activation state with a given one. Passing false fades nothing by itself:
// the next ActivityTick hands the state to look_.
void WindowShell::SetProgramActive(bool active) {
  forcedActive_ = active;
  if (active) MakeOpaque();  // as the activation does
}

// The text is copied, not referenced, because look_ may change inputText; Sync needs the old value
// to see that. The four methods below follow the same pattern.
void WindowShell::MakeTranslucent() {
  const std::string before = calc_.entry.inputText;
  look_.MakeTranslucent();
  Sync(before);
}

// Reached from many events, often several for one user action. A repeat costs little, since Sync
// finds nothing changed.
void WindowShell::MakeOpaque() {
  const std::string before = calc_.entry.inputText;
  look_.MakeOpaque();
  Sync(before);
}

void WindowShell::ActivityTick() {
  const std::string before = calc_.entry.inputText;
  look_.ActivityTick(ProgramActive());
  Sync(before);
}

void WindowShell::StartupTick() {
  const std::string before = calc_.entry.inputText;
  look_.StartupTick();
  Sync(before);
}

void WindowShell::ClockTick() {
  const std::string before = calc_.entry.inputText;
  look_.ClockTick();
  Sync(before);
}

// Call after every step of look_, with the input text as it was before that step.
void WindowShell::Sync(const std::string& textBefore) {
  if (look_.Opacity() != shownOpacity_) {
    // Stored unclamped, to match what look_ reports. If 300 were kept as 255, every later call
    // would see a difference. The window gets the clamped share: 204 becomes 0.8, 300 becomes 1.0.
    shownOpacity_ = look_.Opacity();
    main_.setWindowOpacity(std::clamp(shownOpacity_, 0, 255) / 255.0);
    main_.setProperty("veltoxOpacity", std::clamp(shownOpacity_, 0, 255));
  }
  // Look_ may end the start-up phase before the 2500 ms are over; the pending tick is then
  // dropped.
  if (!look_.StartupTimerRunning() && startupTimer->Running()) startupTimer->Stop();
  // Acts only on a switch, so a running clock timer is not started afresh by every Sync. The field
  // is centred for the clock and right-aligned for input.
  if (look_.ClockRunning() != clockTimer->Running()) {
    if (look_.ClockRunning())
      clockTimer->Start();
    else
      clockTimer->Stop();
    if (auto* field = main_.findChild<QLabel*>(QStringLiteral("Calc")))
      field->setAlignment((look_.ClockRunning() ? Qt::AlignHCenter : Qt::AlignRight) |
                          Qt::AlignVCenter);
  }
  if (calc_.entry.inputText != textBefore) main_.Repaint();
}

void WindowShell::RestoreFromTrayClick() {
  main_.showNormal();
  main_.raise();
  main_.activateWindow();
}

// Filters run before the window's own handlers, so a wheel step already finds the opaque look. The
// events themselves go on to the main window.
bool WindowShell::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &main_) {
    switch (event->type()) {
      case QEvent::ActivationChange:
        if (main_.isActiveWindow()) MakeOpaque();
        break;
      case QEvent::Resize:
      case QEvent::Wheel:  // the wheel steps the input text, never the clock's
        MakeOpaque();
        break;
      // Without a visible icon the window stays minimised, as hiding it would leave no icon to
      // bring it back. The hide is queued so that the state change is delivered first.
      case QEvent::WindowStateChange:
        // Minimised, the program lives in the notification area only.
        if (main_.isMinimized() && trayIcon && trayIcon->isVisible())
          QTimer::singleShot(0, &main_, [this] { main_.hide(); });
        break;
      // ApplyColors sets widget palettes, which raises PaletteChange and not this event, so it
      // does not call itself again.
      case QEvent::ApplicationPaletteChange:
        ApplyColors();  // system colours follow the desktop
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

// This and the next methods pass the settings dialog's requests on to the main window.
void WindowShell::ReadSettings() { main_.ReadSettings(); }

bool WindowShell::WriteSettings() { return main_.WriteSettings(); }

void WindowShell::ChangeInputFont(const StoredFont& font) { main_.ChangeInputFont(font); }

void WindowShell::RestartProgram() {
  // The new program reads the autosave and the memory file: they are on disk before it starts.
  CatchAndReport(calc_, [&] { WaitForFileWrites(calc_); });
  // The new program may wait for this one to release the data folder, so this one leaves its event
  // loop right away.
  if (calc_.ports().shell.Restart()) {
    // The new instance runs; this one ends without the close query.
    QCoreApplication::exit(0);
    return;
  }
  const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
  // The report is a step of its own: the settings dialog that asked goes on as before.
  CatchAndReport(calc_, [&] {
    calc_.dialogs.ShowError("#005", calc_.messages()[Msg::CannotRestart] + program.toStdString());
  });
}

// The lambdas keep references to all three arguments, which must outlive the connections.
void WireShell(MainWindow& mainWindow, HiddenWindows& w, WindowShell& shell) {
  shell.SetWindows(&w);
  shell.SetEngineeringWindow(
      {&w.engineeringWindow(), [&w] { w.engineeringWindow().ShowEngineeringWindow(); }});
  Calculator& calc = shell.Model();
  // Reads the setting when a window is built, not now, so a late window takes the value of that
  // moment. ApplyAppearance handles those already built.
  const auto onTop = [&calc](QWidget& window) {
    WindowShell::SetStaysOnTop(&window, calc.settings.staysOnTop);
  };
  w.fractionWindow.WhenMade(onTop);
  w.aboutDialog.WhenMade(onTop);
  w.numberInWordsWindow.WhenMade(onTop);
  w.editDialog.WhenMade(onTop);
  w.settingsDialog.WhenMade([&shell, &mainWindow](SettingsDialog& settings) {
    WindowShell::SetStaysOnTop(&settings, true);
    settings.SetHost(&shell);
    // The window is repainted before Changed goes out, so listeners find it up to date.
    QObject::connect(&settings, &SettingsDialog::Changed, &mainWindow, [&mainWindow] {
      mainWindow.Repaint();
      Q_EMIT mainWindow.Changed();
    });
  });
  QObject::connect(&mainWindow, &MainWindow::ShellStartupRequested, &shell,
                   &WindowShell::DeferredStartup);
  QObject::connect(&mainWindow, &MainWindow::SettingsRequested, &w.wiring,
                   [&mainWindow, &w](int tab) {
                     w.settingsDialog().Open(tab);
                     mainWindow.RepaintMain();
                   });
  QObject::connect(&mainWindow, &MainWindow::AppearanceRequested, &shell,
                   &WindowShell::ApplyAppearance);
  QObject::connect(&mainWindow, &MainWindow::AboutRequested, &w.wiring,
                   [&w] { w.aboutDialog().AboutClick(); });
}

}  // namespace veltox
