#pragma once
// The colour scheme: the main window's background and the font colours of the three groups of
// buttons. A plain value; the standard values are the windows' design colours.

#include <cstdint>

#include "core/ColorValues.h"

namespace veltox {

class ColorScheme {
 public:
  std::int32_t GetColorMainWindow() const { return ColorMainWindow; }
  std::int32_t GetColorButtonType1() const { return ColorButtonType1; }
  std::int32_t GetColorButtonType2() const { return ColorButtonType2; }
  std::int32_t GetColorButtonType3() const { return ColorButtonType3; }
  void SetColorMainWindow(std::int32_t value) { ColorMainWindow = value; }
  void SetColorButtonType1(std::int32_t value) { ColorButtonType1 = value; }
  void SetColorButtonType2(std::int32_t value) { ColorButtonType2 = value; }
  void SetColorButtonType3(std::int32_t value) { ColorButtonType3 = value; }

  bool operator==(const ColorScheme&) const = default;

 private:
  std::int32_t ColorMainWindow = kButtonFaceColor;
  std::int32_t ColorButtonType1 = kBlue;    // input buttons: digits, 00, the comma, pi, e
  std::int32_t ColorButtonType2 = kMaroon;  // main actions: backspace, clear, + - / * =
  std::int32_t ColorButtonType3 = kGreen;   // secondary actions, memory, engineering functions
};

}  // namespace veltox
