#pragma once
// The number-in-words window: a number in, its words out, and a button that copies them.
// The texts live in the NumberInWords model; the window shows them.
// Its controls by object name: kControls at the top of NumberInWordsWindow.cpp.

#include <QDialog>

#include "core/Calculator.h"
#include "tools/NumberInWords.h"

class QLineEdit;

namespace veltox {

class NumberInWordsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit NumberInWordsWindow(Calculator& calc, QWidget* parent = nullptr);

  void Repaint();
  const NumberInWords& Model() const { return words_; }

 public Q_SLOTS:
  // The main window's "Число прописью": converts its current number and shows the window.
  void NumberInWordsClick();
  void ConvertClick();
  void CopyClick();
  void CloseClick();

 Q_SIGNALS:
  void Changed();

 private:
  template <typename Op>
  void Run(Op op);

  Calculator& calc_;
  NumberInWords words_;
  QLineEdit* numberField = nullptr;
  QLineEdit* wordsField = nullptr;
};

}  // namespace veltox
