/*
 * Builds the placeholder dialog and gives it the object name DrobForm.
 */
#include "tools/TDrobForm.h"

namespace veltox {

TDrobForm::TDrobForm(Calculator& calc, QWidget* parent) : QDialog(parent), calc_(calc) {
  setObjectName(QStringLiteral("DrobForm"));
}

}  // namespace veltox
