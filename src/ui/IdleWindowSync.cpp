#include "ui/IdleWindowSync.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QWindow>
#include <algorithm>

namespace veltox {

IdleWindowSync::IdleWindowSync(QObject* parent, int idleMs, bool always) : QObject(parent) {
  idle_.setSingleShot(true);
  idle_.setInterval(idleMs);
  connect(&idle_, &QTimer::timeout, this, &IdleWindowSync::SyncPaintedWindows);
  if (always || QGuiApplication::platformName() == QLatin1String("xcb"))
    qApp->installEventFilter(this);
}

bool IdleWindowSync::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
  const QRegion& region = static_cast<const QPaintEvent*>(event)->region();
  if (region.isEmpty()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  QWidget* window = widget->window();
  const QPoint pixel = widget->mapTo(window, region.begin()->topLeft());
  const auto known = std::find_if(painted_.begin(), painted_.end(),
                                  [window](const Painted& p) { return p.window == window; });
  if (known != painted_.end())
    known->pixel = pixel;
  else
    painted_.push_back({window, pixel});
  idle_.start();
  return false;
}

void IdleWindowSync::SyncPaintedWindows() {
  for (const Painted& p : painted_) {
    QWidget* window = p.window;
    if (!window || !window->isVisible() || window->testAttribute(Qt::WA_TranslucentBackground))
      continue;
    QWindow* handle = window->windowHandle();
    QBackingStore* store = window->backingStore();
    if (!handle || !handle->isExposed() || handle->format().hasAlpha() || !store) continue;
    // Beginning a paint of a pixel just drawn makes Qt wait for the server; nothing is painted
    // or sent, so the pixel stays as drawn. A window with an alpha channel would be cleared there.
    const QRect pixel(p.pixel, QSize(1, 1));
    if (!QRect(QPoint(0, 0), store->size()).contains(pixel)) continue;
    store->beginPaint(QRegion(pixel));
    store->endPaint();
  }
  painted_.clear();
}

}  // namespace veltox
