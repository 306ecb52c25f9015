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
  if (!timerT_) entry.savedDisplay = entry.calcText;
  if (calc_.settings.showclock && calc_.settings.aup) {
    timerT_ = true;
    entry.calcText = calc_.ports().clock.LongTime();
  }
}

void Translucency::MakeOpaque() {
  if (!calc_.settings.aup || !calc_.settings.prozr) return;
  timer4_ = false;
  if (timerT_) {
    timerT_ = false;
    // Whatever became of the clock setting meanwhile, the input text comes back.
    calc_.entry.calcText = calc_.entry.savedDisplay;
  }
  opacity_ = 255;
}

void Translucency::Timer3Timer(bool programActive) {
  if (!calc_.settings.aup || !calc_.settings.prozr) return;
  if (programActive)
    MakeOpaque();
  else
    MakeTranslucent();
}

void Translucency::Timer4Timer() {
  MakeTranslucent();
  timer4_ = false;
}

void Translucency::TimerTTimer() {
  if (timerT_) calc_.entry.calcText = calc_.ports().clock.LongTime();
}

}  // namespace veltox
