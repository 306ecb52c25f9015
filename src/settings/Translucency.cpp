#include "settings/Translucency.h"

namespace veltox {

int OpacityValue(int proc) {
  static_assert(sizeof(long double) >= sizeof(double));
  const double factor = 2.55;  // 2.5499999999999998224, so 100 gives 254
  return static_cast<int>(static_cast<long double>(proc) * static_cast<long double>(factor));
}

void Translucency::MakeTranslucent() {
  const int v = OpacityValue(calc_.settings.proc);
  if (opacity_ == v || !calc_.settings.prozr) return;
  opacity_ = v;
  EntryFields& entry = calc_.entry;
  // A clock already showing keeps the text it saved.
  if (!clockRunning_) entry.savedDisplay = entry.inputText;
  if (calc_.settings.showclock && calc_.settings.aup) {
    clockRunning_ = true;
    entry.inputText = calc_.ports().clock.LongTime();
  }
}

void Translucency::MakeOpaque() {
  if (!calc_.settings.aup || !calc_.settings.prozr) return;
  startupTimerRunning_ = false;
  if (clockRunning_) {
    clockRunning_ = false;
    // Whatever became of the clock setting meanwhile, the input text comes back.
    calc_.entry.inputText = calc_.entry.savedDisplay;
  }
  opacity_ = 255;
}

void Translucency::ActivityTick(bool programActive) {
  if (!calc_.settings.aup || !calc_.settings.prozr) return;
  if (programActive)
    MakeOpaque();
  else
    MakeTranslucent();
}

void Translucency::StartupTick() {
  MakeTranslucent();
  startupTimerRunning_ = false;
}

void Translucency::ClockTick() {
  if (clockRunning_) calc_.entry.inputText = calc_.ports().clock.LongTime();
}

}  // namespace veltox
