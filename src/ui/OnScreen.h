#pragma once
// Where a window goes on the desktop's screens: a remembered position brought onto them as they
// are now, or the middle of the primary screen.

#include <QPoint>

class QWidget;

namespace veltox {

// stored where a window that wide shows its title on a screen, else fallback, else the
// nearest place on the primary screen.
QPoint OnScreenPlace(QPoint stored, int width, QPoint fallback);

// Shows window over the program's others and makes it the active one.
void ShowInFront(QWidget& window);

// Makes the memory a shown window's frames are drawn in now. On X11 that asks the display and
// waits for its answer: asked as the window is shown the display has little else to do, asked
// when the first frame is due it answers after the other windows' frames.
void PrepareFrameMemory(QWidget& window);

// Sends what is queued for the display now rather than when the event loop next waits: on X11
// a window just shown is mapped while the program goes on building others. Nothing elsewhere.
void SendQueuedWindowRequests();

// Moves window, frame included, to the middle of the primary screen's free area.
void CentreOnScreen(QWidget& window);

}  // namespace veltox
