/*
 * A dialog that computes nothing: Run hands its initial text straight back, ignoring the other two
 * arguments, and Repaint has no effect.
 */
#pragma once
// Placeholder window; the real one replaces it.

#include <QDialog>
#include <optional>

#include "core/Calculator.h"
namespace veltox {

class TZplForm : public QDialog {
  Q_OBJECT

 public:
  explicit TZplForm(Calculator& calc, QWidget* parent = nullptr);
  void Repaint() {}
  std::optional<std::string> Run(const std::string&, const std::string&,
                                 const std::string& initial) {
    return initial;
  }
 Q_SIGNALS:
  void Changed();

 private:
  // Held by reference, so the calculator must outlive the dialog.
  Calculator& calc_;
};

}  // namespace veltox
