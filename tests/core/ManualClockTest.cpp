// The clock that moves only when told: which timers fire, in which order, at which moment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ManualClock.h"

namespace veltox {
namespace {

class ManualClockTest : public ::testing::Test {
 protected:
  struct FixedClock : ManualClock {
    std::string ShortDate() override { return {}; }
    std::string LongTime() override { return {}; }
  };
  // A timer that notes "name@ms" each time it fires.
  std::unique_ptr<Timer> Make(const std::string& name, int intervalMs, bool singleShot) {
    return clock.MakeTimer(name, intervalMs, singleShot, [this, name] {
      fired.push_back(name + "@" + std::to_string(clock.NowMs()));
    });
  }

  FixedClock clock;
  std::vector<std::string> fired;
};

TEST_F(ManualClockTest, TimersFireInTheOrderTheyFallDueAndOnlyWhileRunning) {
  auto every500 = Make("a", 500, false);
  auto once2500 = Make("b", 2500, true);
  auto every1000 = Make("c", 1000, false);
  every500->Start();
  once2500->Start();
  EXPECT_FALSE(every1000->Running());
  EXPECT_TRUE(clock.Running("a"));
  EXPECT_FALSE(clock.Running("c"));
  EXPECT_FALSE(clock.Running("nothing"));
  clock.Advance(499);
  EXPECT_TRUE(fired.empty());
  clock.Advance(1101);  // to 1600: every interval that passed fires once
  EXPECT_EQ(fired, (std::vector<std::string>{"a@500", "a@1000", "a@1500"}));
  fired.clear();
  every1000->Start();  // counts from 1600
  clock.Advance(1000);
  // At 2500 two fall due: the one made first fires first.
  EXPECT_EQ(fired, (std::vector<std::string>{"a@2000", "a@2500", "b@2500", "c@2600"}));
  EXPECT_FALSE(once2500->Running());
  EXPECT_EQ(clock.NowMs(), 2600);
  fired.clear();
  every500->Stop();
  every1000->Start();  // a running timer starts over
  clock.Advance(999);
  EXPECT_TRUE(fired.empty());
  clock.Advance(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"c@3600"}));
}

TEST_F(ManualClockTest, ATimerMayStartStopOrEndTimersWhenItFires) {
  std::unique_ptr<Timer> later = Make("later", 300, true);
  std::unique_ptr<Timer> stopped = Make("stopped", 200, false);
  std::unique_ptr<Timer> gone = Make("gone", 150, false);
  auto first = clock.MakeTimer("first", 100, true, [&] {
    fired.push_back("first@" + std::to_string(clock.NowMs()));
    later->Start();  // due at 400, within this Advance
    stopped->Stop();
    gone.reset();
  });
  first->Start();
  stopped->Start();
  gone->Start();
  clock.Advance(1000);
  EXPECT_EQ(fired, (std::vector<std::string>{"first@100", "later@400"}));
  EXPECT_FALSE(clock.Running("gone"));
}

TEST_F(ManualClockTest, ATimerOfNoIntervalFiresAtOnceAndRepeatsOnlyAsOftenAsTheMilliseconds) {
  auto now = Make("now", 0, true);
  auto busy = Make("busy", 0, false);
  now->Start();
  busy->Start();
  clock.Advance(0);
  EXPECT_EQ(fired, (std::vector<std::string>{"now@0"}));
  clock.Advance(3);
  EXPECT_EQ(fired, (std::vector<std::string>{"now@0", "busy@1", "busy@2", "busy@3"}));
}

// The date and time start at 1 January 2000, noon, and move on with the clock, across days,
// months, leap days and years.
TEST_F(ManualClockTest, NowMovesOnFromNoonOfTheFirstDayOf2000) {
  struct Case {
    std::int64_t afterSeconds;
    LocalTime expected;
  };
  const Case cases[] = {
      {0, {2000, 1, 1, 12, 0, 0}},
      {3 * 3600 + 25 * 60 + 7, {2000, 1, 1, 15, 25, 7}},
      {12 * 3600, {2000, 1, 2, 0, 0, 0}},
      {(30 * 24 + 12) * 3600 - 1, {2000, 1, 31, 23, 59, 59}},
      {(58 * 24 + 12) * 3600, {2000, 2, 29, 0, 0, 0}},
      {(59 * 24 + 12) * 3600, {2000, 3, 1, 0, 0, 0}},
      {(365 * 24 + 12) * 3600, {2001, 1, 1, 0, 0, 0}},
  };
  std::int64_t moved = 0;
  for (const Case& c : cases) {
    while (moved < c.afterSeconds) {
      const std::int64_t step = std::min<std::int64_t>(c.afterSeconds - moved, 1'000'000);
      clock.Advance(static_cast<int>(step * 1000));
      moved += step;
    }
    const LocalTime t = clock.Now();
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
              (std::vector<int>{c.expected.year, c.expected.month, c.expected.day, c.expected.hour,
                                c.expected.minute, c.expected.second}))
        << c.afterSeconds;
  }
}

}  // namespace
}  // namespace veltox
