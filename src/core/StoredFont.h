#pragma once
// A font as the settings store it: the face, the two views of its size (points and the height in
// pixels, negative for the character height), the colour, and the character set and pitch that
// are only written. Points and pixels convert at the design's 96 pixels per inch.

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/ColorValues.h"

namespace veltox {

inline constexpr int kDesignPixelsPerInch = 96;
// The largest font the input field takes, either view: a taller one would make the window
// taller than a screen, and a stored value beyond it would overflow the conversions.
inline constexpr int kMaxFontPixels = 400;
inline constexpr int kMaxFontPoints = 300;  // kMaxFontPixels at 96 pixels per inch

// a * b / c rounded to the nearest integer, halves away from zero, as the desktop's own
// conversion between points and pixels does.
constexpr int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}
static_assert(MulDiv(kMaxFontPixels, 72, kDesignPixelsPerInch) == kMaxFontPoints);

struct StoredFont {
  std::string name = "Tahoma";
  int size = 13;  // points
  std::int32_t color = kWindowTextColor;
  int height = -17;  // pixels; negative: the character height
  int charset = 1;   // the default character set
  int pitch = 0;     // 0 default, 1 variable, 2 fixed

  // Each view follows the other, so the one set last decides. Either keeps its sign (a
  // positive height counts the leading, and its size is negative) within the largest font.
  void SetSize(int points) {
    size = std::clamp(points, -kMaxFontPoints, kMaxFontPoints);
    height = -MulDiv(size, kDesignPixelsPerInch, 72);
  }
  void SetHeight(int pixels) {
    height = std::clamp(pixels, -kMaxFontPixels, kMaxFontPixels);
    size = -MulDiv(height, 72, kDesignPixelsPerInch);
  }
  bool operator==(const StoredFont&) const = default;
};

}  // namespace veltox
