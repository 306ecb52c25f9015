#pragma once
// The main window's inactive look: translucent at proc per cent while another program is active,
// with the clock in the input field, and opaque again when the calculator is used. The state of
// the three timers lives here; the window runs real timers and paints from it.

#include "core/Calculator.h"

namespace veltox {

// proc * 2.55 truncated, with 2.55 a double and the product in extended precision: 100 gives
// 254, 70 gives 178, 20 gives 50.
int OpacityValue(int opacityPercent);

class Translucency {
 public:
  // What it reads: the four settings of the look; what it writes: the input text.
  Translucency(const SettingsFields& settings, EntryFields& entry, Clock& clock)
      : settings_(settings), entry_(entry), clock_(clock) {}

  int Opacity() const { return opacity_; }
  bool StartupTimerRunning() const { return startupTimerRunning_; }
  // Exactly while the clock shows, centred in the input field.
  bool ClockRunning() const { return clockRunning_; }

  void MakeTranslucent();
  void MakeOpaque();
  // Every 500 ms.
  void ActivityTick(bool programActive);
  // Once, 2500 ms after start.
  void StartupTick();
  // Every 1000 ms while the clock shows.
  void ClockTick();

 private:
  const SettingsFields& settings_;
  EntryFields& entry_;
  Clock& clock_;
  int opacity_ = 255;
  bool startupTimerRunning_ = true;
  bool clockRunning_ = false;
};

}  // namespace veltox
