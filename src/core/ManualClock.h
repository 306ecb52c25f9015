#pragma once
// A clock whose time moves only when told: Advance fires every timer that falls due on the
// way, at once and in the order they fall due. The script mode and the tests run the window
// shell's timers on it, so what they see never depends on how fast the machine is.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Ports.h"

namespace veltox {

class ManualClock : public Clock {
 public:
  ManualClock() = default;
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;
  ~ManualClock() override;

  // The timers must not outlive the clock.
  std::unique_ptr<Timer> MakeTimer(const std::string& name, int intervalMs, bool singleShot,
                                   std::function<void()> due) override;

  // Moves the time on by ms. Timers due at the same moment fire in the order they were made;
  // a repeating timer fires once for every interval that passed.
  void Advance(int ms);
  // 1 January 2000, 12:00:00, moved on as far as the clock has been.
  LocalTime Now() override;
  std::int64_t NowMs() const { return nowMs_; }
  // Whether the timer of that name exists and runs.
  bool Running(const std::string& name) const;

 private:
  class ManualTimer;
  std::int64_t nowMs_ = 0;
  std::vector<ManualTimer*> timers_;  // in the order they were made
};

}  // namespace veltox
