#pragma once
// Placeholder window; the real one replaces it.

#include <QDialog>

#include "core/Calculator.h"

namespace veltox {

class TDrobForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDrobForm(Calculator& calc, QWidget* parent = nullptr);
  void Repaint() {}
 public Q_SLOTS:
  void sbDCClick() { show(); }
 Q_SIGNALS:
  void Changed();

 private:
  Calculator& calc_;
};

}  // namespace veltox
