#pragma once
// Colour values and fonts of the settings as Qt draws them. A system colour is the palette's
// colour of the matching role, taken from the palette given (the application's at drawing time).

#include <QColor>
#include <QFont>
#include <QPalette>
#include <cstdint>

#include "core/StoredFont.h"

namespace veltox {

QPalette::ColorRole SystemColorRole(int index);
QColor ToQColor(std::int32_t value, const QPalette& palette);
std::int32_t ColorValueOf(const QColor& color);

// The face, when it is installed, at the height's pixels; otherwise the design face.
QFont ToQFont(const StoredFont& stored);
// A font chosen in a dialog: its face and size; the rest of current stays.
StoredFont StoredFontOf(const QFont& font, const StoredFont& current);

}  // namespace veltox
