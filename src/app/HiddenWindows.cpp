#include "app/HiddenWindows.h"

#include <QAction>

#include "core/EvaluationStep.h"
#include "sheet/SheetFiles.h"

namespace veltox {

void WireWindows(Calculator& calc, TCalcForm& calcForm, HiddenWindows& w, QtDialogs& qtDialogs) {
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
    veltox::LoadAutosave(calc);
    repaintAll();
  };
}

}  // namespace veltox
