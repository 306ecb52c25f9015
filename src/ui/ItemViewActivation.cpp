#include "ui/ItemViewActivation.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QObject>
#include <QPalette>

namespace veltox {
namespace {

// Lives as long as the viewport; the view is asked only about activation, which never comes
// while either is being taken down.
class ActivationFilter : public QObject {
 public:
  explicit ActivationFilter(QAbstractItemView& view)
      : QObject(view.viewport()), view_(view), viewport_(view.viewport()) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::WindowDeactivate) return false;
    return watched == viewport_ && view_.palette().isEqual(QPalette::Active, QPalette::Inactive);
  }

 private:
  QAbstractItemView& view_;
  const QObject* viewport_;
};

}  // namespace

void SkipActivationRepaints(QAbstractItemView& view) {
  view.viewport()->installEventFilter(new ActivationFilter(view));
}

}  // namespace veltox
