#pragma once
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>

namespace veltox {

// Picks the design face once for the whole program: Tahoma, or where it is missing a narrow
// face that keeps the captions inside their buttons. Matching a list of families for every
// font size would cost start-up a fontconfig search each.
inline void UseDesignFont() {
  QFont f = QApplication::font();
  for (const char* family : {"Tahoma", "DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial"})
    if (QFontDatabase::hasFamily(QLatin1String(family))) {
      f.setFamily(QLatin1String(family));
      break;
    }
  f.setStyleHint(QFont::SansSerif);
  QApplication::setFont(f);
}

// The design face at a pixel size.
inline QFont TahomaFont(int pixels, bool bold = false) {
  QFont f = QApplication::font();
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// A speed button's caption colour, kept while the window is in the background.
inline QPalette TintedPalette(QPalette base, const QColor& text) {
  base.setColor(QPalette::Active, QPalette::ButtonText, text);
  base.setColor(QPalette::Inactive, QPalette::ButtonText, text);
  return base;
}

}  // namespace veltox
