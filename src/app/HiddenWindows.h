#pragma once
// The windows after the main one, made by the deferred start-up right after the main window's
// first frame, and their wiring to the main window and the dialogs port.

#include "app/QtPorts.h"
#include "app/MainWindow.h"
#include "core/Calculator.h"
#include "windows/ErrorWindow.h"
#include "windows/ConstantSearchDialog.h"
#include "windows/AddConstantDialog.h"
#include "windows/EngineeringWindow.h"
#include "windows/SettingsDialog.h"
#include "windows/AboutDialog.h"
#include "windows/TextInputDialog.h"
#include "windows/SheetWindow.h"
#include "windows/EditDialog.h"
#include "windows/FractionWindow.h"
#include "windows/NumberInWordsWindow.h"

namespace veltox {

// In their order of creation.
struct HiddenWindows {
  explicit HiddenWindows(Calculator& calc)
      : opgForm(calc),
        redForm(calc),
        nstrForm(calc),
        drobForm(calc),
        propForm(calc),
        lForm(calc, redForm),
        ingForm(calc, redForm),
        zplForm(calc),
        errForm(calc),
        addConstForm(calc),
        findForm2(calc, addConstForm) {}
  AboutDialog opgForm;
  EditDialog redForm;
  SettingsDialog nstrForm;
  FractionWindow drobForm;
  NumberInWordsWindow propForm;
  SheetWindow lForm;
  EngineeringWindow ingForm;
  TextInputDialog zplForm;
  ErrorWindow errForm;
  AddConstantDialog addConstForm;
  ConstantSearchDialog findForm2;
};

// Every window repaints after any change; the main window's requests reach the others.
void WireWindows(Calculator& calc, MainWindow& calcForm, HiddenWindows& w, QtDialogs& qtDialogs);

}  // namespace veltox
