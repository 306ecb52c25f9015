// Start-up: the one Calculator, the ports it talks through, and the windows in their order.

#include <QApplication>
#include <QDir>
#include <QList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif
#include <cstring>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/HiddenWindows.h"
#include "app/MainWindow.h"
#include "app/QtPorts.h"
#include "app/QtTranslation.h"
#include "app/ScriptMode.h"
#include "app/SingleInstance.h"
#include "app/StartupProbe.h"
#include "app/WindowShell.h"
#include "core/Calculator.h"
#include "core/MessageTable.h"
#include "files/AtomicFile.h"
#include "ui/CachedButtonStyle.h"
#include "ui/OnScreen.h"
#include "ui/ProgramIcon.h"
#include "ui/StartupWarmUp.h"
#include "ui/UiFont.h"

namespace {

// Needed before QApplication exists, to choose the platform.
bool HasScriptArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--script") == 0) return true;
  return false;
}

QString WithSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

int main(int argc, char** argv) {
  using namespace veltox;

  const bool scriptMode = HasScriptArgument(argc, argv);
  if (scriptMode && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // While Qt starts: the font configuration the design font's loading needs.
  FontConfigurationWarmUp fontConfiguration;

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Вельтокс"));
  QApplication::setOrganizationName(QStringLiteral("Norvask"));
  // Every window's title bar and task button, drawn at the size the desktop asks for. On X11
  // each window hands all its pictures to the display as it is made, and twice: there the icon
  // comes once the start-up windows are painted, a moment later.
  const bool iconAfterFirstFrames = QGuiApplication::platformName() == QLatin1String("xcb");
  if (!iconAfterFirstFrames) QApplication::setWindowIcon(ProgramIcon());
  // The main window's menu bar reads the first picture.
  StartupWarmUp imageFormats(LoadImageFormatPlugins);
  fontConfiguration.Wait();
  UseDesignFont();
  // Meanwhile the main thread has nothing to draw or measure until the main window's status bar.
  StartupWarmUp fontList(ReadFontList);
  QTranslator qtTranslation;
  if (LoadQtTranslation(qtTranslation)) QCoreApplication::installTranslator(&qtTranslation);
  const CommandLine options = ParseCommandLine(QApplication::arguments());

  // A script run touches nothing of the user's own: a fresh folder unless one is given.
  std::unique_ptr<QTemporaryDir> scratch;
  QString dataFolder = options.dataDir;
  if (dataFolder.isEmpty() && scriptMode) {
    scratch = std::make_unique<QTemporaryDir>();
    dataFolder = scratch->path();
  }
  const bool portableData = !dataFolder.isEmpty();
  if (!portableData) dataFolder = DefaultDataFolder();
  QDir().mkpath(dataFolder);
  // One program per data folder: a later start hands its file to this one and ends.
  SingleInstance instance(dataFolder);
  const StartKind kind = scriptMode          ? StartKind::Script
                         : options.restarted ? StartKind::Restart
                                             : StartKind::User;
  if (const std::optional<int> status = ClaimDataFolder(instance, options.sheetFile, kind))
    return *status;

  QtSettingsStore settingsStore(
      portableData ? QDir(dataFolder).filePath(QStringLiteral("settings.ini")) : QString());
  QtDialogs qtDialogs;
  QtClipboard qtClipboard;
  QtClock qtClock;
  QtShell qtShell(QApplication::applicationFilePath(), RestartArguments(QApplication::arguments()));

#ifdef Q_OS_WIN
  // A script prints the same bytes as everywhere else: no CR LF from the C runtime's text mode.
  if (scriptMode) _setmode(_fileno(stdout), _O_BINARY);
#endif
  QTextStream out(stdout);
  out.setEncoding(QStringConverter::Utf8);
  std::unique_ptr<ScriptPorts> script;
  if (scriptMode) script = std::make_unique<ScriptPorts>(out);

  const Ports ports{script ? static_cast<Dialogs&>(*script) : qtDialogs, settingsStore,
                    script ? static_cast<Clipboard&>(*script) : qtClipboard,
                    script ? static_cast<Clock&>(*script) : qtClock,
                    script ? static_cast<Shell&>(*script) : qtShell};

  const std::string supportMail =
      settingsStore.Read("Other", "SupportMail").value_or(kDefaultSupportMail);
  const MessageTable messages(supportMail);
  Calculator calc(ports, messages);
  calc.programFolder = WithSlash(QApplication::applicationDirPath()).toStdString();
  calc.dataFolder = WithSlash(dataFolder).toStdString();
  // A script prints the same on every run: there each write is waited for where it is made.
  if (!scriptMode) calc.writes.timing = WriteTiming::Background;
  // What writes cut short by a crash left beside the autosave and the memory file.
  RemoveStaleTemporaryFiles(calc.dataFolder);

  // The windows, once each, in their order. The hidden ones are made by the deferred start-up,
  // on the event loop's first pass while the main window is mapped; most of them
  // only when first used.
  MainWindow mainWindow(calc);
  mainWindow.SetCommandLineFile(options.sheetFile);
  WindowShell shell(calc, mainWindow);
  // The keys take the scheme's colours before the window is first shown, so that their faces
  // are drawn on a thread while the start-up goes on; the deferred start-up sets them again.
  shell.ApplyColors();
  PrepareKeysInBackground(mainWindow);
  // A script starts as the active program, as after the first activation.
  if (script) shell.SetProgramActive(true);
  qtDialogs.SetMainWindow(&mainWindow);
  std::unique_ptr<HiddenWindows> hidden;
  QObject::connect(&mainWindow, &MainWindow::DeferredStartupBegins, &mainWindow, [&] {
    if (hidden) return;
    hidden = std::make_unique<HiddenWindows>(calc);
    WireWindows(calc, mainWindow, *hidden, qtDialogs);
    WireShell(mainWindow, *hidden, shell);
    if (script) script->SetErrorWindow(&hidden->errorWindow());
  });

  // Before the script's own handler, which plays the whole script.
  QObject::connect(&mainWindow, &MainWindow::StartupFinished, &mainWindow, [&] {
    // Later starts wait for a holder that does not listen yet, so the program sets up its
    // server after its windows' first frames; a script at once, for scripts that start another.
    const auto afterFirstFrames = [&instance, iconAfterFirstFrames] {
      if (iconAfterFirstFrames) QApplication::setWindowIcon(ProgramIcon());
      instance.Listen();
    };
    if (script)
      afterFirstFrames();
    else
      QTimer::singleShot(MainWindow::kAfterFirstFramesMs, &instance, afterFirstFrames);
    QObject::connect(&instance, &SingleInstance::Called, &shell,
                     &WindowShell::RestoreFromTrayClick);
    instance.SetReceiver([&mainWindow](const QString& file) { mainWindow.OpenHandedFile(file); });
  });

  if (script) {
    script->SetDataFolder(QString::fromStdString(calc.dataFolder));
    QObject::connect(&mainWindow, &MainWindow::StartupFinished, &mainWindow, [&] {
      QList<ScriptRunner::WindowSource> windows{[&mainWindow](bool) { return &mainWindow; }};
      for (LazyWidget* window : hidden->order)
        windows.append([window](bool make) { return window->Widget(make); });
      ScriptRunner runner(calc, windows, *script, out);
      runner.SetActivation([&shell](bool active) { shell.SetProgramActive(active); });
      const int status = runner.Run(options.script);
      out.flush();
      QCoreApplication::exit(status);
    });
  }

  mainWindow.show();
  PrepareFrameMemory(mainWindow);
  SendQueuedWindowRequests();
  InstallStartupProbe(&mainWindow);
  const int status = app.exec();
  // Before the data folder is let go: a later start waiting for it reads what this one wrote.
  calc.writes.writer.WaitIdle();
  return status;
}
