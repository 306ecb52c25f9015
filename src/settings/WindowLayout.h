#pragma once
#include <algorithm>

#include "core/SettingsFields.h"

// The main window's layout numbers. Heights of the window are the design's outer heights,
// caption, menu and border included; the client area is kDesignFrame less.

namespace veltox {

inline constexpr int kDesignFrame = 53;     // caption, menu row and border
inline constexpr int kDesignInputTop = 22;  // the input field
inline constexpr int kStatusBarHeight = 19;
inline constexpr int kFullHeight = 472;  // the window with rfp 0
inline constexpr int kMiniExtra = 71;    // below the input field in mini mode

// The input field's design height and the ranges the layout takes from the settings live with
// the settings, in core/SettingsFields.h.

// Where the controls below the input field go for an extra input-field height rfp.
struct ArrangedLayout {
  int inputHeight;
  int panelTop;
  int memoryTop;     // GB
  int bottomRowTop;  // sbDC, Bingf
};
constexpr ArrangedLayout ArrangeFor(int inputFieldGrowth) {
  return {inputFieldGrowth + kDesignInputHeight, inputFieldGrowth + 48, inputFieldGrowth + 256,
          inputFieldGrowth + 368};
}

// Mini mode shows the expression line, the input field and the status bar; everything
// below the input field is hidden.
constexpr int MainWindowHeight(bool mini, int inputFieldGrowth, int inputTop, int inputHeight) {
  return mini ? inputTop + inputHeight + kMiniExtra : inputFieldGrowth + kFullHeight;
}
constexpr int ClientHeight(int windowHeight) { return windowHeight - kDesignFrame; }

// The status bar along the bottom of the client area. Mini mode leaves it a pixel less than its
// height below the input field: it starts under the field, whose frame stays whole.
struct StatusBarBand {
  int top;
  int height;
};
constexpr StatusBarBand StatusBarFor(int clientHeight, int inputBottom) {
  const int top = std::clamp(inputBottom, clientHeight - kStatusBarHeight, clientHeight - 1);
  return {top, clientHeight - top};
}

}  // namespace veltox
