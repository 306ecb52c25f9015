#pragma once
#include <cstdint>
#include <string>

#include "core/StoredFont.h"
#include "core/ColorValues.h"
#include "core/ColorScheme.h"

namespace veltox {

// Every setting, as a plain field named after its stored value; the defaults are the ones a
// first start gets.
struct SettingsFields {
  bool pole = false;
  bool list = true;
  bool prozr = true;
  bool aup = true;
  bool pov = true;
  bool icn = true;
  bool ingf = true;
  bool pzb = false;
  bool acrb = false;
  bool atsvm = true;
  bool showclock = true;
  std::int32_t rfp = 0;
  std::int32_t proc = 70;
  std::int32_t gcolor = kButtonFaceColor;
  std::int32_t listLeft = 0, listTop = 0;
  std::int32_t ingLeft = 1, ingTop = 0;
  std::string FNC;
  std::int32_t TipT = 0;
  std::int32_t kolvo = 99;
  bool okg = false;
  bool dost = false;
  ColorScheme scheme;  // the colours in force, kept in the file FNC
  StoredFont calcFont;   // the input field's font; the main window applies it
};

}  // namespace veltox
