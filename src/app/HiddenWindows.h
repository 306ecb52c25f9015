#pragma once
// The windows after the main one, made by the deferred start-up right after the main window's
// first frame, and their wiring to the main window and the dialogs port.

#include <memory>

#include "app/MainWindow.h"
#include "app/QtPorts.h"
#include "core/Calculator.h"
#include "windows/AboutDialog.h"
#include "windows/AddConstantDialog.h"
#include "windows/ArchiveWindow.h"
#include "windows/ConstantSearchDialog.h"
#include "windows/EditDialog.h"
#include "windows/EngineeringWindow.h"
#include "windows/ErrorWindow.h"
#include "windows/FractionWindow.h"
#include "windows/NumberInWordsWindow.h"
#include "windows/SettingsDialog.h"
#include "windows/SheetWindow.h"
#include "windows/TextInputDialog.h"

namespace veltox {

// In their order of creation.
struct HiddenWindows {
  explicit HiddenWindows(Calculator& calc)
      : aboutDialog(calc),
        editDialog(calc),
        settingsDialog(calc),
        fractionWindow(calc),
        numberInWordsWindow(calc),
        sheetWindow(calc, editDialog),
        engineeringWindow(calc, editDialog),
        textInputDialog(calc),
        errorWindow(calc),
        addConstantDialog(calc),
        searchDialog(calc, addConstantDialog) {}
  AboutDialog aboutDialog;
  EditDialog editDialog;
  SettingsDialog settingsDialog;
  FractionWindow fractionWindow;
  NumberInWordsWindow numberInWordsWindow;
  SheetWindow sheetWindow;
  EngineeringWindow engineeringWindow;
  TextInputDialog textInputDialog;
  ErrorWindow errorWindow;
  AddConstantDialog addConstantDialog;
  ConstantSearchDialog searchDialog;
  // Made when it is first asked for: most runs never open it.
  std::unique_ptr<ArchiveWindow> archiveWindow;
};

// Every window repaints after any change; the main window's requests reach the others.
void WireWindows(Calculator& calc, MainWindow& mainWindow, HiddenWindows& w, QtDialogs& qtDialogs);

}  // namespace veltox
