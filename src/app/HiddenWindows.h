#pragma once
// The windows after the main one, made by the deferred start-up right after the main window's
// first frame, and their wiring to the main window and the dialogs port.

#include "app/MainWindow.h"
#include "app/QtPorts.h"
#include "core/Calculator.h"
#include "ui/LazyWindow.h"
#include "windows/AboutDialog.h"
#include "windows/AddConstantDialog.h"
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

// The windows after the main one, in their order. The sheet and engineering windows, which the
// start may show, and the error and text input windows, which must open whatever state the
// program is in, are built with the rest; every other one on its first use. One more lazily
// built window is one more member like aboutDialog, with its wiring in WhenMade.
struct HiddenWindows {
  explicit HiddenWindows(Calculator& calc);
  HiddenWindows(const HiddenWindows&) = delete;
  HiddenWindows& operator=(const HiddenWindows&) = delete;

  // Every window below, in its order: the script mode looks for names in it.
  WindowOrder order;
  LazyWindow<AboutDialog> aboutDialog;
  LazyWindow<EditDialog> editDialog;
  LazyWindow<SettingsDialog> settingsDialog;
  LazyWindow<FractionWindow> fractionWindow;
  LazyWindow<NumberInWordsWindow> numberInWordsWindow;
  LazyWindow<SheetWindow> sheetWindow;
  LazyWindow<EngineeringWindow> engineeringWindow;
  LazyWindow<TextInputDialog> textInputDialog;
  LazyWindow<ErrorWindow> errorWindow;
  LazyWindow<AddConstantDialog> addConstantDialog;
  LazyWindow<ConstantSearchDialog> searchDialog;
  // The context of the connections to the windows: declared last, it goes first, so no signal
  // reaches a window that is being destroyed.
  QObject wiring;
};

// Every window repaints after any change; the main window's requests reach the others.
void WireWindows(Calculator& calc, MainWindow& mainWindow, HiddenWindows& w, QtDialogs& qtDialogs);

}  // namespace veltox
