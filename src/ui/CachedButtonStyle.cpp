#include "ui/CachedButtonStyle.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <optional>

namespace veltox {

namespace {

// Enough for every key of the windows that share the style, pressed and hovered too.
constexpr int kMaxEntries = 512;

// The roles a caption is drawn in; a bevel is drawn in the others.
bool IsForeground(QPalette::ColorRole role) {
  return role == QPalette::WindowText || role == QPalette::Text || role == QPalette::ButtonText ||
         role == QPalette::BrightText || role == QPalette::PlaceholderText;
}

// The colour group the style draws in. A window's activation changes no key whose palette is
// the same in both groups, so the keys are copied as their window comes to the front.
QPalette::ColorGroup DrawnGroup(const QPalette& palette) {
  const QPalette::ColorGroup group = palette.currentColorGroup();
  if (group == QPalette::Inactive && palette.isEqual(QPalette::Active, QPalette::Inactive))
    return QPalette::Active;
  return group;
}

// What places a drawing of the option: its size, the device's pixel ratio, its state but the
// window's activation, its direction.
QString PlaceKey(const QStyleOption& option, const QPainter& painter) {
  const QStyle::State state = option.state & ~QStyle::State_Active;
  return QStringLiteral("%1x%2@%3 s%4 d%5 h%6 g%7")
      .arg(option.rect.width())
      .arg(option.rect.height())
      .arg(painter.device()->devicePixelRatioF())
      .arg(static_cast<int>(state))
      .arg(static_cast<int>(option.direction))
      .arg(static_cast<int>(painter.renderHints()))
      .arg(static_cast<int>(DrawnGroup(option.palette)));
}

// The face colours of the group drawn in; none where a brush is more than a colour.
std::optional<QString> FaceKey(const QPalette& palette) {
  const QPalette::ColorGroup group = DrawnGroup(palette);
  QString key;
  key.reserve(qsizetype{16} * QPalette::NColorRoles);
  for (int r = 0; r < QPalette::NColorRoles; ++r) {
    const auto role = static_cast<QPalette::ColorRole>(r);
    if (role == QPalette::NoRole || IsForeground(role)) continue;
    const QBrush& brush = palette.brush(group, role);
    if (brush.style() != Qt::SolidPattern) return std::nullopt;
    key += QString::number(brush.color().rgba64(), 16);
    key += QLatin1Char(' ');
  }
  return key;
}

// Only what is drawn the same wherever it is: no transformed painter, no empty button.
bool CanCopy(const QStyleOptionButton* button, const QPainter* painter) {
  return button && painter->device() && !button->rect.isEmpty() &&
         painter->deviceTransform().type() <= QTransform::TxTranslate &&
         !(button->features & QStyleOptionButton::HasMenu);
}

}  // namespace

CachedButtonStyle::CachedButtonStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void CachedButtonStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (CanCopy(button, painter)) {
    // A flat key's caption lies on the window, not on its face: it is drawn in place.
    if (element == CE_PushButton && !(button->features & QStyleOptionButton::Flat)) {
      // The texts are appended, not formatted in: a caption's own "%1" stays as it is.
      const QString key = PlaceKey(*option, *painter) +
                          QStringLiteral(" f%1 p%2 i%3:%4x%5 t%6 ")
                              .arg(static_cast<int>(button->features))
                              .arg(option->palette.cacheKey())
                              .arg(button->icon.cacheKey())
                              .arg(button->iconSize.width())
                              .arg(button->iconSize.height())
                              .arg(button->text.size()) +
                          button->text + QLatin1Char('|') + painter->font().key();
      DrawCached(buttons_, key, element, option, painter, widget);
      return;
    }
    if (element == CE_PushButtonBevel) {
      if (const std::optional<QString> face = FaceKey(option->palette)) {
        const QString key = QStringLiteral("%1 f%2 %3")
                                .arg(PlaceKey(*option, *painter))
                                .arg(static_cast<int>(button->features))
                                .arg(*face);
        DrawCached(bevels_, key, element, option, painter, widget);
        return;
      }
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void CachedButtonStyle::DrawCached(QHash<QString, QPixmap>& cache, const QString& key,
                                   ControlElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
  auto found = cache.constFind(key);
  if (found == cache.constEnd()) {
    const qreal ratio = painter->device()->devicePixelRatioF();
    QPixmap drawn(option->rect.size() * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QStyleOptionButton atOrigin = *qstyleoption_cast<const QStyleOptionButton*>(option);
    atOrigin.rect = QRect(QPoint(0, 0), option->rect.size());
    QPainter onPixmap(&drawn);
    onPixmap.setRenderHints(painter->renderHints());
    onPixmap.setFont(painter->font());
    onPixmap.setPen(painter->pen());
    onPixmap.setBrush(painter->brush());
    onPixmap.setLayoutDirection(painter->layoutDirection());
    // A button drawn whole comes back here for its bevel, which the other cache holds.
    QProxyStyle::drawControl(element, &atOrigin, &onPixmap, widget);
    onPixmap.end();
    if (cache.size() >= kMaxEntries) cache.clear();
    found = cache.insert(key, drawn);
  }
  painter->drawPixmap(option->rect.topLeft(), *found);
}

}  // namespace veltox
