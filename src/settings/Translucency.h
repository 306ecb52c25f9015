#pragma once
// The main window's inactive look: translucent at proc per cent while another program is active,
// with the clock in the input field, and opaque again when the calculator is used. The state of
// the three timers lives here; the window runs real timers and paints from it.

#include "core/Calculator.h"

namespace veltox {

// proc * 2.55 truncated, with 2.55 a double and the product in extended precision: 100 gives
// 254, 70 gives 178, 20 gives 50.
int OpacityValue(int proc);

class Translucency {
 public:
  explicit Translucency(Calculator& calc) : calc_(calc) {}

  int Opacity() const { return opacity_; }
  bool Timer4Running() const { return timer4_; }
  // Exactly while the clock shows, centred in the input field.
  bool TimerTRunning() const { return timerT_; }

  void MakeTranslucent();
  void MakeOpaque();
  // Every 500 ms.
  void Timer3Timer(bool programActive);
  // Once, 2500 ms after start.
  void Timer4Timer();
  // Every 1000 ms while the clock shows.
  void TimerTTimer();

 private:
  Calculator& calc_;
  int opacity_ = 255;
  bool timer4_ = true;
  bool timerT_ = false;
};

}  // namespace veltox
