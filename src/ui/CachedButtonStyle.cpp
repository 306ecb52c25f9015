#include "ui/CachedButtonStyle.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace veltox {

namespace {

// Enough for every key of the windows that share the style, pressed and hovered too.
constexpr int kMaxButtons = 512;

}  // namespace

CachedButtonStyle::CachedButtonStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void CachedButtonStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  // Only what is drawn the same wherever it is: no transformed painter, no empty key.
  if (element != CE_PushButton || !button || !painter->device() || option->rect.isEmpty() ||
      painter->deviceTransform().type() > QTransform::TxTranslate) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const qreal ratio = painter->device()->devicePixelRatioF();
  // A window's activation changes no key whose palette is the same in both groups: the style
  // draws a button from its palette's colours, and the keys repaint as their window comes to
  // the front.
  const QPalette& palette = option->palette;
  QPalette::ColorGroup group = palette.currentColorGroup();
  if (group == QPalette::Inactive && palette.isEqual(QPalette::Active, QPalette::Inactive))
    group = QPalette::Active;
  const State state = option->state & ~State_Active;
  const QString key = QStringLiteral("%1:%2|%3x%4@%5 s%6 f%7 p%8g%9 i%10:%11x%12 d%13 h%14 %15")
                          .arg(button->text.size())
                          .arg(button->text)
                          .arg(option->rect.width())
                          .arg(option->rect.height())
                          .arg(ratio)
                          .arg(static_cast<int>(state))
                          .arg(static_cast<int>(button->features))
                          .arg(palette.cacheKey())
                          .arg(static_cast<int>(group))
                          .arg(button->icon.cacheKey())
                          .arg(button->iconSize.width())
                          .arg(button->iconSize.height())
                          .arg(static_cast<int>(option->direction))
                          .arg(static_cast<int>(painter->renderHints()))
                          .arg(painter->font().key());
  if (buttons_.size() >= kMaxButtons && !buttons_.contains(key)) buttons_.clear();
  QPixmap& drawn = buttons_[key];
  if (drawn.isNull()) {
    drawn = QPixmap(option->rect.size() * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QStyleOptionButton atOrigin = *button;
    atOrigin.rect = QRect(QPoint(0, 0), option->rect.size());
    QPainter onButton(&drawn);
    onButton.setRenderHints(painter->renderHints());
    onButton.setFont(painter->font());
    onButton.setPen(painter->pen());
    onButton.setBrush(painter->brush());
    onButton.setLayoutDirection(painter->layoutDirection());
    QProxyStyle::drawControl(element, &atOrigin, &onButton, widget);
  }
  painter->drawPixmap(option->rect.topLeft(), drawn);
}

}  // namespace veltox
