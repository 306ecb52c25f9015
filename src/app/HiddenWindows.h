#pragma once
// The windows after the main one, made by the deferred start-up right after the main window's
// first frame, and their wiring to the main window and the dialogs port.

#include <memory>

#include "app/MainWindow.h"
#include "app/QtPorts.h"
#include "core/Calculator.h"
#include "ui/LazyWindow.h"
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

// How a window is built, from references to what it is given.
template <typename Window, typename... Arguments>
typename LazyWindow<Window>::Factory BuildWith(Arguments&... arguments) {
  return [&arguments...] { return std::make_unique<Window>(arguments...); };
}

// The windows after the main one, in their order. The sheet and engineering windows, which the
// start may show, and the error and text input windows, which must open whatever state the
// program is in, are built with the rest; every other one on its first use. One more lazily
// built window is one more member line like aboutDialog's; its wiring goes in WhenMade.
struct HiddenWindows {
  explicit HiddenWindows(Calculator& model);
  HiddenWindows(const HiddenWindows&) = delete;
  HiddenWindows& operator=(const HiddenWindows&) = delete;

  Calculator& calc;
  // Every window below, in its order: the script mode looks for names in it.
  WindowOrder order;
  LazyWindow<AboutDialog> aboutDialog{order, BuildWith<AboutDialog>(calc)};
  LazyWindow<EditDialog> editDialog{order, BuildWith<EditDialog>(calc)};
  LazyWindow<SettingsDialog> settingsDialog{order, BuildWith<SettingsDialog>(calc)};
  LazyWindow<FractionWindow> fractionWindow{order, BuildWith<FractionWindow>(calc)};
  LazyWindow<NumberInWordsWindow> numberInWordsWindow{order, BuildWith<NumberInWordsWindow>(calc)};
  LazyWindow<SheetWindow> sheetWindow{order, BuildWith<SheetWindow>(calc, editDialog)};
  LazyWindow<EngineeringWindow> engineeringWindow{order,
                                                  BuildWith<EngineeringWindow>(calc, editDialog)};
  LazyWindow<TextInputDialog> textInputDialog{order, BuildWith<TextInputDialog>(calc)};
  LazyWindow<ErrorWindow> errorWindow{order, BuildWith<ErrorWindow>(calc)};
  LazyWindow<AddConstantDialog> addConstantDialog{order, BuildWith<AddConstantDialog>(calc)};
  LazyWindow<ConstantSearchDialog> searchDialog{
      order, [this] { return std::make_unique<ConstantSearchDialog>(calc, addConstantDialog()); }};
  LazyWindow<ArchiveWindow> archiveWindow{order, BuildWith<ArchiveWindow>(calc)};
  // The context of the connections to the windows: declared last, it goes first, so no signal
  // reaches a window that is being destroyed.
  QObject wiring;
};

// Every window repaints after any change; the main window's requests reach the others.
void WireWindows(Calculator& calc, MainWindow& mainWindow, HiddenWindows& w, QtDialogs& qtDialogs);

}  // namespace veltox
