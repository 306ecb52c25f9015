// Start-up: the one Calculator, the ports it talks through, and the windows in their order.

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

  // The windows, once each, in their order; the ones still to come slot in where marked.
  TCalcForm calcForm(calc);
  // about
  TRedForm redForm(calc);
  // settings
  TDrobForm drobForm(calc);
  TPropForm propForm(calc);
  TLForm lForm(calc, redForm);
  // engineering
  TZplForm zplForm(calc);
  TErrForm errForm(calc);
  // add/edit constant, constant search
  const QList<QWidget*> windows{&calcForm, &redForm, &drobForm, &propForm,
                                &lForm,    &zplForm, &errForm};

  // Every window paints from the model; after any change all of them repaint.
  const auto repaintAll = [&] {
    calcForm.Repaint();
    redForm.Repaint();
    drobForm.Repaint();
    propForm.Repaint();
    lForm.Repaint();
  };
  QObject::connect(&calcForm, &TCalcForm::Changed, &calcForm, [&] {
    redForm.Repaint();
    drobForm.Repaint();
    propForm.Repaint();
    lForm.Repaint();
  });
  QObject::connect(&redForm, &TRedForm::Changed, &calcForm, repaintAll);
  QObject::connect(&drobForm, &TDrobForm::Changed, &calcForm, repaintAll);
  QObject::connect(&propForm, &TPropForm::Changed, &calcForm, repaintAll);
  QObject::connect(&lForm, &TLForm::Changed, &calcForm, repaintAll);

  QObject::connect(&calcForm, &TCalcForm::ListClicked, &lForm, &TLForm::ListClick);
  QObject::connect(&calcForm, &TCalcForm::PropClicked, &propForm, &TPropForm::PropClick);
  QObject::connect(&calcForm, &TCalcForm::DrobClicked, &drobForm, &TDrobForm::sbDCClick);
  QObject::connect(&calcForm, &TCalcForm::SheetKey, &lForm, [&](const QString& which) {
    if (which == QLatin1String("Return"))
      lForm.ReturnClick();
    else
      lForm.IsmenitClick();
  });
  // Until the engineering window exists, F brings the main window forward.
  const auto bringToFront = [&] {
    calcForm.raise();
    calcForm.activateWindow();
  };
  QObject::connect(&calcForm, &TCalcForm::BringToFrontRequested, &calcForm, bringToFront);
  QObject::connect(&lForm, &TLForm::BringToFrontRequested, &calcForm, bringToFront);
  QObject::connect(&lForm, &TLForm::KeyForMain, &calcForm, &TCalcForm::KeyDown);

  calcForm.SetCommandLineFile(options.sheetFile);
  qtDialogs.SetMainWindow(&calcForm);
  qtDialogs.SetErrorWindow(&errForm);
  qtDialogs.SetRepaint(repaintAll);
  qtDialogs.SetInputWindow(
      [&zplForm](const std::string& title, const std::string& prompt, const std::string& initial) {
        return zplForm.Run(title, prompt, initial);
      });
  errForm.LoadAutosaveRequested = [&] {
    calc.LoadAutosave();
    repaintAll();
  };

  if (script) {
    script->SetErrorWindow(&errForm);
    QObject::connect(&calcForm, &TCalcForm::StartupFinished, &calcForm, [&] {
      const int status = ScriptRunner(calc, windows, *script, out).Run(options.script);
      out.flush();
      QCoreApplication::exit(status);
    });
  }

  calcForm.show();
  InstallStartupProbe(&calcForm);
  return app.exec();
}
