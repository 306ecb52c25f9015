/*
 * A dialog that ListClick shows and that passes key codes on to its listeners through the
 * KeyForMain signal.
 */
#pragma once
// Placeholder window; the real one replaces it.

#include <QDialog>

#include "core/Calculator.h"
#include "sheet/TRedForm.h"
namespace veltox {

class TLForm : public QDialog {
  Q_OBJECT

 public:
  explicit TLForm(Calculator& calc, TRedForm& /*editor*/, QWidget* parent = nullptr);
  void Repaint() {}
  Q_INVOKABLE void FormKeyDown(int vk) { Q_EMIT KeyForMain(vk); }
 Q_SIGNALS:
  void KeyForMain(int vk);
  void BringToFrontRequested();
 public Q_SLOTS:
  void ListClick() { show(); }
  void ReturnClick() {}
  void IsmenitClick() {}
  void YdalitClick() {}
 Q_SIGNALS:
  void Changed();

 private:
  // Held by reference and not owned: the calculator must outlive the dialog.
  Calculator& calc_;
};

}  // namespace veltox
