/*
 * Ties the dialog to its calculator and sets its object name.
 */
#include "settings/TZplForm.h"

namespace veltox {

TZplForm::TZplForm(Calculator& calc, QWidget* parent) : QDialog(parent), calc_(calc) {
  setObjectName(QStringLiteral("ZplForm"));
}

}  // namespace veltox
