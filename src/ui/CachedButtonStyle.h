#pragma once
// The application's style, except that a push button is drawn once for each size, state,
// caption, font and palette and then copied: the keypads' rounded, antialiased bevels and
// their shaped captions cost most of a window's first paint, and every later repaint of an
// unchanged key drew the same pixels again.

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>

namespace veltox {

class CachedButtonStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // A style of its own on the application style's kind: a proxy owns its base.
  CachedButtonStyle();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;

 private:
  // A window's keys in their few states; a change of scheme starts the cache afresh.
  mutable QHash<QString, QPixmap> buttons_;
};

}  // namespace veltox
