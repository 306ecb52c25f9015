#pragma once
// The application's style, except that a line edit's panel is drawn once for each size, state
// and palette and then copied: its rounded, antialiased frame costs many times more than the
// text inside, and a read-only number view repaints on every step.

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>

namespace veltox {

class CachedPanelStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // A style of its own on the application style's kind: a proxy owns its base.
  CachedPanelStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

 private:
  // Few entries: a window's views share their size, and a state changes seldom.
  mutable QHash<QString, QPixmap> panels_;
};

}  // namespace veltox
