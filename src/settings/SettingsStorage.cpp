/*
 * Copies the settings between their fields and the store by walking one table, kSettingRows, in
 * both directions; the kind of each row selects how its value is converted. Reading brings numbers
 * into their row's range and then loads the colours from the scheme file named by the settings.
 * Writing first makes sure that file may be written, then stores the rows, flushes, and writes the
 * colours. The table's order matters when reading, since some defaults are computed from the
 * window place read earlier.
 */
#include "settings/SettingsStorage.h"

#include <algorithm>

#include "settings/IntegerText.h"
#include "settings/SchemeFile.h"
#include "sheet/SaveFile.h"

namespace veltox {

// Hexadecimal text is accepted too, though WriteInteger stores decimal.
std::int32_t ReadStoredInteger(SettingsStore& store, const std::string& section,
                               const std::string& name, std::int32_t fallback) {
  const auto text = store.Read(section, name);
  if (!text) return fallback;
  return ParseInteger32(*text, Radix::DecimalOrHex).value_or(fallback);
}

// The default travels as 1 or 0, so a missing value or a text such as "yes" gives back exactly the
// fallback, while "2" reads as true.
bool ReadStoredBoolean(SettingsStore& store, const std::string& section, const std::string& name,
                       bool fallback) {
  return ReadStoredInteger(store, section, name, fallback ? 1 : 0) != 0;
}

// A value stored as empty text is returned empty; only a missing one gives the fallback.
std::string ReadStoredText(SettingsStore& store, const std::string& section,
                           const std::string& name, const std::string& fallback) {
  return store.Read(section, name).value_or(fallback);
}

namespace {

// Every number is brought into what the windows can use before anything adds to it.
std::int32_t ReadNumber(SettingsStore& store, const SettingRow& row, const char* key,
                        std::int32_t fallback) {
  const std::int32_t value = ReadStoredInteger(store, row.section, key, fallback);
  // A choice out of range goes back to the row's default, because the nearest number would be a
  // different option. With a range of 0 to 2, a stored 7 becomes the default here but 2 when
  // clamped as a plain number below.
  if (row.kind == SettingKind::Choice)
    return value < row.low || value > row.high ? row.fallback : value;
  return std::clamp(value, row.low, row.high);
}

// Uses the place as it stands at this moment, so the WindowPlace row must come before rows that
// depend on it. A main window at left 100 and 400 wide gives 500.
std::int32_t NumberFallback(const SettingRow& row, const MainWindowPlace& place) {
  switch (row.fallbackFrom) {
    case FallbackFrom::MainWindowRight:
      return place.left + place.width;
    case FallbackFrom::MainWindowTop:
      return place.top;
    default:
      return row.fallback;
  }
}

// Size and height are two views of one property: the one applied last, the height, wins.
// Both keep to the largest font. A colour is any 32-bit value.
void ReadFont(SettingsStore& store, const char* section, StoredFont& font) {
  // Each missing value keeps what the font already has, not a default from the table.
  font.name = ReadStoredText(store, section, "Name", font.name);
  font.SetSize(ReadStoredInteger(store, section, "Size", font.size));
  font.color = ReadStoredInteger(store, section, "Color", font.color);
  // The fallback is taken after SetSize, so a missing height keeps the one that came from the
  // size.
  font.SetHeight(ReadStoredInteger(store, section, "Height", font.height));
}

void WriteInteger(SettingsStore& store, const char* section, const char* key, std::int32_t value) {
  store.Write(section, key, std::to_string(value));
}

void WriteFont(SettingsStore& store, const char* section, const StoredFont& font) {
  store.Write(section, "Name", font.name);
  WriteInteger(store, section, "Size", font.size);
  WriteInteger(store, section, "Color", font.color);
  WriteInteger(store, section, "Height", font.height);
  // Stores the low byte as 0 to 255: a charset of -52 would be written as 204.
  WriteInteger(store, section, "Charset", font.charset & 0xFF);
  WriteInteger(store, section, "Pitch", font.pitch);
}

}  // namespace

// The place passed in supplies the default for top and the width, so the caller must fill it
// before the call.
void ReadSettings(Calculator& calc, MainWindowPlace& place) {
  SettingsStore& store = calc.ports().settings;
  SettingsFields& s = calc.settings;
  for (const SettingRow& row : kSettingRows) {
    switch (row.kind) {
      case SettingKind::WindowPlace:
        place.left = ReadNumber(store, row, "Left", row.fallback);
        // A missing top keeps the window's current one, whereas a missing left takes the row's
        // default.
        place.top = ReadNumber(store, row, "Top", place.top);
        break;
      case SettingKind::Flag:
        s.*row.flag = ReadStoredBoolean(store, row.section, row.key, row.fallback != 0);
        break;
      case SettingKind::Number:
      case SettingKind::Choice:
        s.*row.number = ReadNumber(store, row, row.key, NumberFallback(row, place));
        break;
      case SettingKind::Text:
        s.*row.text = ReadStoredText(
            store, row.section, row.key,
            row.fallbackFrom == FallbackFrom::DefaultSchemeFile ? DefaultSchemeFile(calc) : "");
        break;
      case SettingKind::Font:
        ReadFont(store, row.section, s.inputFieldFont);
        break;
      // Written to the store but not taken from it, so the running program's own folder stays in
      // force.
      case SettingKind::ProgramFolder:
        break;
    }
  }
  ReadRecentFiles(calc);
  // Has to follow the loop, which fills in the file's path.
  SchemeFile(calc, s.schemeFile, SchemeMode::Read);
}

bool WriteSettings(Calculator& calc, const MainWindowPlace& place) {
  SettingsStore& store = calc.ports().settings;
  KeepSchemeWritable(calc);  // the scheme file stored is the file the colours go to
  const SettingsFields& s = calc.settings;
  for (const SettingRow& row : kSettingRows) {
    switch (row.kind) {
      case SettingKind::WindowPlace:
        WriteInteger(store, row.section, "Left", place.left);
        WriteInteger(store, row.section, "Top", place.top);
        break;
      case SettingKind::Flag:
        // Written in the form ReadStoredBoolean reads back through the integer parser.
        store.Write(row.section, row.key, s.*row.flag ? "1" : "0");
        break;
      case SettingKind::Number:
      case SettingKind::Choice:
        WriteInteger(store, row.section, row.key, s.*row.number);
        break;
      case SettingKind::Text:
        store.Write(row.section, row.key, s.*row.text);
        break;
      case SettingKind::Font:
        WriteFont(store, row.section, s.inputFieldFont);
        break;
      case SettingKind::ProgramFolder:
        store.Write(row.section, row.key, calc.programFolder);
        break;
    }
  }
  // Kept until the end so that a failed flush does not stop the scheme file from being written.
  // The result speaks for the store alone: SchemeFile reports its own failure in a message.
  const bool written = store.Flush();

  SchemeFile(calc, s.schemeFile, SchemeMode::Write);
  return written;
}

// Names the store by its own location, as the settings need not lie in a file the caller knows.
void ReportSettingsNotWritten(Calculator& calc) {
  const MessageTable& m = calc.messages();
  calc.dialogs.ShowMessage(m[Msg::File] + calc.ports().settings.Location() + m[Msg::CannotOpen]);
}

}  // namespace veltox
