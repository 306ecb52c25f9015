#include "app/StartupProbe.h"

#include <QtGlobal>

// MinGW has the POSIX clock and _exit too. Under Wine the clock is not the runner's, so the
// figure printed there means nothing; a Wine measurement times the process from outside.
#if defined(Q_OS_UNIX) || defined(Q_CC_MINGW)

#include <unistd.h>

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace veltox {
namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Ends the process without tearing anything down: the run only exists to be measured, and
// teardown would add nothing to the start-up time or the peak memory.
[[noreturn]] void Report(long long spawnedNs) {
  std::printf("startup_ns=%lld\n", MonotonicNs() - spawnedNs);
  std::fflush(stdout);
  _exit(0);
}

// The first frame is the one drawn for the first Expose that leaves the window exposed. The
// widgets paint it and flush the backing store while that event is being delivered, so the
// report is queued behind it and runs when control is back in the event loop.
class FirstFrameWatcher : public QObject {
 public:
  FirstFrameWatcher(QWidget* mainWindow, long long spawnedNs)
      : QObject(mainWindow), mainWindow_(mainWindow), spawnedNs_(spawnedNs) {
    if (!Attach()) mainWindow_->installEventFilter(this);  // not shown yet: wait for Show
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == mainWindow_ && event->type() == QEvent::Show) {
      if (Attach()) mainWindow_->removeEventFilter(this);
    } else if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
      window_->removeEventFilter(this);
      QueueReport();
    }
    return false;
  }

 private:
  // Watches the native window once it exists; false while it does not.
  bool Attach() {
    window_ = mainWindow_->windowHandle();
    if (!window_) return false;
    if (window_->isExposed() && mainWindow_->testAttribute(Qt::WA_Mapped)) {
      QueueReport();  // the first frame is already on screen
    } else {
      window_->installEventFilter(this);
    }
    return true;
  }

  void QueueReport() {
    const long long spawnedNs = spawnedNs_;
    QMetaObject::invokeMethod(
        this, [spawnedNs] { Report(spawnedNs); }, Qt::QueuedConnection);
  }

  QWidget* mainWindow_;
  QPointer<QWindow> window_;
  long long spawnedNs_;
};

}  // namespace

void InstallStartupProbe(QWidget* mainWindow) {
  const char* value = std::getenv("VELTOX_STARTUP_PROBE");
  if (value == nullptr || *value == '\0' || mainWindow == nullptr) return;
  char* end = nullptr;
  errno = 0;
  const long long spawnedNs = std::strtoll(value, &end, 10);
  if (errno != 0 || *end != '\0' || spawnedNs <= 0) return;
  new FirstFrameWatcher(mainWindow, spawnedNs);  // owned by the main window
}

}  // namespace veltox

#else  // The runner and its clock are POSIX only.

namespace veltox {
void InstallStartupProbe(QWidget*) {}
}  // namespace veltox

#endif
