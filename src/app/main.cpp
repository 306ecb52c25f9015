// Start-up: the one Calculator, the ports it talks through, and the windows in their order.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QList>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "app/QtPorts.h"
#include "app/ScriptMode.h"
#include "app/StartupProbe.h"
#include "app/TCalcForm.h"
#include "core/Calculator.h"
#include "core/MessageTable.h"
#include "core/TErrForm.h"
#include "settings/TZplForm.h"
#include "sheet/TLForm.h"
#include "sheet/TRedForm.h"
#include "tools/TDrobForm.h"
#include "tools/TPropForm.h"

namespace {

struct Options {
  QString script;     // --script FILE ("-" is standard input)
  QString dataDir;    // --data-dir DIR
  QString sheetFile;  // the first other argument
};

Options ParseOptions(const QStringList& args) {
  Options options;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const QString value = i + 1 < args.size() ? args[i + 1] : QString();
    if (a == QLatin1String("--script")) {
      options.script = value;
      ++i;
    } else if (a == QLatin1String("--data-dir")) {
      options.dataDir = value;
      ++i;
    } else if (options.sheetFile.isEmpty()) {
      options.sheetFile = a;
    }
  }
  return options;
}

// Needed before QApplication exists, to choose the platform.
bool HasScriptArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--script") == 0) return true;
  return false;
}

QString WithSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The windows after the main one, in their order of creation; the ones still to come slot in
// where marked.
struct HiddenWindows {
  explicit HiddenWindows(veltox::Calculator& calc)
      : redForm(calc),
        drobForm(calc),
        propForm(calc),
        lForm(calc, redForm),
        zplForm(calc),
        errForm(calc) {}
  // about
  veltox::TRedForm redForm;
  // settings
  veltox::TDrobForm drobForm;
  veltox::TPropForm propForm;
  veltox::TLForm lForm;
  // engineering
  veltox::TZplForm zplForm;
  veltox::TErrForm errForm;
  // add/edit constant, constant search
};

void Wire(veltox::Calculator& calc, veltox::TCalcForm& calcForm, HiddenWindows& w,
          veltox::QtDialogs& qtDialogs) {
  using namespace veltox;
  // Every window paints from the model; after any change all of them repaint.
  const auto repaintOthers = [&w] {
    w.redForm.Repaint();
    w.drobForm.Repaint();
    w.propForm.Repaint();
    w.lForm.Repaint();
  };
  const auto repaintAll = [&calcForm, repaintOthers] {
    calcForm.Repaint();
    repaintOthers();
  };
  QObject::connect(&calcForm, &TCalcForm::Changed, &calcForm, repaintOthers);
  QObject::connect(&w.redForm, &TRedForm::Changed, &calcForm, repaintAll);
  QObject::connect(&w.drobForm, &TDrobForm::Changed, &calcForm, repaintAll);
  QObject::connect(&w.propForm, &TPropForm::Changed, &calcForm, repaintAll);
  QObject::connect(&w.lForm, &TLForm::Changed, &calcForm, repaintAll);

  QObject::connect(&calcForm, &TCalcForm::ListClicked, &w.lForm, &TLForm::ListClick);
  QObject::connect(&calcForm, &TCalcForm::PropClicked, &w.propForm, &TPropForm::PropClick);
  QObject::connect(&calcForm, &TCalcForm::DrobClicked, &w.drobForm, &TDrobForm::sbDCClick);
  QObject::connect(&calcForm, &TCalcForm::SheetKey, &w.lForm, [&w](const QString& which) {
    if (which == QLatin1String("Return"))
      w.lForm.ReturnClick();
    else
      w.lForm.IsmenitClick();
  });
  const auto raiseMain = [&calcForm] {
    calcForm.raise();
    calcForm.activateWindow();
  };
  // Until the engineering window exists, F brings the main window forward.
  QObject::connect(&calcForm, &TCalcForm::BringToFrontRequested, &calcForm, raiseMain);
  QObject::connect(&w.lForm, &TLForm::BringToFrontRequested, &calcForm, raiseMain);
  QObject::connect(&w.lForm, &TLForm::MainWindowRequested, &calcForm, raiseMain);
  QObject::connect(&calcForm, &TCalcForm::Closing, &w.lForm, &TLForm::FormCloseQuery);
  QObject::connect(&w.lForm, &TLForm::KeyForMain, &calcForm, &TCalcForm::KeyDown);
  // The menu's short-cuts (Ctrl+Z, F6, ...) work in the sheet window too; Esc there does not
  // clear the calculator.
  for (QAction* action : calcForm.ShortcutActions())
    if (action->objectName() != QLatin1String("Ce2")) w.lForm.addAction(action);

  qtDialogs.SetErrorWindow(&w.errForm);
  qtDialogs.SetRepaint(repaintAll);
  qtDialogs.SetInputWindow(
      [&w](const std::string& title, const std::string& prompt, const std::string& initial) {
        return w.zplForm.Run(title, prompt, initial);
      });
  w.errForm.LoadAutosaveRequested = [&calc, repaintAll] {
    calc.LoadAutosave();
    repaintAll();
  };
}

}  // namespace

int main(int argc, char** argv) {
  using namespace veltox;

  const bool scriptMode = HasScriptArgument(argc, argv);
  if (scriptMode && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Вельтокс"));
  QApplication::setOrganizationName(QStringLiteral("Norvask"));
  const Options options = ParseOptions(QApplication::arguments());

  // A script run touches nothing of the user's own: a fresh folder unless one is given.
  std::unique_ptr<QTemporaryDir> scratch;
  QString dataFolder = options.dataDir;
  if (dataFolder.isEmpty() && scriptMode) {
    scratch = std::make_unique<QTemporaryDir>();
    dataFolder = scratch->path();
  }
  const bool portableData = !dataFolder.isEmpty();
  if (!portableData) {
#ifdef Q_OS_WIN
    dataFolder = QApplication::applicationDirPath();
#else
    dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#endif
  }
  QDir().mkpath(dataFolder);

  QtSettingsStore settingsStore(
      portableData ? QDir(dataFolder).filePath(QStringLiteral("settings.ini")) : QString());
  QtDialogs qtDialogs;
  QtClipboard qtClipboard;
  QtClock qtClock;
  QtShell qtShell(QApplication::arguments().mid(1));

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

  // The windows, once each, in their order. The hidden ones are made by the deferred start-up,
  // right after the main window's first frame, so the calculator shows up sooner.
  TCalcForm calcForm(calc);
  calcForm.SetCommandLineFile(options.sheetFile);
  qtDialogs.SetMainWindow(&calcForm);
  std::unique_ptr<HiddenWindows> hidden;
  QObject::connect(&calcForm, &TCalcForm::DeferredStartupBegins, &calcForm, [&] {
    if (hidden) return;
    hidden = std::make_unique<HiddenWindows>(calc);
    Wire(calc, calcForm, *hidden, qtDialogs);
    if (script) script->SetErrorWindow(&hidden->errForm);
  });

  if (script) {
    script->SetDataFolder(QString::fromStdString(calc.dataFolder));
    QObject::connect(&calcForm, &TCalcForm::StartupFinished, &calcForm, [&] {
      const QList<QWidget*> windows{&calcForm,         &hidden->redForm, &hidden->drobForm,
                                    &hidden->propForm, &hidden->lForm,   &hidden->zplForm,
                                    &hidden->errForm};
      const int status = ScriptRunner(calc, windows, *script, out).Run(options.script);
      out.flush();
      QCoreApplication::exit(status);
    });
  }

  calcForm.show();
  InstallStartupProbe(&calcForm);
  return app.exec();
}
