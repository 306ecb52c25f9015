#include "ui/ItemViewActivation.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QObject>
#include <QPalette>

namespace veltox {
namespace {

class ActivationFilter : public QObject {
 public:
  explicit ActivationFilter(QAbstractItemView& view) : QObject(&view), view_(view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == view_.viewport() &&
        (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate))
      return view_.palette().isEqual(QPalette::Active, QPalette::Inactive);
    return false;
  }

 private:
  QAbstractItemView& view_;
};

}  // namespace

void SkipActivationRepaints(QAbstractItemView& view) {
  view.viewport()->installEventFilter(new ActivationFilter(view));
}

}  // namespace veltox
