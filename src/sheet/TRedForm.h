#pragma once
// Placeholder window; the real one replaces it.

#include <QDialog>

#include "core/Calculator.h"

namespace veltox {

class TRedForm : public QDialog {
  Q_OBJECT

 public:
  explicit TRedForm(Calculator& calc, QWidget* parent = nullptr);
  void Repaint() {}

 Q_SIGNALS:
  void Changed();

 private:
  Calculator& calc_;
};

}  // namespace veltox
