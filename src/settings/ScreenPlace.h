#pragma once
// Where a window opens. A remembered position from another screen setup (a monitor since
// unplugged, a value edited by hand) would put the window where it can be neither seen nor
// dragged back.

#include <vector>

namespace veltox {

// A screen's area for windows, or a window's place.
struct ScreenArea {
  int left;
  int top;
  int width;
  int height;
};
struct WindowSpot {
  int left;
  int top;
  bool operator==(const WindowSpot&) const = default;
};

// The strip of a window's top that must show on a screen: where the title bar is grabbed.
inline constexpr int kTitleStripHeight = 20;

// stored as it is when the title strip of a window that wide shows on some screen, or when no
// screen is known. Otherwise fallback, the window's default place; where that shows on no
// screen either, the nearest place on the first screen (the primary one).
WindowSpot BringOntoScreen(WindowSpot stored, int width, const std::vector<ScreenArea>& screens,
                           WindowSpot fallback);

}  // namespace veltox
