#pragma once
// Counts the paint events a widget gets from the moment it is made.

#include <QEvent>
#include <QObject>

namespace veltox::test {

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

}  // namespace veltox::test
