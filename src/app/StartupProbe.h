#pragma once
// Start-up measurement for bench/startup. The runner puts the CLOCK_MONOTONIC time (in
// nanoseconds) at which it spawned the process into VELTOX_STARTUP_PROBE; once the main window
// has finished its first frame the probe prints "startup_ns=N" to stdout and ends the process
// at once. Without the variable it does nothing.

class QWidget;

namespace veltox {

// Call right after the main window is shown.
void InstallStartupProbe(QWidget* mainWindow);

}  // namespace veltox
