// The program's boxes on a real X server: with the windows on top and the sheet and
// engineering windows open over the main window, no box opens under another of the program's
// windows and each belongs to the window that asked (with a window manager, as
// tests/x11/under-openbox.sh runs them), and the keys go back to that window when it closes
// (with a window manager or without one). On the offscreen platform these tests are skipped.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/HiddenWindows.h"
#include "app/WindowShell.h"
#include "app/support/WindowFixture.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

// Waiting for the window system, never a measure of speed: the sanitizer build is slow.
constexpr int kGenerousMs = 60000;

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QString RootProperty(const char* name) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-root"), QStringLiteral("-notype"), QLatin1String(name)});
  if (!xprop.waitForFinished(kGenerousMs)) return {};
  return QString::fromLatin1(xprop.readAllStandardOutput());
}

bool WindowManagerRuns() {
  return RootProperty("_NET_SUPPORTING_WM_CHECK").contains(QLatin1String("window id"));
}

// The window manager's stacking order of the windows it manages, bottom first.
std::vector<WId> StackingOrder() {
  // "_NET_CLIENT_LIST_STACKING: window id # 0x400003, 0x600004"
  const QString ids = RootProperty("_NET_CLIENT_LIST_STACKING").section(QLatin1Char('#'), 1);
  static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  std::vector<WId> order;
  for (auto it = hex.globalMatch(ids); it.hasNext();)
    order.push_back(static_cast<WId>(it.next().captured().toULongLong(nullptr, 16)));
  return order;
}

// The X window now: the platform makes a new one when the flags change, the widget's own
// internalWinId() keeps the first.
WId XWindow(const QWidget* window) {
  return window->windowHandle() && window->windowHandle()->handle()
             ? window->windowHandle()->winId()
             : 0;
}

// As the window system has it now: the widget's own frameGeometry() keeps an earlier frame.
QRect FrameOf(const QWidget* window) {
  return window->windowHandle() ? window->windowHandle()->frameGeometry() : window->frameGeometry();
}

bool Managed(const QWidget* window, const std::vector<WId>& order) {
  const WId id = XWindow(window);
  return id && std::find(order.begin(), order.end(), id) != order.end();
}

// What one open box showed.
struct Seen {
  bool opened = false;
  std::vector<std::string> coveredBy;  // the program's windows above the box that overlap it
  std::string owner;                   // the window it belongs to
  bool onTop = false;
  std::string how;  // what the watch found of it
};

QString NameOf(const QWindow* window) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (window && widget->windowHandle() == window) return widget->objectName();
  return window ? QStringLiteral("<another window>") : QStringLiteral("<none>");
}

// Once the window manager shows the top modal box, notes what covers it and how it sits,
// then lets see() look at the screen and closes the box.
class BoxWatch : public QObject {
 public:
  BoxWatch(Seen& seen, bool windowManager, std::function<void()> see = {})
      : seen_(seen), windowManager_(windowManager), see_(std::move(see)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start(50);
    deadline_.setRemainingTime(kGenerousMs);
  }

 private:
  void Look() {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box && !deadline_.hasExpired()) return;
    if (!box) {
      timer_.stop();
      return;
    }
    const std::vector<WId> order = windowManager_ ? StackingOrder() : std::vector<WId>();
    // Shown, and placed and framed by the window manager where there is one; or never.
    const bool exposed =
        box->isVisible() && box->windowHandle() && box->windowHandle()->isExposed();
    const bool managed = !windowManager_ || Managed(box, order);
    const bool framed = !windowManager_ || FrameOf(box) != box->geometry();
    const bool placed = exposed && managed && framed;
    if (!placed && !deadline_.hasExpired()) return;
    timer_.stop();
    seen_.opened = placed;
    seen_.how = std::string(exposed ? "exposed" : "not exposed") +
                (managed ? ", managed" : ", not managed") + (framed ? ", framed" : ", not framed");
    const QRect area = FrameOf(box);
    const auto at = std::find(order.begin(), order.end(), XWindow(box));
    for (auto above = at == order.end() ? order.end() : at + 1; above != order.end(); ++above)
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window != box && window->isVisible() && XWindow(window) == *above &&
            FrameOf(window).intersects(area))
          seen_.coveredBy.push_back(window->objectName().toStdString());
    seen_.owner = NameOf(box->windowHandle()->transientParent()).toStdString();
    seen_.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (see_) see_();
    box->done(QDialog::Rejected);
  }

  Seen& seen_;
  bool windowManager_;
  std::function<void()> see_;
  QTimer timer_;
  QDeadlineTimer deadline_;
};

// How the windows came to stay on top.
enum class OnTop {
  FromTheStart,  // all of them, the main window too
  // Turned on in the settings dialog: the main window keeps its style until the next start,
  // the others stay on top at once.
  SinceTheSettings,
};

const char* NameOf(OnTop onTop) {
  return onTop == OnTop::FromTheStart ? "FromTheStart" : "SinceTheSettings";
}

void PrintTo(OnTop onTop, std::ostream* out) { *out << NameOf(onTop); }

// A test before may have ended the program (a restart, the exit command), after which every
// modal loop returns at once; the application's own loop starts afresh.
void ForgetAnEarlierQuit() {
  QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
}

class BoxesOnTopTest : public ::testing::TestWithParam<OnTop> {
 protected:
  void SetUp() override {
    if (!OnX11()) GTEST_SKIP() << "needs an X server (tests/x11/under-openbox.sh)";
    ForgetAnEarlierQuit();
    windowManager = WindowManagerRuns();
    calc.dataFolder = folder.Slash();
    calc.settings.schemeFile = folder.File("Default.vxcl");
    qtDialogs.SetMainWindow(&mainWindow);
    WireWindows(calc, mainWindow, windows, qtDialogs);
    WireShell(mainWindow, windows, shell);
    bool started = false;
    QObject::connect(&mainWindow, &MainWindow::StartupFinished, &mainWindow,
                     [&] { started = true; });
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, kGenerousMs));
    if (GetParam() == OnTop::SinceTheSettings) {
      calc.settings.staysOnTop = true;
      shell.ApplyAppearance();
    }
    for (QWidget* window :
         {static_cast<QWidget*>(&mainWindow), static_cast<QWidget*>(&windows.sheetWindow()),
          static_cast<QWidget*>(&windows.engineeringWindow())})
      ASSERT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                window != &mainWindow || GetParam() == OnTop::FromTheStart);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const std::vector<WId> order = windowManager ? StackingOrder() : std::vector<WId>();
          for (const QWidget* window :
               {static_cast<QWidget*>(&mainWindow), static_cast<QWidget*>(&windows.sheetWindow()),
                static_cast<QWidget*>(&windows.engineeringWindow())})
            if (!window->windowHandle() || !window->windowHandle()->isExposed() ||
                (windowManager && !Managed(window, order)))
              return false;
          return true;
        },
        kGenerousMs))
        << "the main, sheet and engineering windows never showed";
  }

  // The settings as the store holds them: no translucency, the sheet and engineering windows
  // open at start over the middle of the main window and of the screen, where boxes open.
  static std::map<std::string, std::string> Stored() {
    return {
        {"Settings\\Surface/pov", GetParam() == OnTop::FromTheStart ? "1" : "0"},
        {"Alpha/prozr", "0"},
        {"Appearance/list", "1"},
        {"Appearance/ingf", "1"},
        {"Pos/Left", "300"},
        {"Pos/Top", "150"},
        {"Pos\\List/Left", "310"},
        {"Pos\\List/Top", "220"},
        {"Pos\\Ing/Left", "420"},
        {"Pos\\Ing/Top", "120"},
    };
  }

  void Activate(QWidget* window) {
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, kGenerousMs))
        << window->objectName().toStdString() << " never became active";
  }

  // A button unless asked for another kind.
  template <typename T = QAbstractButton>
  T* In(QWidget& window, const char* name) {
    return test::Get<T>(window, name);
  }

  // The settings dialog with a change that asks for a restart.
  void OpenSettingsToRestart() {
    windows.settingsDialog().Open(0);
    Activate(&windows.settingsDialog());
    In<QCheckBox>(windows.settingsDialog(), "AutUP")->click();
  }

  bool windowManager = false;
  test::TempFolder folder;
  test::FakePorts fake{Stored()};
  MessageTable messages;
  QtDialogs qtDialogs;
  Calculator calc{Ports{qtDialogs, fake.settings, fake.clipboard, fake.clock, fake.shell},
                  messages};
  MainWindow mainWindow{calc};
  HiddenWindows windows{calc};
  WindowShell shell{calc, mainWindow};
};

// Where the run is asked for pictures (VELTOX_SCREENS), the screen as the box shows on it.
void Picture(const char* name) {
  const QString folder = qEnvironmentVariable("VELTOX_SCREENS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png")));
}

TEST_P(BoxesOnTopTest, NoBoxOpensUnderTheProgramsOwnWindows) {
  if (!windowManager) GTEST_SKIP() << "needs a window manager (tests/x11/under-openbox.sh)";
  struct Case {
    const char* box;
    QWidget* asker;
    std::function<void()> open;
    const char* picture = nullptr;
  };
  const Case cases[] = {
      {"the restart question", &windows.settingsDialog(),
       [&] {
         OpenSettingsToRestart();
         In(windows.settingsDialog(), "Bok")->click();
       },
       "restart-question"},
      {"a message", &mainWindow,
       [&] {
         Activate(&mainWindow);
         In<QAction>(mainWindow, "Blagod")->trigger();
       }},
      {"a question", &windows.engineeringWindow(),
       [&] {
         Activate(&windows.engineeringWindow());
         In<QAction>(windows.engineeringWindow(), "delall")->trigger();
       }},
      // As a failing command of the sheet window reports it.
      {"the error window", &windows.sheetWindow(),
       [&] {
         Activate(&windows.sheetWindow());
         (void)calc.dialogs.ShowError("#001", messages[Msg::Restart]);
       }},
      {"the input dialog", &windows.settingsDialog(),
       [&] {
         windows.settingsDialog().Open(1);
         Activate(&windows.settingsDialog());
         In(windows.settingsDialog(), "Button4")->click();
       }},
      {"a file dialog", &mainWindow,
       [&] {
         Activate(&mainWindow);
         In<QAction>(mainWindow, "Load")->trigger();
       }},
      {"the font dialog", &windows.settingsDialog(),
       [&] {
         windows.settingsDialog().Open(0);
         Activate(&windows.settingsDialog());
         In(windows.settingsDialog(), "IsmFont")->click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    windows.settingsDialog().hide();
    Seen seen;
    // The picture of the case as it was found.
    const char* picture = GetParam() == OnTop::SinceTheSettings ? c.picture : nullptr;
    BoxWatch watch(seen, windowManager, [picture] {
      if (picture) Picture(picture);
    });
    c.open();
    ASSERT_TRUE(seen.opened) << "the box never showed: " << seen.how;
    EXPECT_EQ(seen.coveredBy, std::vector<std::string>());
    EXPECT_EQ(seen.owner, c.asker->objectName().toStdString());
    EXPECT_TRUE(seen.onTop);
  }
}

TEST_P(BoxesOnTopTest, TheKeysGoBackToTheSettingsDialogAfterTheFontDialog) {
  windows.settingsDialog().Open(0);
  Activate(&windows.settingsDialog());
  Seen seen;
  {
    BoxWatch watch(seen, windowManager);
    In(windows.settingsDialog(), "IsmFont")->click();
  }
  ASSERT_TRUE(seen.opened);
  // Whatever the window system does meanwhile, the settings dialog has the keys in the end.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return QGuiApplication::focusWindow() == windows.settingsDialog().windowHandle(); },
      kGenerousMs))
      << "the keys went to " << NameOf(QGuiApplication::focusWindow()).toStdString();
  calc.entry.inputText = "12";
  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
  EXPECT_FALSE(windows.settingsDialog().isVisible()) << "Esc closes the settings dialog";
  EXPECT_EQ(calc.entry.inputText, "12") << "and does not reach the main window";
}

INSTANTIATE_TEST_SUITE_P(, BoxesOnTopTest,
                         ::testing::Values(OnTop::FromTheStart, OnTop::SinceTheSettings),
                         [](const ::testing::TestParamInfo<OnTop>& test) {
                           return std::string(NameOf(test.param));
                         });

}  // namespace
}  // namespace veltox
