#pragma once
// The settings between the fields and the settings store, row by row of kSettingRows: every
// value a string under its section, integers in signed decimal, booleans "1" and "0". Reading
// falls back on each value's default when it is missing or is no integer.

#include <cstdint>
#include <optional>
#include <string>

#include "core/Calculator.h"

namespace veltox {

// The main window's position, which reading moves and writing stores, and its width, which
// places the sheet window beside it when no position is stored.
struct MainWindowPlace {
  int left = 0;
  int top = 0;
  int width = 0;
};

// The stored forms.
std::int32_t ReadStoredInteger(SettingsStore& store, const std::string& section,
                               const std::string& name, std::int32_t fallback);
// Any integer other than 0 is true.
bool ReadStoredBoolean(SettingsStore& store, const std::string& section, const std::string& name,
                       bool fallback);
std::string ReadStoredText(SettingsStore& store, const std::string& section,
                           const std::string& name, const std::string& fallback);

// Fills the settings fields, the input field's font and the recent files, moves place, then
// reads the scheme file. Applies nothing else.
void ReadSettings(Calculator& calc, MainWindowPlace& place);
// Writes every value but the recent files, in the table's order, then the scheme file. False
// when the store could not keep the values (the scheme file is written all the same).
bool WriteSettings(Calculator& calc, const MainWindowPlace& place);
// The plain message for settings that could not be written, at start-up and at exit.
void ReportSettingsNotWritten(Calculator& calc);

}  // namespace veltox
