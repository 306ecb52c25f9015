#pragma once
// A font as the settings store it: the face, the two views of its size (points and the height in
// pixels, negative for the character height), the colour, and the character set and pitch that
// are only written. Points and pixels convert at the design's 96 pixels per inch.

#include <cstdint>
#include <string>

#include "settings/ColorValues.h"

namespace veltox {

inline constexpr int kDesignPixelsPerInch = 96;

// a * b / c rounded to the nearest integer, halves away from zero, as the desktop's own
// conversion between points and pixels does.
constexpr int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

struct StoredFont {
  std::string name = "Tahoma";
  int size = 13;  // points
  std::int32_t color = kWindowTextColor;
  int height = -17;  // pixels; negative: the character height
  int charset = 1;   // the default character set
  int pitch = 0;     // 0 default, 1 variable, 2 fixed

  // Each view follows the other, so the one set last decides.
  void SetSize(int points) {
    size = points;
    height = -MulDiv(points, kDesignPixelsPerInch, 72);
  }
  void SetHeight(int pixels) {
    height = pixels;
    size = -MulDiv(pixels, 72, kDesignPixelsPerInch);
  }
  bool operator==(const StoredFont&) const = default;
};

}  // namespace veltox
