#include "ui/CachedButtonStyle.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <thread>

namespace veltox {

namespace {

// Enough for every key of the windows that share the style, pressed and hovered too.
constexpr int kMaxEntries = 512;
// Batches drawn ahead and not taken yet.
constexpr std::size_t kMaxBatches = 4;

// What a widget's painter starts with.
constexpr QPainter::RenderHints kWidgetPainterHints =
    QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;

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

// What places a drawing of the option.
ButtonDrawingKey PlaceKey(const QStyleOption& option, qreal ratio, QPainter::RenderHints hints,
                          int features) {
  ButtonDrawingKey key;
  key.width = option.rect.width();
  key.height = option.rect.height();
  key.ratio = ratio;
  key.state = static_cast<int>(option.state & ~QStyle::State_Active);
  key.direction = static_cast<int>(option.direction);
  key.hints = static_cast<int>(hints);
  key.group = static_cast<int>(DrawnGroup(option.palette));
  key.features = features;
  return key;
}

// What a button drawn whole with a painter in that state depends on.
ButtonDrawingKey WholeButtonKey(const QStyleOptionButton& button, qreal ratio,
                                QPainter::RenderHints hints, const QFont& font, const QPen& pen,
                                const QBrush& brush) {
  ButtonDrawingKey key = PlaceKey(button, ratio, hints, static_cast<int>(button.features));
  key.palette = button.palette.cacheKey();
  key.icon = button.icon.cacheKey();
  key.iconWidth = button.iconSize.width();
  key.iconHeight = button.iconSize.height();
  key.text = button.text;
  key.font = font;
  key.pen = pen;
  key.brush = brush;
  return key;
}

// The option a push button paints with, but for the pointer's hovering, which only the button
// knows.
QStyleOptionButton OptionOf(const QPushButton& key) {
  QStyleOptionButton option;
  option.initFrom(&key);
  if (key.isFlat()) option.features |= QStyleOptionButton::Flat;
  if (key.menu()) option.features |= QStyleOptionButton::HasMenu;
  if (key.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (key.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  if (key.isDown()) option.state |= QStyle::State_Sunken;
  if (key.isChecked()) option.state |= QStyle::State_On;
  if (!key.isFlat() && !key.isDown()) option.state |= QStyle::State_Raised;
  option.text = key.text();
  option.icon = key.icon();
  option.iconSize = key.iconSize();
  return option;
}

// A font with data of its own: Qt keeps a font's engines with its data, and a thread's
// engines are its own.
QFont OwnCopy(const QFont& font) {
  QFont copy = font;
  if (copy.pixelSize() > 0)
    copy.setPixelSize(copy.pixelSize());
  else
    copy.setPointSizeF(copy.pointSizeF());
  return copy;
}

// Puts the face colours of the group drawn in into key; false where a brush is more than a
// colour.
bool AddFace(const QPalette& palette, ButtonDrawingKey& key) {
  const QPalette::ColorGroup group = DrawnGroup(palette);
  for (int r = 0; r < QPalette::NColorRoles; ++r) {
    const auto role = static_cast<QPalette::ColorRole>(r);
    if (role == QPalette::NoRole || IsForeground(role)) continue;
    const QBrush& brush = palette.brush(group, role);
    if (brush.style() != Qt::SolidPattern) return false;
    key.face[r] = brush.color().rgba64();
  }
  return true;
}

// Only what is drawn the same wherever it is: no transformed painter, no empty button.
bool CanCopy(const QStyleOptionButton* button, const QPainter* painter) {
  return button && painter->device() && !button->rect.isEmpty() &&
         painter->deviceTransform().type() <= QTransform::TxTranslate &&
         !(button->features & QStyleOptionButton::HasMenu);
}

}  // namespace

size_t qHash(const ButtonDrawingKey& key, size_t seed) noexcept {
  seed = qHashMulti(seed, key.width, key.height, key.ratio, key.state, key.direction, key.hints,
                    key.group, key.features, key.palette, key.icon, key.iconWidth, key.iconHeight,
                    key.text, key.font, key.pen.color().rgba64(), key.brush.color().rgba64());
  return qHashRange(key.face.begin(), key.face.end(), seed);
}

// Drawn on a thread of its own, by a copy of the base style: each key as DrawCached draws it.
struct CachedButtonStyle::Batch {
  struct Item {
    ButtonDrawingKey key;
    QStyleOptionButton option;  // at the origin, measuring with the thread's font
    QFont font;                 // the thread's own
    QImage image;
  };
  std::vector<Item> items;
  std::unique_ptr<QStyle> style;
  std::thread thread;

  void Draw() {
    for (Item& item : items) {
      const ButtonDrawingKey& key = item.key;
      QImage image(QSize(key.width, key.height) * key.ratio, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(key.ratio);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.setRenderHints(QPainter::RenderHints(key.hints));
      painter.setFont(item.font);
      painter.setPen(key.pen);
      painter.setBrush(key.brush);
      painter.setLayoutDirection(item.option.direction);
      style->drawControl(CE_PushButton, &item.option, &painter, nullptr);
      painter.end();
      item.image = std::move(image);
    }
  }

  bool Has(const ButtonDrawingKey& key) const {
    return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.key == key; });
  }

  ~Batch() {
    if (thread.joinable()) thread.join();
  }
};

CachedButtonStyle::CachedButtonStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

CachedButtonStyle::~CachedButtonStyle() = default;

void CachedButtonStyle::PrepareInBackground(const QList<QPushButton*>& keys) {
  // Fusion draws from the option alone; the Windows styles keep the system's theme data for
  // the main thread.
  if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return;
  auto batch = std::make_unique<Batch>();
  for (const QPushButton* key : keys) {
    if (key->style() != this || key->underMouse() || !key->icon().isNull()) continue;
    // A scaled painter draws in place (CanCopy).
    if (key->devicePixelRatioF() != 1.0) continue;
    QStyleOptionButton option = OptionOf(*key);
    if (option.features & (QStyleOptionButton::Flat | QStyleOptionButton::HasMenu)) continue;
    if (option.rect.isEmpty()) continue;
    // As a widget's painter starts: the widget's font, its foreground colour as the pen, no
    // brush.
    ButtonDrawingKey drawingKey =
        WholeButtonKey(option, key->devicePixelRatioF(), kWidgetPainterHints, key->font(),
                       QPen(key->palette().color(key->foregroundRole())), QBrush());
    if (buttons_.contains(drawingKey) || batch->Has(drawingKey)) continue;
    if (std::any_of(batches_.begin(), batches_.end(),
                    [&](const std::unique_ptr<Batch>& b) { return b->Has(drawingKey); }))
      continue;
    Batch::Item item{std::move(drawingKey), option, OwnCopy(key->font()), {}};
    item.option.rect = QRect(QPoint(0, 0), item.option.rect.size());
    item.option.fontMetrics = QFontMetrics(item.font);
    item.option.styleObject = nullptr;
    batch->items.push_back(std::move(item));
  }
  if (batch->items.empty()) return;
  batch->style.reset(QStyleFactory::create(baseStyle()->name()));
  if (!batch->style) return;
  // The style reads the program's pixel ratio, which it keeps once read: read here first.
  qApp->devicePixelRatio();
  Batch* drawing = batch.get();
  batch->thread = std::thread([drawing] { drawing->Draw(); });
  // Keys of a window never shown are never taken: the oldest batch makes room.
  if (batches_.size() >= kMaxBatches) batches_.erase(batches_.begin());
  batches_.push_back(std::move(batch));
}

bool CachedButtonStyle::TakeBatchWith(const ButtonDrawingKey& key) const {
  const auto holder = std::find_if(batches_.begin(), batches_.end(),
                                   [&](const std::unique_ptr<Batch>& b) { return b->Has(key); });
  if (holder == batches_.end()) return false;
  std::unique_ptr<Batch> batch = std::move(*holder);
  batches_.erase(holder);
  batch->thread.join();
  for (Batch::Item& item : batch->items) {
    if (buttons_.size() >= kMaxEntries) buttons_.clear();
    buttons_.insert(item.key, QPixmap::fromImage(std::move(item.image)));
  }
  return true;
}

void PrepareKeysInBackground(QWidget& window) {
  QHash<CachedButtonStyle*, QList<QPushButton*>> byStyle;
  for (QPushButton* key : window.findChildren<QPushButton*>())
    if (auto* style = qobject_cast<CachedButtonStyle*>(key->style());
        style && key->isVisibleTo(&window))
      byStyle[style].append(key);
  for (auto it = byStyle.begin(); it != byStyle.end(); ++it)
    it.key()->PrepareInBackground(it.value());
}

void CachedButtonStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (CanCopy(button, painter)) {
    const qreal ratio = painter->device()->devicePixelRatioF();
    // A flat key's caption lies on the window, not on its face: it is drawn in place.
    if (element == CE_PushButton && !(button->features & QStyleOptionButton::Flat)) {
      DrawCached(buttons_,
                 WholeButtonKey(*button, ratio, painter->renderHints(), painter->font(),
                                painter->pen(), painter->brush()),
                 element, option, painter, widget);
      return;
    }
    if (element == CE_PushButtonBevel) {
      ButtonDrawingKey key =
          PlaceKey(*option, ratio, painter->renderHints(), static_cast<int>(button->features));
      if (AddFace(option->palette, key)) {
        DrawCached(bevels_, key, element, option, painter, widget);
        return;
      }
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void CachedButtonStyle::DrawCached(QHash<ButtonDrawingKey, QPixmap>& cache,
                                   const ButtonDrawingKey& key, ControlElement element,
                                   const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  auto found = cache.constFind(key);
  if (found == cache.constEnd() && &cache == &buttons_ && TakeBatchWith(key))
    found = cache.constFind(key);
  if (found == cache.constEnd()) {
    ++drawnInPlace_;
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
