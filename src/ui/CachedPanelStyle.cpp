#include "ui/CachedPanelStyle.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace veltox {

CachedPanelStyle::CachedPanelStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void CachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  if (element != PE_PanelLineEdit || !frame || !painter->device() || option->rect.isEmpty()) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const qreal ratio = painter->device()->devicePixelRatioF();
  const QString key = QStringLiteral("%1x%2@%3 s%4 l%5 p%6 d%7")
                          .arg(option->rect.width())
                          .arg(option->rect.height())
                          .arg(ratio)
                          .arg(static_cast<int>(option->state))
                          .arg(frame->lineWidth)
                          .arg(option->palette.cacheKey())
                          .arg(static_cast<int>(option->direction));
  if (panels_.size() >= 16 && !panels_.contains(key)) panels_.clear();
  QPixmap& panel = panels_[key];
  if (panel.isNull()) {
    panel = QPixmap(option->rect.size() * ratio);
    panel.setDevicePixelRatio(ratio);
    panel.fill(Qt::transparent);
    QStyleOptionFrame atOrigin = *frame;
    atOrigin.rect = QRect(QPoint(0, 0), option->rect.size());
    QPainter onPanel(&panel);
    onPanel.setRenderHints(painter->renderHints());
    QProxyStyle::drawPrimitive(element, &atOrigin, &onPanel, widget);
  }
  painter->drawPixmap(option->rect.topLeft(), panel);
}

}  // namespace veltox
