#include "app/HiddenWindows.h"

#include <QAction>
#include <QKeySequence>

#include "core/CatchAndReport.h"
#include "operations/EngineeringWindowLogic.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"

namespace veltox {

void WireWindows(Calculator& calc, MainWindow& mainWindow, HiddenWindows& w, QtDialogs& qtDialogs) {
  // Every window paints from the model; after any change all of them repaint.
  const auto repaintOthers = [&w] {
    w.editDialog.Repaint();
    w.fractionWindow.Repaint();
    w.numberInWordsWindow.Repaint();
    w.sheetWindow.Repaint();
    w.engineeringWindow.Repaint();
    w.searchDialog.Repaint();
    if (w.archiveWindow) w.archiveWindow->Repaint();
  };
  const auto repaintAll = [&mainWindow, repaintOthers] {
    mainWindow.Repaint();
    repaintOthers();
  };
  QObject::connect(&mainWindow, &MainWindow::Changed, &mainWindow, repaintOthers);
  QObject::connect(&w.editDialog, &EditDialog::Changed, &mainWindow, repaintAll);
  QObject::connect(&w.fractionWindow, &FractionWindow::Changed, &mainWindow, repaintAll);
  QObject::connect(&w.numberInWordsWindow, &NumberInWordsWindow::Changed, &mainWindow, repaintAll);
  QObject::connect(&w.sheetWindow, &SheetWindow::Changed, &mainWindow, repaintAll);
  QObject::connect(&w.engineeringWindow, &EngineeringWindow::Changed, &mainWindow, repaintAll);
  QObject::connect(&w.addConstantDialog, &AddConstantDialog::Changed, &mainWindow, repaintAll);
  QObject::connect(&w.searchDialog, &ConstantSearchDialog::Changed, &mainWindow, repaintAll);

  QObject::connect(&mainWindow, &MainWindow::ListClicked, &w.sheetWindow, &SheetWindow::ListClick);
  QObject::connect(&mainWindow, &MainWindow::ArchiveRequested, &mainWindow,
                   [&calc, &w, repaintAll] {
                     if (!w.archiveWindow) {
                       w.archiveWindow = std::make_unique<ArchiveWindow>(calc);
                       QObject::connect(w.archiveWindow.get(), &ArchiveWindow::Changed,
                                        w.archiveWindow.get(), repaintAll);
                     }
                     w.archiveWindow->ShowArchive();
                   });
  QObject::connect(&mainWindow, &MainWindow::NumberInWordsRequested, &w.numberInWordsWindow,
                   &NumberInWordsWindow::NumberInWordsClick);
  QObject::connect(&mainWindow, &MainWindow::FractionsRequested, &w.fractionWindow,
                   &FractionWindow::FractionsClick);
  QObject::connect(&mainWindow, &MainWindow::SheetReturnRequested, &w.sheetWindow,
                   &SheetWindow::ReturnClick);
  QObject::connect(&mainWindow, &MainWindow::SheetEditRequested, &w.sheetWindow,
                   &SheetWindow::EditSelectedClick);
  const auto raise = [](QWidget* window) {
    window->raise();
    window->activateWindow();
  };
  const auto raiseMain = [&mainWindow, raise] { raise(&mainWindow); };
  // F: the sheet window when it shows, else the engineering window when it shows.
  QObject::connect(&mainWindow, &MainWindow::BringToFrontRequested, &mainWindow, [&w, raise] {
    if (w.sheetWindow.isVisible())
      raise(&w.sheetWindow);
    else if (w.engineeringWindow.isVisible())
      raise(&w.engineeringWindow);
  });
  // F in the sheet window: the engineering window when it shows, else the main window.
  QObject::connect(&w.sheetWindow, &SheetWindow::BringToFrontRequested, &mainWindow,
                   [&w, &mainWindow, raise] {
                     if (w.engineeringWindow.isVisible())
                       raise(&w.engineeringWindow);
                     else
                       raise(&mainWindow);
                   });
  QObject::connect(&w.sheetWindow, &SheetWindow::MainWindowRequested, &mainWindow, raiseMain);
  QObject::connect(&mainWindow, &MainWindow::Closing, &w.sheetWindow, &SheetWindow::FormCloseQuery);
  QObject::connect(&w.sheetWindow, &SheetWindow::KeyForMain, &mainWindow, &MainWindow::KeyDown);

  // The engineering window and the constant dialogs.
  QObject::connect(&mainWindow, &MainWindow::EngineeringRequested, &w.engineeringWindow,
                   &EngineeringWindow::ShowEngineeringWindow);
  QObject::connect(&w.engineeringWindow, &EngineeringWindow::MainWindowRequested, &mainWindow,
                   raiseMain);
  QObject::connect(&w.engineeringWindow, &EngineeringWindow::KeyForMain, &mainWindow,
                   &MainWindow::KeyDown);
  QObject::connect(&mainWindow, &MainWindow::Closing, &w.engineeringWindow,
                   &EngineeringWindow::FormCloseQuery);
  w.editDialog.SetEngineeringAvailable(true);
  QObject::connect(&w.editDialog, &EditDialog::EngineeringRequested, &w.engineeringWindow,
                   [&calc, &w] {
                     BeginPickForEditor(calc.views);
                     w.engineeringWindow.ShowEngineeringWindow();
                   });
  QObject::connect(&w.engineeringWindow, &EngineeringWindow::AddConstRequested,
                   &w.addConstantDialog, &AddConstantDialog::OpenToAdd);
  QObject::connect(&w.engineeringWindow, &EngineeringWindow::EditConstRequested,
                   &w.addConstantDialog, [&w](int slot) { w.addConstantDialog.OpenToEdit(slot); });
  QObject::connect(&w.engineeringWindow, &EngineeringWindow::FindConstRequested, &w.searchDialog,
                   &ConstantSearchDialog::ShowSearch);

  // The menu's short-cuts (Ctrl+Z, F6, ...) work in the sheet and engineering windows too; Esc
  // there does not clear the calculator.
  for (QAction* action : mainWindow.ShortcutActions())
    if (action->shortcut() != QKeySequence(Qt::Key_Escape)) {
      w.sheetWindow.addAction(action);
      w.engineeringWindow.addAction(action);
    }

  qtDialogs.SetErrorWindow(&w.errorWindow);
  qtDialogs.SetRepaint(repaintAll);
  qtDialogs.SetStaysOnTop([&calc] { return calc.settings.staysOnTop; });
  qtDialogs.SetInputWindow(
      &w.textInputDialog,
      [&w](const std::string& title, const std::string& prompt, const std::string& initial) {
        return w.textInputDialog.Run(title, prompt, initial);
      });
  w.errorWindow.LoadAutosaveRequested = [&calc, repaintAll] {
    // A load of its own, which nothing may leave: the button's click is a Qt signal.
    CatchAndReport(calc, [&] { veltox::LoadAutosave(calc); });
    repaintAll();
  };
}

}  // namespace veltox
