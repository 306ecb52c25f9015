#pragma once
// A label a screen reader can follow. Qt reads a label by its name alone, so a named label
// (the input field, the expression line) would hide what it shows; this one also offers its
// text to be read, and says when that text changes.

#include <QLabel>
#include <QString>

namespace veltox {

class ReadableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ReadableLabel(QWidget* parent = nullptr);

  // Shows text; a screen reader hears of it only when it is not the text already shown.
  void SetText(const QString& text);
};

}  // namespace veltox
