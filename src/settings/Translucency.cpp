/*
 * Switches the opacity between 255 and the scaled setting, swapping the input text with the clock.
 * ActivityTick may repeat either switch: MakeTranslucent returns once the opacity matches, and
 * MakeOpaque restores the text only while the clock runs.
 */
#include "settings/Translucency.h"

namespace veltox {

int OpacityValue(int opacityPercent) {
  static_assert(sizeof(long double) >= sizeof(double));
  const double factor = 2.55;  // 2.5499999999999998224, so 100 gives 254
  // Where long double is wider than double, 20 stays just under 51 and truncates to 50; a product
  // rounded to double would reach 51.
  return static_cast<int>(static_cast<long double>(opacityPercent) *
                          static_cast<long double>(factor));
}

void Translucency::MakeTranslucent() {
  const int v = OpacityValue(settings_.opacityPercent);
  if (opacity_ == v || !settings_.translucent) return;
  opacity_ = v;
  // A clock already showing keeps the text it saved.
  if (!clockRunning_) entry_.savedDisplay = entry_.inputText;
  // The clock needs autoOpacity because MakeOpaque, which takes it down, returns early without it.
  if (settings_.showClock && settings_.autoOpacity) {
    clockRunning_ = true;
    entry_.inputText = clock_.LongTime();
  }
}

void Translucency::MakeOpaque() {
  if (!settings_.autoOpacity || !settings_.translucent) return;
  startupTimerRunning_ = false;
  if (clockRunning_) {
    clockRunning_ = false;
    // Whatever became of the clock setting meanwhile, the input text comes back.
    entry_.inputText = entry_.savedDisplay;
  }
  opacity_ = 255;
}

void Translucency::ActivityTick(bool programActive) {
  if (!settings_.autoOpacity || !settings_.translucent) return;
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
  if (clockRunning_) entry_.inputText = clock_.LongTime();
}

}  // namespace veltox
