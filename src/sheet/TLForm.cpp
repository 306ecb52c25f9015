/*
 * Sets up the dialog and binds the calculator it works on.
 */
#include "sheet/TLForm.h"

namespace veltox {

TLForm::TLForm(Calculator& calc, TRedForm& /*editor*/, QWidget* parent)
    : QDialog(parent), calc_(calc) {
  setObjectName(QStringLiteral("LForm"));
}

}  // namespace veltox
