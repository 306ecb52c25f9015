/*
 * Decides whether a window's title strip overlaps a screen and, if neither the stored nor the
 * default place does, moves the default place onto the first screen.
 */
#include "settings/ScreenPlace.h"

#include <algorithm>

namespace veltox {

namespace {

// In 64 bits: a place near the end of the int range plus a width must not wrap.
bool StripShows(WindowSpot spot, int width, const ScreenArea& screen) {
  const long long left = spot.left, top = spot.top;
  // A width of 0 or less counts as one pixel.
  const long long right = left + std::max(width, 1), bottom = top + kTitleStripHeight;
  const long long screenRight = static_cast<long long>(screen.left) + screen.width;
  const long long screenBottom = static_cast<long long>(screen.top) + screen.height;
  // Right and bottom edges are exclusive: on a screen from 0 to 1920, a window at left 1920 does
  // not show.
  return left < screenRight && screen.left < right && top < screenBottom && screen.top < bottom;
}

bool ShowsOnSome(WindowSpot spot, int width, const std::vector<ScreenArea>& screens) {
  return std::any_of(screens.begin(), screens.end(),
                     [&](const ScreenArea& screen) { return StripShows(spot, width, screen); });
}

// A window wider than its screen makes high smaller than low, and low wins: width 1000 on a screen
// 0 to 800 gives high -200 and left 0.
int Within(int value, long long low, long long high) {
  return static_cast<int>(std::clamp<long long>(value, low, std::max(low, high)));
}

}  // namespace

WindowSpot BringOntoScreen(WindowSpot stored, int width, const std::vector<ScreenArea>& screens,
                           WindowSpot fallback) {
  if (screens.empty() || ShowsOnSome(stored, width, screens)) return stored;
  if (ShowsOnSome(fallback, width, screens)) return fallback;
  const ScreenArea& first = screens.front();
  return {
      Within(fallback.left, first.left, static_cast<long long>(first.left) + first.width - width),
      Within(fallback.top, first.top,
             static_cast<long long>(first.top) + first.height - kTitleStripHeight)};
}

}  // namespace veltox
