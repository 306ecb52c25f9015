#pragma once
// The fraction calculator: two fractions in, their sum, difference, product or quotient out
// as a reduced fraction and a decimal that can be sent to the main window. The texts and
// values live in the FractionCalculator model; the window shows them.
// Its controls by object name: kControls at the top of FractionWindow.cpp.

#include <QDialog>
#include <string>
#include <vector>

#include "core/Calculator.h"
#include "tools/FractionCalculator.h"

class QLineEdit;

namespace veltox {

class FractionWindow : public QDialog {
  Q_OBJECT

 public:
  explicit FractionWindow(Calculator& calc, QWidget* parent = nullptr);

  void Repaint();
  const FractionCalculator& Model() const { return fractions_; }

  // The key handler that the form, its fields and its buttons share, by Windows virtual-key
  // code: the numeric pad's *, +, - and / run the operations.
  Q_INVOKABLE void KeyDown(int vk);

 public Q_SLOTS:
  // The main window's "Дробный калькулятор".
  void FractionsClick();
  void AddFractionsClick();
  void SubtractFractionsClick();
  void MultiplyFractionsClick();
  void DivideFractionsClick();
  void AnswerToInputClick();
  void ClearAllClick();
  void CloseClick();

 Q_SIGNALS:
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Field {
    QLineEdit* edit;
    std::string FractionCalculator::*text;
    bool stripsOperators;
  };

  template <typename Op>
  void Run(Op op);
  // True when the key ran an operation.
  bool OperatorKey(int vk);

  Calculator& calc_;
  FractionCalculator fractions_;
  std::vector<Field> fields_;
};

}  // namespace veltox
