#pragma once
// The application's style, except that push buttons are drawn once and then copied: a button
// whole for each size, state, caption, font and palette, and its bevel for each size, state and
// face colours, which the keys of a window share whatever their captions' colours. The keypads'
// rounded, antialiased bevels and their shaped captions cost most of a window's first paint,
// and every later repaint of an unchanged key drew the same pixels again.

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QPushButton;

namespace veltox {

// What one cached drawing depends on. Compared and hashed as it is, never formatted: a key is
// made for every key painted.
struct ButtonDrawingKey {
  // Where it is drawn: the size, the device's pixel ratio, the state but the window's
  // activation, the direction, the painter's hints and the colour group drawn in.
  int width = 0;
  int height = 0;
  qreal ratio = 1;
  int state = 0;
  int direction = 0;
  int hints = 0;
  int group = 0;
  int features = 0;
  // A button drawn whole: its palette, icon, caption, and the painter's font, pen and brush.
  qint64 palette = 0;
  qint64 icon = 0;
  int iconWidth = 0;
  int iconHeight = 0;
  QString text;
  QFont font;
  QPen pen;
  QBrush brush;
  // A bevel: the face colours of the group drawn in, none in the caption's roles.
  std::array<quint64, QPalette::NColorRoles> face{};

  bool operator==(const ButtonDrawingKey&) const = default;
};
size_t qHash(const ButtonDrawingKey& key, size_t seed = 0) noexcept;

class CachedButtonStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // A style of its own on the application style's kind: a proxy owns its base.
  CachedButtonStyle();

  ~CachedButtonStyle() override;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;

  // Draws keys that use this style as they look now, on a thread of its own; a key painted
  // later as it looked then is copied from there, once that thread is done. The first frame
  // of a window otherwise draws every caption, each font's glyphs and the bevels on the main
  // thread. Keys drawn or on their way already are left out.
  void PrepareInBackground(const QList<QPushButton*>& keys);

  // How many drawings were made on the main thread, in the cache or out of it.
  int DrawnInPlace() const { return drawnInPlace_; }

 private:
  struct Batch;

  // Moves the batch that draws key, once done, into the cache; false when none does.
  bool TakeBatchWith(const ButtonDrawingKey& key) const;

  // Draws element through the cache entry of key, drawing it there first when it is new.
  void DrawCached(QHash<ButtonDrawingKey, QPixmap>& cache, const ButtonDrawingKey& key,
                  ControlElement element, const QStyleOption* option, QPainter* painter,
                  const QWidget* widget) const;

  // A window's keys in their few states; a change of scheme starts a cache afresh.
  mutable QHash<ButtonDrawingKey, QPixmap> buttons_;
  mutable QHash<ButtonDrawingKey, QPixmap> bevels_;
  mutable std::vector<std::unique_ptr<Batch>> batches_;
  mutable int drawnInPlace_ = 0;
};

// Has the keys of window that use a cached button style drawn in the background (above).
void PrepareKeysInBackground(QWidget& window);

}  // namespace veltox
