#include "app/HiddenWindows.h"

#include <QAction>

#include "operations/EvaluationStep.h"
#include "operations/EngineeringWindowLogic.h"
#include "operations/SheetFiles.h"

namespace veltox {

void WireWindows(Calculator& calc, MainWindow& calcForm, HiddenWindows& w, QtDialogs& qtDialogs) {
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
  QObject::connect(&calcForm, &MainWindow::Changed, &calcForm, repaintOthers);
  QObject::connect(&w.redForm, &EditDialog::Changed, &calcForm, repaintAll);
  QObject::connect(&w.drobForm, &FractionWindow::Changed, &calcForm, repaintAll);
  QObject::connect(&w.propForm, &NumberInWordsWindow::Changed, &calcForm, repaintAll);
  QObject::connect(&w.lForm, &SheetWindow::Changed, &calcForm, repaintAll);
  QObject::connect(&w.ingForm, &EngineeringWindow::Changed, &calcForm, repaintAll);
  QObject::connect(&w.addConstForm, &AddConstantDialog::Changed, &calcForm, repaintAll);
  QObject::connect(&w.findForm2, &ConstantSearchDialog::Changed, &calcForm, repaintAll);

  QObject::connect(&calcForm, &MainWindow::ListClicked, &w.lForm, &SheetWindow::ListClick);
  QObject::connect(&calcForm, &MainWindow::PropClicked, &w.propForm, &NumberInWordsWindow::PropClick);
  QObject::connect(&calcForm, &MainWindow::DrobClicked, &w.drobForm, &FractionWindow::sbDCClick);
  QObject::connect(&calcForm, &MainWindow::SheetKey, &w.lForm, [&w](const QString& which) {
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
  QObject::connect(&calcForm, &MainWindow::BringToFrontRequested, &calcForm, [&w, raise] {
    if (w.lForm.isVisible())
      raise(&w.lForm);
    else if (w.ingForm.isVisible())
      raise(&w.ingForm);
  });
  // F in the sheet window: the engineering window when it shows, else the main window.
  QObject::connect(&w.lForm, &SheetWindow::BringToFrontRequested, &calcForm, [&w, &calcForm, raise] {
    if (w.ingForm.isVisible())
      raise(&w.ingForm);
    else
      raise(&calcForm);
  });
  QObject::connect(&w.lForm, &SheetWindow::MainWindowRequested, &calcForm, raiseMain);
  QObject::connect(&calcForm, &MainWindow::Closing, &w.lForm, &SheetWindow::FormCloseQuery);
  QObject::connect(&w.lForm, &SheetWindow::KeyForMain, &calcForm, &MainWindow::KeyDown);

  // The engineering window and the constant dialogs.
  QObject::connect(&calcForm, &MainWindow::IngClicked, &w.ingForm, &EngineeringWindow::ShowEngineeringWindow);
  QObject::connect(&w.ingForm, &EngineeringWindow::MainWindowRequested, &calcForm, raiseMain);
  QObject::connect(&w.ingForm, &EngineeringWindow::KeyForMain, &calcForm, &MainWindow::KeyDown);
  QObject::connect(&calcForm, &MainWindow::Closing, &w.ingForm, &EngineeringWindow::FormCloseQuery);
  w.redForm.SetEngineeringAvailable(true);
  QObject::connect(&w.redForm, &EditDialog::IngDRequested, &w.ingForm, [&calc, &w] {
    BeginPickForEditor(calc);
    w.ingForm.ShowEngineeringWindow();
  });
  QObject::connect(&w.ingForm, &EngineeringWindow::AddConstRequested, &w.addConstForm,
                   &AddConstantDialog::OpenToAdd);
  QObject::connect(&w.ingForm, &EngineeringWindow::EditConstRequested, &w.addConstForm,
                   [&w](int slot) { w.addConstForm.OpenToEdit(slot); });
  QObject::connect(&w.ingForm, &EngineeringWindow::FindConstRequested, &w.findForm2, &ConstantSearchDialog::Open);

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
