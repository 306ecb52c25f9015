/*
 * Runs timers on simulated milliseconds. A timer enters itself in the clock's list when made and
 * leaves it when destroyed; the list holds bare pointers, while the caller of MakeTimer owns the
 * timer. Advance steps the shared nowMs_ from one due moment to the next, firing as it goes, and
 * Now turns the same count into a date.
 */
#include "core/ManualClock.h"

#include <algorithm>

namespace veltox {

class ManualClock::ManualTimer : public Timer {
 public:
  ManualTimer(ManualClock& clock, std::string name, int intervalMs, bool singleShot,
              std::function<void()> due)
      : clock_(clock),
        name_(std::move(name)),
        // A repeating timer of no interval would fire for ever within one Advance.
        intervalMs_(std::max(intervalMs, singleShot ? 0 : 1)),
        singleShot_(singleShot),
        due_(std::move(due)) {
    clock_.timers_.push_back(this);
  }
  ~ManualTimer() override { std::erase(clock_.timers_, this); }

  void Start() override {
    running_ = true;
    // Counted from the clock's present moment, so a second Start puts the firing off by a full
    // interval.
    dueAtMs_ = clock_.nowMs_ + intervalMs_;
  }
  void Stop() override { running_ = false; }
  bool Running() const override { return running_; }

  const std::string& Name() const { return name_; }
  std::int64_t DueAt() const { return dueAtMs_; }
  // Called by the clock at the timer's moment.
  void Fire() {
    // The next state is settled before the callback, so a Start or Stop made there has the last
    // word.
    if (singleShot_)
      running_ = false;
    else
      dueAtMs_ += intervalMs_;
    due_();  // may start, stop or destroy this timer
  }

 private:
  ManualClock& clock_;
  std::string name_;
  int intervalMs_;
  bool singleShot_;
  std::function<void()> due_;
  bool running_ = false;
  std::int64_t dueAtMs_ = 0;
};

ManualClock::~ManualClock() = default;

std::unique_ptr<Timer> ManualClock::MakeTimer(const std::string& name, int intervalMs,
                                              bool singleShot, std::function<void()> due) {
  return std::make_unique<ManualTimer>(*this, name, intervalMs, singleShot, std::move(due));
}

void ManualClock::Advance(int ms) {
  const std::int64_t until = nowMs_ + std::max(ms, 0);
  for (;;) {
    ManualTimer* next = nullptr;
    // Searched afresh for every firing, since a callback may add, remove or restart timers. The
    // strict comparison leaves a tie to the timer made first.
    for (ManualTimer* timer : timers_)
      if (timer->Running() && timer->DueAt() <= until && (!next || timer->DueAt() < next->DueAt()))
        next = timer;
    if (!next) break;
    // The callback sees its due moment as the present: a repeating 300 ms timer started at 0 fires
    // at 300, 600 and 900 within Advance(1000).
    nowMs_ = next->DueAt();
    next->Fire();
  }
  nowMs_ = until;
}

LocalTime ManualClock::Now() {
  const std::int64_t seconds = std::int64_t{12} * 3600 + nowMs_ / 1000;
  // The usual civil-calendar reckoning in days from 1 March of the year 0, so that the leap
  // day ends a year; 2000-01-01 is day 730425 of it.
  const std::int64_t days = 730425 + seconds / 86400;
  // Day 730425 gives era 4, day of era 146037, year of era 399 and day of year 306, hence month 10
  // counted from March: 1 January 2000.
  const std::int64_t era = days / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  LocalTime t;
  t.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  t.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  t.year = static_cast<int>(era * 400 + yearOfEra + (t.month <= 2 ? 1 : 0));
  const std::int64_t ofDay = seconds % 86400;
  t.hour = static_cast<int>(ofDay / 3600);
  t.minute = static_cast<int>(ofDay / 60 % 60);
  t.second = static_cast<int>(ofDay % 60);
  return t;
}

bool ManualClock::Running(const std::string& name) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const ManualTimer* t) { return t->Name() == name && t->Running(); });
}

}  // namespace veltox
