#pragma once
// Work Qt does once, the first time it is needed, that would hold up the main thread at
// start-up: begun on a thread of its own while the main thread goes on building the windows,
// so that the first use finds it done or waits only for the rest. Each piece is one Qt does
// safely from any thread, and leaves nothing behind but Qt's own tables.

#include <functional>
#include <thread>

namespace veltox {

class StartupWarmUp {
 public:
  explicit StartupWarmUp(std::function<void()> work) : thread_(std::move(work)) {}
  ~StartupWarmUp() { Wait(); }
  StartupWarmUp(const StartupWarmUp&) = delete;
  StartupWarmUp& operator=(const StartupWarmUp&) = delete;
  void Wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

// Loads the image format plugins. The first picture Qt reads, even one of its own or of the
// program's, first loads every installed plugin to ask whether it reads that kind: several
// libraries, and a millisecond or more.
void LoadImageFormatPlugins();

// Reads the system's font list into Qt's font database, which the first font drawn or measured
// would otherwise read. Call it after the design face's file is added: adding a face empties
// the list.
void ReadFontList();

}  // namespace veltox
