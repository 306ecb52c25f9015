#include "app/HiddenWindows.h"

#include <QAction>

#include "core/EvaluationStep.h"
#include "engineering/EngineeringWindowLogic.h"
#include "sheet/SheetFiles.h"

namespace veltox {

void WireWindows(Calculator& calc, TCalcForm& calcForm, HiddenWindows& w, QtDialogs& qtDialogs) {
  // Every window paints from the model; after any change all of them repaint.
  const auto repaintOthers = [&w] {
    w.redForm.Repaint();
    w.drobForm.Repaint();
    w.propForm.Repaint();
    w.lForm.Repaint();
    w.ingForm.Repaint();
    w.findForm2.Repaint();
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
  QObject::connect(&w.ingForm, &TIngForm::Changed, &calcForm, repaintAll);
  QObject::connect(&w.addConstForm, &TAddConstForm::Changed, &calcForm, repaintAll);
  QObject::connect(&w.findForm2, &TFindForm2::Changed, &calcForm, repaintAll);

  QObject::connect(&calcForm, &TCalcForm::ListClicked, &w.lForm, &TLForm::ListClick);
  QObject::connect(&calcForm, &TCalcForm::PropClicked, &w.propForm, &TPropForm::PropClick);
  QObject::connect(&calcForm, &TCalcForm::DrobClicked, &w.drobForm, &TDrobForm::sbDCClick);
  QObject::connect(&calcForm, &TCalcForm::SheetKey, &w.lForm, [&w](const QString& which) {
    if (which == QLatin1String("Return"))
      w.lForm.ReturnClick();
    else
      w.lForm.IsmenitClick();
  });
  const auto raise = [](QWidget* window) {
    window->raise();
    window->activateWindow();
  };
  const auto raiseMain = [&calcForm, raise] { raise(&calcForm); };
  // F: the sheet window when it shows, else the engineering window when it shows.
  QObject::connect(&calcForm, &TCalcForm::BringToFrontRequested, &calcForm, [&w, raise] {
    if (w.lForm.isVisible())
      raise(&w.lForm);
    else if (w.ingForm.isVisible())
      raise(&w.ingForm);
  });
  // F in the sheet window: the engineering window when it shows, else the main window.
  QObject::connect(&w.lForm, &TLForm::BringToFrontRequested, &calcForm, [&w, &calcForm, raise] {
    if (w.ingForm.isVisible())
      raise(&w.ingForm);
    else
      raise(&calcForm);
  });
  QObject::connect(&w.lForm, &TLForm::MainWindowRequested, &calcForm, raiseMain);
  QObject::connect(&calcForm, &TCalcForm::Closing, &w.lForm, &TLForm::FormCloseQuery);
  QObject::connect(&w.lForm, &TLForm::KeyForMain, &calcForm, &TCalcForm::KeyDown);

  // The engineering window and the constant dialogs.
  QObject::connect(&calcForm, &TCalcForm::IngClicked, &w.ingForm, &TIngForm::ShowEngineeringWindow);
  QObject::connect(&w.ingForm, &TIngForm::MainWindowRequested, &calcForm, raiseMain);
  QObject::connect(&w.ingForm, &TIngForm::KeyForMain, &calcForm, &TCalcForm::KeyDown);
  QObject::connect(&calcForm, &TCalcForm::Closing, &w.ingForm, &TIngForm::FormCloseQuery);
  w.redForm.SetEngineeringAvailable(true);
  QObject::connect(&w.redForm, &TRedForm::IngDRequested, &w.ingForm, [&calc, &w] {
    BeginPickForEditor(calc);
    w.ingForm.ShowEngineeringWindow();
  });
  QObject::connect(&w.ingForm, &TIngForm::AddConstRequested, &w.addConstForm,
                   &TAddConstForm::OpenToAdd);
  QObject::connect(&w.ingForm, &TIngForm::EditConstRequested, &w.addConstForm,
                   [&w](int slot) { w.addConstForm.OpenToEdit(slot); });
  QObject::connect(&w.ingForm, &TIngForm::FindConstRequested, &w.findForm2, &TFindForm2::Open);

  // The menu's short-cuts (Ctrl+Z, F6, ...) work in the sheet and engineering windows too; Esc
  // there does not clear the calculator.
  for (QAction* action : calcForm.ShortcutActions())
    if (action->objectName() != QLatin1String("Ce2")) {
      w.lForm.addAction(action);
      w.ingForm.addAction(action);
    }

  qtDialogs.SetErrorWindow(&w.errForm);
  qtDialogs.SetRepaint(repaintAll);
  qtDialogs.SetStaysOnTop([&calc] { return calc.settings.pov; });
  qtDialogs.SetInputWindow(&w.zplForm, [&w](const std::string& title, const std::string& prompt,
                                            const std::string& initial) {
    return w.zplForm.Run(title, prompt, initial);
  });
  w.errForm.LoadAutosaveRequested = [&calc, repaintAll] {
    veltox::LoadAutosave(calc);
    repaintAll();
  };
}

}  // namespace veltox
