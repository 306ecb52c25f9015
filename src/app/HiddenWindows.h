#pragma once
// The windows after the main one, made by the deferred start-up right after the main window's
// first frame, and their wiring to the main window and the dialogs port.

#include "app/QtPorts.h"
#include "app/TCalcForm.h"
#include "core/Calculator.h"
#include "core/TErrForm.h"
#include "engineering/ConstantSearchDialog.h"
#include "engineering/TAddConstForm.h"
#include "engineering/TIngForm.h"
#include "settings/TNstrForm.h"
#include "settings/TOpgForm.h"
#include "settings/TZplForm.h"
#include "sheet/TLForm.h"
#include "sheet/TRedForm.h"
#include "tools/TDrobForm.h"
#include "tools/TPropForm.h"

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
  TOpgForm opgForm;
  TRedForm redForm;
  TNstrForm nstrForm;
  TDrobForm drobForm;
  TPropForm propForm;
  TLForm lForm;
  TIngForm ingForm;
  TZplForm zplForm;
  TErrForm errForm;
  TAddConstForm addConstForm;
  TFindForm2 findForm2;
};

// Every window repaints after any change; the main window's requests reach the others.
void WireWindows(Calculator& calc, TCalcForm& calcForm, HiddenWindows& w, QtDialogs& qtDialogs);

}  // namespace veltox
