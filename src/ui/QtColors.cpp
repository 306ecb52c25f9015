#include "ui/QtColors.h"

#include <QApplication>
#include <QFontDatabase>
#include <algorithm>
#include <cmath>

#include "core/ColorValues.h"

namespace veltox {

QPalette::ColorRole SystemColorRole(int index) {
  switch (index) {
    case 2:   // active caption
    case 13:  // highlight
    case 27:
    case 29:
      return QPalette::Highlight;
    case 9:  // caption text
    case 14:
      return QPalette::HighlightedText;
    case 5:  // window background
      return QPalette::Base;
    case 6:  // window frame
    case 21:
      return QPalette::Shadow;
    case 7:  // menu text
    case 8:  // window text
      return QPalette::Text;
    case 1:   // desktop
    case 16:  // button shadow
      return QPalette::Dark;
    case 3:  // inactive caption
    case 12:
    case 28:
      return QPalette::Mid;
    case 17:
      return QPalette::PlaceholderText;
    case 18:
      return QPalette::ButtonText;
    case 19:
    case 20:
      return QPalette::Light;
    case 22:
      return QPalette::Midlight;
    case 23:
      return QPalette::ToolTipText;
    case 24:
      return QPalette::ToolTipBase;
    case 26:
      return QPalette::Link;
    case 4:   // menu
    case 30:  // menu bar
      return QPalette::Window;
    default:  // the scroll bar, the borders and the button face
      return QPalette::Button;
  }
}

QColor ToQColor(std::int32_t value, const QPalette& palette) {
  if (IsSystemColor(value)) return palette.color(SystemColorRole(SystemColorIndex(value)));
  return QColor(RedOf(value), GreenOf(value), BlueOf(value));
}

std::int32_t ColorValueOf(const QColor& color) {
  return RgbColor(color.red(), color.green(), color.blue());
}

QFont ToQFont(const StoredFont& stored) {
  QFont font = QApplication::font();
  const QString family = QString::fromStdString(stored.name);
  // The design family is the application's own, which needs no look through every family the
  // system has: that look costs more than the rest of the start's font set-up.
  if (!family.isEmpty() && (family == font.family() || QFontDatabase::hasFamily(family)))
    font.setFamily(family);
  // A positive height counts the line's leading too; the face's own size is a little less.
  // The fields may hold anything, so the largest font bounds what is drawn.
  const int height = std::clamp(stored.height, -kMaxFontPixels, kMaxFontPixels);
  int pixels = height < 0 ? -height : static_cast<int>(std::lround(height * 0.83));
  if (pixels <= 0) pixels = -StoredFont().height;
  font.setPixelSize(pixels);
  return font;
}

StoredFont StoredFontOf(const QFont& font, const StoredFont& current) {
  StoredFont chosen = current;
  chosen.name = font.family().toStdString();
  if (font.pixelSize() > 0)
    chosen.SetHeight(-font.pixelSize());
  else  // within the largest font before the conversion to int
    chosen.SetHeight(-static_cast<int>(std::lround(
        std::clamp(font.pointSizeF(), 0.0, double{kMaxFontPoints}) * kDesignPixelsPerInch / 72)));
  chosen.pitch = font.fixedPitch() ? 2 : 0;
  return chosen;
}

}  // namespace veltox
