/*
 * Places windows on the screens as they are at the time of the call. OnScreenPlace hands the free
 * area of each screen to BringOntoScreen, primary first, and the other two act on the window
 * directly.
 */
#include "ui/OnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "settings/ScreenPlace.h"

namespace veltox {

QPoint OnScreenPlace(QPoint stored, int width, QPoint fallback) {
  std::vector<ScreenArea> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {  // the primary one first
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const WindowSpot spot =
      BringOntoScreen({stored.x(), stored.y()}, width, screens, {fallback.x(), fallback.y()});
  return {spot.left, spot.top};
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  // The frame is centred, not the client area, because move() sets the frame's top left corner.
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

void ShowInFront(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace veltox
