/*
 * Fills a combo box with named colour swatches and converts between its selection and a colour
 * value. Each entry carries its value as item data, which both reading and searching go by; the
 * names are for show. The fixed entries come first, and a value found in none of them is appended
 * after them.
 */
#include "ui/ColorBox.h"

#include <QPainter>
#include <QPixmap>

#include "core/ColorValues.h"
#include "ui/QtColors.h"

namespace veltox {

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent) {
  setIconSize(QSize(20, 12));
  setMaxVisibleItems(16);
  for (auto list : {StandardColors(), ExtendedColors(), SystemColors()})
    for (const NamedColor& c : list) AddColor(c.value, QString::fromUtf8(c.name));
  listed_ = count();
  // Connected after the fill, because adding the first entry already changes the current index and
  // would emit the signal.
  connect(this, &QComboBox::currentIndexChanged, this,
          [this](int) { Q_EMIT ColorValueChanged(ColorValue()); });
}

void ColorBox::AddColor(std::int32_t value, const QString& name) {
  QPixmap swatch(iconSize());
  swatch.fill(ToQColor(value, palette()));
  // The outline is drawn one pixel beyond a rectangle's width and height, so 20 by 12 becomes 19
  // by 11 to keep the right and bottom edges visible.
  QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  addItem(QIcon(swatch), name, value);
}

std::int32_t ColorBox::ColorValue() const {
  const QVariant value = currentData();
  return value.isValid() ? value.toInt() : kBlack;
}

void ColorBox::SetColorValue(std::int32_t value) {
  int index = findData(value);
  if (index < 0) {
    // One entry for a value of a file: the previous one goes.
    while (count() > listed_) removeItem(count() - 1);
    const QString name = IsSystemColor(value)
                             ? QStringLiteral("Системный цвет %1").arg(SystemColorIndex(value))
                             : QStringLiteral("Другой: %1, %2, %3")
                                   .arg(RedOf(value))
                                   .arg(GreenOf(value))
                                   .arg(BlueOf(value));
    AddColor(value, name);
    index = count() - 1;
  }
  setCurrentIndex(index);
}

}  // namespace veltox
