#include "ui/OnScreen.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <vector>
#if QT_CONFIG(xcb)
#include <qguiapplication_platform.h>
#endif

#include "settings/ScreenPlace.h"
#include "ui/LoadedLibrary.h"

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

void PrepareFrameMemory(QWidget& window) {
  // The size the window's first frame resizes it to: nothing is made twice.
  if (QBackingStore* store = window.isVisible() ? window.backingStore() : nullptr)
    store->resize(window.size());
}

void SendQueuedWindowRequests() {
#if QT_CONFIG(xcb)
  // Only with the xcb platform, whose library is then loaded; Qt offers no call of its own.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  static const auto flush =
      FunctionOfLoadedLibrary<int (*)(xcb_connection_t*)>("libxcb.so.1", "xcb_flush");
  if (flush) flush(x11->connection());
#endif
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
  PrepareFrameMemory(window);
  window.raise();
  window.activateWindow();
}

}  // namespace veltox
