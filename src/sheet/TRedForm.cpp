/*
 * Sets up the dialog around a calculator that must outlive it.
 */
#include "sheet/TRedForm.h"

namespace veltox {

TRedForm::TRedForm(Calculator& calc, QWidget* parent) : QDialog(parent), calc_(calc) {
  setObjectName(QStringLiteral("RedForm"));
}

}  // namespace veltox
