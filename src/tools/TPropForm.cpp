/*
 * Builds the dialog, keeping the calculator by reference, so it must outlive the window.
 */
#include "tools/TPropForm.h"

namespace veltox {

TPropForm::TPropForm(Calculator& calc, QWidget* parent) : QDialog(parent), calc_(calc) {
  setObjectName(QStringLiteral("PropForm"));
}

}  // namespace veltox
