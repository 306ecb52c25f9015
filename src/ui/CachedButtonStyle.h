#pragma once
// The application's style, except that push buttons are drawn once and then copied: a button
// whole for each size, state, caption, font and palette, and its bevel for each size, state and
// face colours, which the keys of a window share whatever their captions' colours. The keypads'
// rounded, antialiased bevels and their shaped captions cost most of a window's first paint,
// and every later repaint of an unchanged key drew the same pixels again.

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
  // Draws element through the cache entry of key, drawing it there first when it is new.
  void DrawCached(QHash<QString, QPixmap>& cache, const QString& key, ControlElement element,
                  const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

  // A window's keys in their few states; a change of scheme starts a cache afresh.
  mutable QHash<QString, QPixmap> buttons_;
  mutable QHash<QString, QPixmap> bevels_;
};

}  // namespace veltox
