#pragma once
#include <QFont>

namespace veltox {

// The windows' design font at a pixel size. Where Tahoma is missing, a narrow face keeps the
// captions inside their buttons.
inline QFont TahomaFont(int pixels, bool bold = false) {
  QFont f;
  f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                 QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial")});
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

}  // namespace veltox
