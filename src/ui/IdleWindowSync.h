#pragma once
// On X11 a window's picture reaches the server through memory the two share. Before Qt paints
// again into a part the server was last handed, it waits for the server to be done with it: a
// round trip, on the key path of every window a key repaints. This waits for the server once
// the windows have been idle for a moment instead, so the next key paints them at once.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace veltox {

class IdleWindowSync : public QObject {
 public:
  // Watches the application's paints; idleMs after the last one, each window that painted is
  // brought in step with the server. On the xcb platform only, unless always is set.
  explicit IdleWindowSync(QObject* parent = nullptr, int idleMs = 50, bool always = false);

  bool eventFilter(QObject* watched, QEvent* event) override;
  // Done when the timer runs out; public for the tests.
  void SyncPaintedWindows();

 private:
  struct Painted {
    QPointer<QWidget> window;
    QPoint pixel;  // one the last paint drew, in the window's coordinates
  };
  std::vector<Painted> painted_;
  QTimer idle_;
};

}  // namespace veltox
