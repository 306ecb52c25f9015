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
#include "ui/OnScreen.h"
#include "ui/ProgramIcon.h"
#include "ui/QtColors.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {


// The font colour of a button as the scheme sets it; the script mode prints the value.
void PaintFont(QWidget* widget, std::int32_t value, const QPalette& system) {
  if (!widget) return;
  widget->setPalette(TintedPalette(widget->palette(), ToQColor(value, system)));
  widget->setProperty("veltoxFontColor", value);
}

QTimer* MakeTimer(QObject* owner, const char* name, int interval, bool singleShot) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QLatin1String(name));
  timer->setInterval(interval);
  timer->setSingleShot(singleShot);
  return timer;
}

bool IsPushButton(const QObject* object) {
  return qobject_cast<const QAbstractButton*>(object) && !qobject_cast<const QCheckBox*>(object) &&
         !qobject_cast<const QRadioButton*>(object);
}

}  // namespace

WindowShell::WindowShell(Calculator& calc, MainWindow& main)
    : calc_(calc), main_(main), look_(calc) {
  setObjectName(QStringLiteral("WindowShell"));
  Timer3 = MakeTimer(&main_, "Timer3", 500, false);
  Timer4 = MakeTimer(&main_, "Timer4", 2500, true);
  TimerT = MakeTimer(&main_, "TimerT", 1000, false);
  connect(Timer3, &QTimer::timeout, this, &WindowShell::Timer3Timer);
  connect(Timer4, &QTimer::timeout, this, &WindowShell::Timer4Timer);
  connect(TimerT, &QTimer::timeout, this, &WindowShell::TimerTTimer);
  Timer3->start();
  Timer4->start();
  main_.setProperty("veltoxOpacity", 255);

  main_.installEventFilter(this);
  connect(&main_, &MainWindow::Woken, this, &WindowShell::MakeOpaque);
  for (QAction* action : main_.ShortcutActions())
    connect(action, &QAction::triggered, this, &WindowShell::MakeOpaque);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (!forcedActive_ && s == Qt::ApplicationActive) MakeOpaque();
  });
}

void WindowShell::BuildTrayMenu() {
  PM1 = new QMenu(&main_);
  PM1->setObjectName(QStringLiteral("PM1"));
  QAction* vst = PM1->addAction(ProgramIcon(), QText("Запустить"));
  vst->setObjectName(QStringLiteral("Vst"));
  connect(vst, &QAction::triggered, this, &WindowShell::VstClick);
  PM1->addSeparator();
  QAction* nstr1 = PM1->addAction(QText("Настроить"));
  nstr1->setObjectName(QStringLiteral("nstr1"));
  nstr1->setShortcut(QKeySequence(Qt::Key_F4));
  nstr1->setShortcutContext(Qt::WidgetShortcut);  // the main menu's F4 is the one that acts
  connect(nstr1, &QAction::triggered, &main_, [this, nstr1] { main_.nstrClick(nstr1); });
  PM1->addSeparator();
  QAction* n1 = PM1->addAction(QText("Выход"));
  n1->setObjectName(QStringLiteral("N1"));
  n1->setShortcut(QKeySequence(Qt::Key_F10));
  n1->setShortcutContext(Qt::WidgetShortcut);
  connect(n1, &QAction::triggered, &main_, [this, n1] { main_.Exitclic(n1); });
}

void WindowShell::DeferredStartup() {
  if (!PM1) BuildTrayMenu();
  // Where the desktop has no notification area the program runs without the icon.
  if (!TrayIcon1 && QSystemTrayIcon::isSystemTrayAvailable()) {
    TrayIcon1 = new QSystemTrayIcon(ProgramIcon(), &main_);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setToolTip(QText("Вельтокс"));
    TrayIcon1->setContextMenu(PM1);
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
              if (reason == QSystemTrayIcon::DoubleClick) VstClick();
            });
    TrayIcon1->show();
  }
  OpenAtStart();
  ApplyAppearance();
}

void WindowShell::OpenAtStart() {
  SettingsFields& s = calc_.settings;
  // A place on no screen gives way to the window's default one, beside the main window or at
  // its left, and the new place is the remembered one from now on.
  const int mainWidth =
      main_.isVisible() ? main_.frameGeometry().width() : main_.centralWidget()->width();
  const auto bringOntoScreen = [](QWidget& window, int& left, int& top, QPoint fallback) {
    const QPoint place = OnScreenPlace({left, top}, window.frameGeometry().width(), fallback);
    left = place.x();
    top = place.y();
    window.move(place);
  };
  // Both windows go to their remembered places even when they stay closed, so the close query
  // stores those places again rather than wherever an unopened window sits.
  if (windows_) {
    bringOntoScreen(windows_->lForm, s.listLeft, s.listTop, {main_.x() + mainWidth, main_.y()});
    if (s.list) windows_->lForm.ListClick();
  }
  if (engineering_.window) {
    bringOntoScreen(*engineering_.window, s.ingLeft, s.ingTop, {1, main_.y()});
    if (s.ingf && engineering_.open) engineering_.open();
  }
  main_.RepaintMain();
}

void WindowShell::ApplyAppearance() {
  const SettingsFields& s = calc_.settings;
  if (auto* showpv = main_.findChild<QAction*>(QStringLiteral("Showpv")))
    showpv->setChecked(s.pole);
  main_.ShowMiniMode(s.pole);
  SetFlatButtons(s.pzb, &main_);
  if (engineering_.window) SetFlatButtons(s.pzb, engineering_.window);
  if (windows_) {
    for (QWidget* window :
         std::initializer_list<QWidget*>{&windows_->lForm, &windows_->drobForm, &windows_->opgForm,
                                         &windows_->propForm, &windows_->redForm})
      SetStaysOnTop(window, s.pov);
    SetStaysOnTop(&windows_->nstrForm, true);
  }
  if (engineering_.window) SetStaysOnTop(engineering_.window, s.pov);
  ApplyColors();
  main_.show();
  main_.RepaintMain();
}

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
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  const bool shown = window->isVisible();
  const QPoint place = window->pos();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides a shown window
  if (shown) {
    window->move(place);
    window->show();
  }
}

void WindowShell::ApplyColors() {
  const ColorScheme& scheme = calc_.settings.scheme;
  const QPalette system = QGuiApplication::palette();
  if (QWidget* ing = engineering_.window) {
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

void WindowShell::SetProgramActive(bool active) {
  forcedActive_ = active;
  if (active) MakeOpaque();  // as the activation does
}

void WindowShell::MakeTranslucent() {
  const std::string before = calc_.entry.calcText;
  look_.MakeTranslucent();
  Sync(before);
}

void WindowShell::MakeOpaque() {
  const std::string before = calc_.entry.calcText;
  look_.MakeOpaque();
  Sync(before);
}

void WindowShell::Timer3Timer() {
  const std::string before = calc_.entry.calcText;
  look_.Timer3Timer(ProgramActive());
  Sync(before);
}

void WindowShell::Timer4Timer() {
  const std::string before = calc_.entry.calcText;
  look_.Timer4Timer();
  Sync(before);
}

void WindowShell::TimerTTimer() {
  const std::string before = calc_.entry.calcText;
  look_.TimerTTimer();
  Sync(before);
}

void WindowShell::Sync(const std::string& textBefore) {
  if (look_.Opacity() != shownOpacity_) {
    shownOpacity_ = look_.Opacity();
    main_.setWindowOpacity(std::clamp(shownOpacity_, 0, 255) / 255.0);
    main_.setProperty("veltoxOpacity", std::clamp(shownOpacity_, 0, 255));
  }
  if (!look_.Timer4Running() && Timer4->isActive()) Timer4->stop();
  if (look_.TimerTRunning() != TimerT->isActive()) {
    if (look_.TimerTRunning())
      TimerT->start();
    else
      TimerT->stop();
    if (auto* field = main_.findChild<QLabel*>(QStringLiteral("Calc")))
      field->setAlignment((look_.TimerTRunning() ? Qt::AlignHCenter : Qt::AlignRight) |
                          Qt::AlignVCenter);
  }
  if (calc_.entry.calcText != textBefore) main_.Repaint();
}

void WindowShell::VstClick() {
  main_.showNormal();
  main_.raise();
  main_.activateWindow();
}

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
      case QEvent::WindowStateChange:
        // Minimised, the program lives in the notification area only.
        if (main_.isMinimized() && TrayIcon1 && TrayIcon1->isVisible())
          QTimer::singleShot(0, &main_, [this] { main_.hide(); });
        break;
      case QEvent::ApplicationPaletteChange:
        ApplyColors();  // system colours follow the desktop
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void WindowShell::ReadSettings() { main_.ReadSettings(); }

bool WindowShell::WriteSettings() { return main_.WriteSettings(); }

void WindowShell::ChangeCalcFont(const StoredFont& font) { main_.ChangeCalcFont(font); }

void WindowShell::RestartProgram() {
  if (calc_.ports().shell.Restart()) {
    // The new instance runs; this one ends without the close query.
    QCoreApplication::exit(0);
    return;
  }
  const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
  (void)calc_.dialogs.ShowError("#005",
                                calc_.messages()[Msg::CannotRestart] + program.toStdString());
}

void WireShell(MainWindow& calcForm, HiddenWindows& w, WindowShell& shell) {
  shell.SetWindows(&w);
  shell.SetEngineeringWindow({&w.ingForm, [&w] { w.ingForm.ShowEngineeringWindow(); }});
  w.nstrForm.SetHost(&shell);
  QObject::connect(&calcForm, &MainWindow::ShellStartupRequested, &shell,
                   &WindowShell::DeferredStartup);
  QObject::connect(&calcForm, &MainWindow::SettingsRequested, &w.nstrForm, [&calcForm, &w](int tab) {
    w.nstrForm.Open(tab);
    calcForm.RepaintMain();
  });
  QObject::connect(&calcForm, &MainWindow::AppearanceRequested, &shell,
                   &WindowShell::ApplyAppearance);
  QObject::connect(&calcForm, &MainWindow::AboutRequested, &w.opgForm, &AboutDialog::opgClick);
  QObject::connect(&w.nstrForm, &SettingsDialog::Changed, &calcForm, [&calcForm] {
    calcForm.Repaint();
    Q_EMIT calcForm.Changed();
  });
}

}  // namespace veltox
