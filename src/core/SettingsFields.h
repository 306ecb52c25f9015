#pragma once
// Every setting as a field, and the table of what is stored: one row per stored value with its
// section, key, field, default and what a stored text may be. The defaults of a first start,
// reading, writing and the settings dialog's check boxes all go by the table.

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "core/ColorScheme.h"
#include "core/ColorValues.h"
#include "core/StoredFont.h"

namespace veltox {

// What the layout takes from the settings. A window's position: beyond any desktop, yet far
// from where a sum with a window's size could overflow.
inline constexpr int kMaxCoordinate = 32000;
inline constexpr int kDesignInputHeight = 25;  // the input field's height with the design font
// The input field is at least one pixel high, and with the largest font still leaves the window
// no taller than a screen.
inline constexpr int kMinInputFieldGrowth = 1 - kDesignInputHeight;
inline constexpr int kMaxInputFieldGrowth = 600;

// Each field with a row in kSettingRows takes its default from there.
struct SettingsFields {
  SettingsFields();

  // The window shell's.
  bool showInputField;          // mini mode: the input field only
  bool openSheetAtStart;        // the action sheet window opens at start
  bool translucent;             // the main window turns translucent while another program is active
  bool autoOpacity;             // opaque again while the program is active
  bool staysOnTop;              // every window stays above other programs' windows
  bool iconFlag;                // kept as stored; nothing uses it
  bool openEngineeringAtStart;  // the engineering window opens at start
  bool flatButtons;             // flat buttons on the main and engineering windows
  bool showClock;               // the clock shows in the input field while translucent
  std::int32_t opacityPercent;  // of the translucent main window
  // Pixels the input field's font adds to its design height; what is below it moves as much.
  std::int32_t inputFieldGrowth;
  std::int32_t sheetLeft, sheetTop;              // the action sheet window's remembered place
  std::int32_t engineeringLeft, engineeringTop;  // the engineering window's
  StoredFont inputFieldFont;                     // the main window applies it
  // The colours.
  std::string schemeFile;        // the file of the colour scheme
  ColorScheme scheme;            // the colours in force, kept in schemeFile
  std::int32_t mainWindowColor;  // the main window colour last chosen in the settings dialog
  // The results.
  bool copyResults;            // every result goes to the clipboard
  bool keepMemory;             // the memory slots are loaded at start and kept in their file
  std::int32_t precisionType;  // 0 standard (unlimited), 1 accounting (two decimals), 2 special
  std::int32_t decimalCount;   // of the special type; -1 with standard, 2 with accounting
  bool roundDecimals;          // the special type rounds to decimalCount instead of cutting
  bool padWithZeros;           // decimals are filled with zeros up to decimalCount
};

enum class SettingKind {
  WindowPlace,    // the main window's Left and Top, which the window itself holds
  Flag,           // "1" or "0"; any integer other than 0 reads as true
  Number,         // signed decimal, brought into low..high
  Choice,         // signed decimal; one outside low..high reads as the default
  Text,           // as it is
  Font,           // the input field's font: Name, Size, Color, Height; Charset, Pitch written only
  ProgramFolder,  // written only
};

// Where a missing value's default comes from, when it is not the row's own.
enum class FallbackFrom { Row, MainWindowRight, MainWindowTop, DefaultSchemeFile };

struct SettingRow {
  SettingKind kind;
  const char* section;
  const char* key = nullptr;  // the font's and the window place's values have their own
  bool SettingsFields::*flag = nullptr;
  std::int32_t SettingsFields::*number = nullptr;
  std::string SettingsFields::*text = nullptr;
  std::int32_t fallback = 0;  // a flag's 0 or 1
  std::int32_t low = 0;
  std::int32_t high = 0;
  FallbackFrom fallbackFrom = FallbackFrom::Row;
  const char* checkBox = nullptr;  // the settings dialog's check box that shows the flag
};

// The rows' forms, for the table below.
namespace setting_rows {

constexpr SettingRow Flag(const char* section, const char* key, bool SettingsFields::*field,
                          bool fallback, const char* checkBox = nullptr) {
  SettingRow row{SettingKind::Flag, section, key};
  row.flag = field;
  row.fallback = fallback ? 1 : 0;
  row.checkBox = checkBox;
  return row;
}

constexpr SettingRow Number(const char* section, const char* key,
                            std::int32_t SettingsFields::*field, std::int32_t fallback,
                            std::int32_t low, std::int32_t high,
                            FallbackFrom from = FallbackFrom::Row) {
  SettingRow row{SettingKind::Number, section, key};
  row.number = field;
  row.fallback = fallback;
  row.low = low;
  row.high = high;
  row.fallbackFrom = from;
  return row;
}

constexpr SettingRow Position(const char* section, const char* key,
                              std::int32_t SettingsFields::*field, std::int32_t fallback,
                              FallbackFrom from = FallbackFrom::Row) {
  return Number(section, key, field, fallback, -kMaxCoordinate, kMaxCoordinate, from);
}

// Any 32-bit value is a colour.
constexpr SettingRow Color(const char* section, const char* key,
                           std::int32_t SettingsFields::*field, std::int32_t fallback) {
  return Number(section, key, field, fallback, std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max());
}

constexpr SettingRow Choice(const char* section, const char* key,
                            std::int32_t SettingsFields::*field, std::int32_t fallback,
                            std::int32_t low, std::int32_t high) {
  SettingRow row = Number(section, key, field, fallback, low, high);
  row.kind = SettingKind::Choice;
  return row;
}

constexpr SettingRow Text(const char* section, const char* key, std::string SettingsFields::*field,
                          FallbackFrom from) {
  SettingRow row{SettingKind::Text, section, key};
  row.text = field;
  row.fallbackFrom = from;
  return row;
}

// A missing Top leaves the window where it is.
constexpr SettingRow WindowPlace(const char* section, std::int32_t left) {
  SettingRow row{SettingKind::WindowPlace, section};
  row.fallback = left;
  row.low = -kMaxCoordinate;
  row.high = kMaxCoordinate;
  return row;
}

}  // namespace setting_rows

// Where the main window opens before a place is stored.
inline constexpr std::int32_t kDefaultMainWindowLeft = 240;

// Every stored value in the order it is written, and read: a default may take a value read
// before it. The sections and keys are the ones earlier versions stored.
inline constexpr auto kSettingRows = [] {
  using namespace setting_rows;
  using F = SettingsFields;
  return std::array{
      WindowPlace("Pos", kDefaultMainWindowLeft),
      Position("Pos\\List", "Left", &F::sheetLeft, 0, FallbackFrom::MainWindowRight),
      Position("Pos\\List", "Top", &F::sheetTop, 0, FallbackFrom::MainWindowTop),
      Position("Pos\\Ing", "Left", &F::engineeringLeft, 1),
      Position("Pos\\Ing", "Top", &F::engineeringTop, 0, FallbackFrom::MainWindowTop),
      Number("Pos", "rfp", &F::inputFieldGrowth, 0, kMinInputFieldGrowth, kMaxInputFieldGrowth),
      SettingRow{SettingKind::Font, "Font"},
      Flag("Appearance", "pole", &F::showInputField, false, "ShowPole"),
      Flag("Appearance", "list", &F::openSheetAtStart, true, "OpenList"),
      Flag("Appearance", "pzb", &F::flatButtons, false, "ProzrBut"),
      Flag("Alpha", "prozr", &F::translucent, true, "Przokna"),
      Flag("Alpha", "aup", &F::autoOpacity, true, "AutUP"),
      Number("Alpha", "proc", &F::opacityPercent, 70, 0, 100),
      Flag("Settings\\Surface", "pov", &F::staysOnTop, true, "Poverx"),
      Flag("Appearance", "icn", &F::iconFlag, true),
      Flag("Settings\\Other", "showclock", &F::showClock, true, "cShowClock"),
      Flag("Appearance", "ingf", &F::openEngineeringAtStart, true, "OpenING"),
      Color("Colors", "gcolor", &F::mainWindowColor, kButtonFaceColor),
      Flag("Settings\\Other", "acrb", &F::copyResults, false, "AutocopyREZ"),
      Flag("Settings\\Other", "atsvm", &F::keepMemory, true, "LoadMem"),
      SettingRow{SettingKind::ProgramFolder, "Other", "Dir"},
      Text("Other", "FNC", &F::schemeFile, FallbackFrom::DefaultSchemeFile),
      // A precision type the program does not have reads as the standard one, as results take it.
      Choice("Settings\\Tocnost", "TipT", &F::precisionType, 0, 0, 2),
      Number("Settings\\Tocnost", "kolvo", &F::decimalCount, 99, -1, 99),
      Flag("Settings\\Tocnost", "okg", &F::roundDecimals, false),
      Flag("Settings\\Tocnost", "dost", &F::padWithZeros, false),
  };
}();

inline SettingsFields::SettingsFields() {
  for (const SettingRow& row : kSettingRows) {
    if (row.flag) this->*row.flag = row.fallback != 0;
    if (row.number) this->*row.number = row.fallback;
  }
}

}  // namespace veltox
