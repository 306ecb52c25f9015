#pragma once
// A remembered window position brought onto the desktop's screens as they are now.

#include <QPoint>

namespace veltox {

// stored where a window that wide shows its title on a screen, else fallback, else the
// nearest place on the primary screen.
QPoint OnScreenPlace(QPoint stored, int width, QPoint fallback);

}  // namespace veltox
