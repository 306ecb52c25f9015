/*
 * Builds the windows that must exist from the start and joins all of them to the main window
 * through Qt signals and stored callbacks. The constructor runs first; WireWindows then connects
 * the built windows directly and leaves a WhenMade callback for several that are built on first
 * use. The windows share one Calculator: a change in one of them is signalled, and the others
 * repaint from that model. WireWindows is meant to run once, since a second run would connect
 * every lambda again and double its effect.
 */
#include "app/HiddenWindows.h"

#include <QAction>
#include <QKeySequence>

#include "core/CatchAndReport.h"
#include "operations/EngineeringWindowLogic.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "ui/IdleWindowSync.h"

namespace veltox {

// The calls in the body come after every member is initialized, so calc and order are ready when
// the four factories run.
HiddenWindows::HiddenWindows(Calculator& model) : calc(model) {
  sheetWindow();
  engineeringWindow();
  textInputDialog();
  errorWindow();
}

void WireWindows(Calculator& calc, MainWindow& mainWindow, HiddenWindows& w, QtDialogs& qtDialogs) {
  SheetWindow& sheetWindow = w.sheetWindow();
  EngineeringWindow& engineeringWindow = w.engineeringWindow();
  // Lambdas connected with this context are disconnected when wiring is destroyed, which happens
  // before the windows they refer to through w go.
  QObject* const context = &w.wiring;
  // The windows a step repaints are in step with the X server before the next key.
  new IdleWindowSync(context);
  // Every window paints from the model; after any change all of them repaint. A window not
  // built yet paints when it is built.
  const auto repaintOthers = [&w] {
    // IfMade only looks: calling editDialog() here would build the dialog at the first change
    // anywhere.
    if (EditDialog* window = w.editDialog.IfMade()) window->Repaint();
    if (FractionWindow* window = w.fractionWindow.IfMade()) window->Repaint();
    if (NumberInWordsWindow* window = w.numberInWordsWindow.IfMade()) window->Repaint();
    w.sheetWindow().Repaint();
    w.engineeringWindow().Repaint();
    if (ConstantSearchDialog* window = w.searchDialog.IfMade()) window->Repaint();
    if (ArchiveWindow* window = w.archiveWindow.IfMade()) window->Repaint();
  };
  // repaintOthers is copied in because it is a local that ends with this function, while
  // mainWindow is the caller's object and can be held by reference. The same holds for raise
  // further down.
  const auto repaintAll = [&mainWindow, repaintOthers] {
    mainWindow.Repaint();
    repaintOthers();
  };
  QObject::connect(&mainWindow, &MainWindow::Changed, context, repaintOthers);
  QObject::connect(&sheetWindow, &SheetWindow::Changed, context, repaintAll);
  QObject::connect(&engineeringWindow, &EngineeringWindow::Changed, context, repaintAll);
  // This callback may run long after WireWindows has returned, so it takes context and repaintAll
  // by value.
  w.editDialog.WhenMade([&w, &calc, context, repaintAll](EditDialog& editDialog) {
    QObject::connect(&editDialog, &EditDialog::Changed, context, repaintAll);
    editDialog.SetEngineeringAvailable(true);
    QObject::connect(&editDialog, &EditDialog::EngineeringRequested, context, [&calc, &w] {
      // The pick is entered in calc.views before the window shows, so it is already set when
      // ShowEngineeringWindow runs.
      BeginPickForEditor(calc.views);
      w.engineeringWindow().ShowEngineeringWindow();
    });
  });
  w.fractionWindow.WhenMade([context, repaintAll](FractionWindow& window) {
    QObject::connect(&window, &FractionWindow::Changed, context, repaintAll);
  });
  w.numberInWordsWindow.WhenMade([context, repaintAll](NumberInWordsWindow& window) {
    QObject::connect(&window, &NumberInWordsWindow::Changed, context, repaintAll);
  });
  w.addConstantDialog.WhenMade([context, repaintAll](AddConstantDialog& window) {
    QObject::connect(&window, &AddConstantDialog::Changed, context, repaintAll);
  });
  w.searchDialog.WhenMade([context, repaintAll](ConstantSearchDialog& window) {
    QObject::connect(&window, &ConstantSearchDialog::Changed, context, repaintAll);
  });
  w.archiveWindow.WhenMade([context, repaintAll](ArchiveWindow& window) {
    QObject::connect(&window, &ArchiveWindow::Changed, context, repaintAll);
  });
  // A lambda, not a direct connection to the window: archiveWindow() builds it at the first
  // request, and naming it as receiver here would build it at start-up.
  QObject::connect(&mainWindow, &MainWindow::ArchiveRequested, context,
                   [&w] { w.archiveWindow().ShowArchive(); });

  QObject::connect(&mainWindow, &MainWindow::ListClicked, &sheetWindow, &SheetWindow::ListClick);
  QObject::connect(&mainWindow, &MainWindow::NumberInWordsRequested, context,
                   [&w] { w.numberInWordsWindow().NumberInWordsClick(); });
  QObject::connect(&mainWindow, &MainWindow::FractionsRequested, context,
                   [&w] { w.fractionWindow().FractionsClick(); });
  QObject::connect(&mainWindow, &MainWindow::SheetReturnRequested, &sheetWindow,
                   &SheetWindow::ReturnClick);
  QObject::connect(&mainWindow, &MainWindow::SheetEditRequested, &sheetWindow,
                   &SheetWindow::EditSelectedClick);
  const auto raise = [](QWidget* window) {
    window->raise();
    window->activateWindow();
  };
  const auto raiseMain = [&mainWindow, raise] { raise(&mainWindow); };
  // F: the sheet window when it shows, else the engineering window when it shows.
  QObject::connect(&mainWindow, &MainWindow::BringToFrontRequested, &mainWindow,
                   [&sheetWindow, &engineeringWindow, raise] {
                     // Visibility is read at each key press. With both windows open, F goes from
                     // main to sheet and from sheet to engineering; with only the sheet open it
                     // goes back and forth between sheet and main. With neither open, F in the
                     // main window does nothing.
                     if (sheetWindow.isVisible())
                       raise(&sheetWindow);
                     else if (engineeringWindow.isVisible())
                       raise(&engineeringWindow);
                   });
  // F in the sheet window: the engineering window when it shows, else the main window.
  QObject::connect(&sheetWindow, &SheetWindow::BringToFrontRequested, &mainWindow,
                   [&engineeringWindow, &mainWindow, raise] {
                     if (engineeringWindow.isVisible())
                       raise(&engineeringWindow);
                     else
                       raise(&mainWindow);
                   });
  QObject::connect(&sheetWindow, &SheetWindow::MainWindowRequested, &mainWindow, raiseMain);
  // Slots run in the order they were connected, so on Closing the sheet window's FormCloseQuery
  // comes before the engineering window's, connected below.
  QObject::connect(&mainWindow, &MainWindow::Closing, &sheetWindow, &SheetWindow::FormCloseQuery);
  QObject::connect(&sheetWindow, &SheetWindow::KeyForMain, &mainWindow, &MainWindow::KeyDown);

  // The engineering window and the constant dialogs.
  QObject::connect(&mainWindow, &MainWindow::EngineeringRequested, &engineeringWindow,
                   &EngineeringWindow::ShowEngineeringWindow);
  QObject::connect(&engineeringWindow, &EngineeringWindow::MainWindowRequested, &mainWindow,
                   raiseMain);
  QObject::connect(&engineeringWindow, &EngineeringWindow::KeyForMain, &mainWindow,
                   &MainWindow::KeyDown);
  QObject::connect(&mainWindow, &MainWindow::Closing, &engineeringWindow,
                   &EngineeringWindow::FormCloseQuery);
  QObject::connect(&engineeringWindow, &EngineeringWindow::AddConstRequested, context,
                   [&w] { w.addConstantDialog().OpenToAdd(); });
  QObject::connect(&engineeringWindow, &EngineeringWindow::EditConstRequested, context,
                   [&w](int slot) { w.addConstantDialog().OpenToEdit(slot); });
  // The first search also builds addConstantDialog, which the factory of searchDialog needs.
  QObject::connect(&engineeringWindow, &EngineeringWindow::FindConstRequested, context,
                   [&w] { w.searchDialog().ShowSearch(); });

  // The menu's short-cuts (Ctrl+Z, F6, ...) work in the sheet and engineering windows too; Esc
  // there does not clear the calculator.
  for (QAction* action : mainWindow.ShortcutActions())
    if (action->shortcut() != QKeySequence(Qt::Key_Escape)) {
      // The same QAction is shared, not copied, so disabling it or changing its shortcut takes
      // effect in all three windows.
      sheetWindow.addAction(action);
      engineeringWindow.addAction(action);
    }

  qtDialogs.SetErrorWindow(&w.errorWindow());
  qtDialogs.SetRepaint(repaintAll);
  // Read at each call, so a changed setting counts without wiring again.
  qtDialogs.SetStaysOnTop([&calc] { return calc.settings.staysOnTop; });
  qtDialogs.SetInputWindow(
      &w.textInputDialog(),
      [&w](const std::string& title, const std::string& prompt, const std::string& initial) {
        return w.textInputDialog().Run(title, prompt, initial);
      });
  // The repaint stands outside the guarded call, so it also follows a load that failed and may
  // have changed part of the model.
  w.errorWindow().LoadAutosaveRequested = [&calc, repaintAll] {
    // A load of its own, which nothing may leave: the button's click is a Qt signal.
    CatchAndReport(calc, [&] { veltox::LoadAutosave(calc); });
    repaintAll();
  };
}

}  // namespace veltox
