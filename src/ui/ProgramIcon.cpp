#include "ui/ProgramIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <algorithm>
#include <memory>

namespace veltox {

QPixmap ProgramPicture(int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // One grid unit in pixels: at side 32 it is 2, so the outline of 0.6 units is 1.2 pixels wide.
  const qreal u = side / 16.0;
  p.setPen(QPen(QColor(40, 40, 60), u * 0.6));
  p.setBrush(QColor(200, 205, 215));
  p.drawRoundedRect(QRectF(u * 1.5, u * 0.5, u * 13, u * 15), u * 1.5, u * 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(u * 3, u * 2, u * 10, u * 3.2));
  const QColor keys[] = {QColor(0, 0, 255), QColor(128, 0, 0), QColor(0, 128, 0)};
  p.setPen(Qt::NoPen);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // The right column is dark red, the middle key of the bottom row green and the others blue.
      p.setBrush(keys[col == 2 ? 1 : row == 2 && col == 1 ? 2 : 0]);
      // The last key spans 10 to 12.6 across and 12.1 to 14.1 down, which stays inside the body.
      p.drawRect(QRectF(u * (3 + col * 3.5), u * (6.5 + row * 2.8), u * 2.6, u * 2));
    }
  return pixmap;
}

QPixmap SheetFilePicture(int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal u = side / 16.0;
  const QPointF page[] = {{u * 2, u * 0.5},
                          {u * 10, u * 0.5},
                          {u * 14, u * 4.5},
                          {u * 14, u * 15.5},
                          {u * 2, u * 15.5}};
  p.setPen(QPen(QColor(40, 40, 60), u * 0.6));
  p.setBrush(Qt::white);
  p.drawPolygon(page, 5);
  const QPointF fold[] = {{u * 10, u * 0.5}, {u * 10, u * 4.5}, {u * 14, u * 4.5}};
  p.setBrush(QColor(200, 205, 215));
  p.drawPolygon(fold, 3);
  // The records of the sheet, one expression a line.
  p.setPen(QPen(QColor(110, 110, 130), u * 0.7));
  // The first line stops at 8.5 to keep clear of the fold, which starts at 10; the others lie
  // below it.
  for (int line = 0; line < 3; ++line)
    p.drawLine(QPointF(u * 3.5, u * (3 + line * 2)),
               QPointF(u * (line ? 12.5 : 8.5), u * (3 + line * 2)));
  p.drawPixmap(QRectF(u * 6, u * 7.5, u * 8, u * 8), ProgramPicture(side),
               QRectF(0, 0, side, side));
  return pixmap;
}

namespace {

// Draws the picture at the size asked for, when asked: most sizes are never shown, and the
// start need not draw them all. The pictures drawn are shared by every copy of the icon.
class DrawnProgramIcon : public QIconEngine {
 public:
  DrawnProgramIcon() : drawn_(std::make_shared<QHash<int, QPixmap>>()) {}

  // The icon stands for the program in title bars, the task bar and the tray, which show it
  // in one look whatever the mode.
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::max(1, std::min(size.width(), size.height()));
    auto found = drawn_->constFind(side);
    if (found == drawn_->constEnd()) found = drawn_->insert(side, ProgramPicture(side));
    return *found;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), picture);
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }
  // For desktops that pick from a list: title bars, task bars and switchers at scales 1 to 2,
  // which shrink the next larger picture. On X11 every size listed goes to the display with each
  // window, twice as it is made: all sizes from 16 to 256 px were half a megabyte a window.
  // Windows asks for its two sizes by name.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : {16, 24, 32, 48, 64, 128}) sizes.append(QSize(side, side));
    return sizes;
  }
  QIconEngine* clone() const override { return new DrawnProgramIcon(*this); }

 private:
  std::shared_ptr<QHash<int, QPixmap>> drawn_;
};

}  // namespace

QIcon ProgramIcon() {
  // Each size drawn for itself, so none is blown up from a smaller picture.
  return QIcon(new DrawnProgramIcon);
}

}  // namespace veltox
