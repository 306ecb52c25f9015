#include "settings/SettingsStorage.h"

#include <algorithm>

#include "settings/IntegerText.h"
#include "settings/SchemeFile.h"
#include "settings/WindowLayout.h"
#include "sheet/SaveFile.h"

namespace veltox {

std::int32_t ReadStoredInteger(SettingsStore& store, const std::string& section,
                               const std::string& name, std::int32_t fallback) {
  const auto text = store.Read(section, name);
  if (!text) return fallback;
  return ParseInteger32(*text, Radix::DecimalOrHex).value_or(fallback);
}

bool ReadStoredBoolean(SettingsStore& store, const std::string& section, const std::string& name,
                       bool fallback) {
  return ReadStoredInteger(store, section, name, fallback ? 1 : 0) != 0;
}

std::string ReadStoredText(SettingsStore& store, const std::string& section,
                           const std::string& name, const std::string& fallback) {
  return store.Read(section, name).value_or(fallback);
}

void ReadSettings(Calculator& calc, MainWindowPlace& place) {
  SettingsStore& store = calc.ports().settings;
  SettingsFields& s = calc.settings;
  const auto integer = [&](const char* section, const char* name, std::int32_t fallback) {
    return ReadStoredInteger(store, section, name, fallback);
  };
  // Every number is brought into what the windows can use before anything adds to it.
  const auto within = [&](const char* section, const char* name, std::int32_t fallback, int low,
                          int high) {
    return std::clamp(integer(section, name, fallback), low, high);
  };
  const auto position = [&](const char* section, const char* name, std::int32_t fallback) {
    return within(section, name, fallback, -kMaxCoordinate, kMaxCoordinate);
  };
  const auto boolean = [&](const char* section, const char* name, bool fallback) {
    return ReadStoredBoolean(store, section, name, fallback);
  };

  place.left = position("Pos", "Left", 240);
  place.top = position("Pos", "Top", place.top);
  s.listLeft = position("Pos\\List", "Left", place.left + place.width);
  s.listTop = position("Pos\\List", "Top", place.top);
  s.ingLeft = position("Pos\\Ing", "Left", 1);
  s.ingTop = position("Pos\\Ing", "Top", place.top);
  s.rfp = within("Pos", "rfp", 0, kMinRfp, kMaxRfp);

  // Size and height are two views of one property: the one applied last, the height, wins.
  // Both keep to the largest font. A colour is any 32-bit value.
  StoredFont& font = s.calcFont;
  font.name = ReadStoredText(store, "Font", "Name", font.name);
  font.SetSize(integer("Font", "Size", font.size));
  font.color = integer("Font", "Color", font.color);
  font.SetHeight(integer("Font", "Height", font.height));

  s.pole = boolean("Appearance", "pole", false);
  s.list = boolean("Appearance", "list", true);
  s.pzb = boolean("Appearance", "pzb", false);
  s.prozr = boolean("Alpha", "prozr", true);
  s.aup = boolean("Alpha", "aup", true);
  s.proc = within("Alpha", "proc", 70, 0, 100);
  s.pov = boolean("Settings\\Surface", "pov", true);
  s.icn = boolean("Appearance", "icn", true);
  s.showclock = boolean("Settings\\Other", "showclock", true);
  s.ingf = boolean("Appearance", "ingf", true);
  s.gcolor = integer("Colors", "gcolor", kButtonFaceColor);
  s.acrb = boolean("Settings\\Other", "acrb", false);
  s.atsvm = boolean("Settings\\Other", "atsvm", true);

  s.FNC = ReadStoredText(store, "Other", "FNC", DefaultSchemeFile(calc));

  // A precision type the program does not have reads as the standard one, as results take it.
  s.TipT = integer("Settings\\Tocnost", "TipT", 0);
  if (s.TipT < 0 || s.TipT > 2) s.TipT = 0;
  s.kolvo = within("Settings\\Tocnost", "kolvo", 99, -1, 99);
  s.okg = boolean("Settings\\Tocnost", "okg", false);
  s.dost = boolean("Settings\\Tocnost", "dost", false);

  ReadRecentFiles(calc);
  SchemeFile(calc, s.FNC, SchemeMode::Read);
}

bool WriteSettings(Calculator& calc, const MainWindowPlace& place) {
  SettingsStore& store = calc.ports().settings;
  const SettingsFields& s = calc.settings;
  const auto integer = [&](const char* section, const char* name, std::int32_t value) {
    store.Write(section, name, std::to_string(value));
  };
  const auto boolean = [&](const char* section, const char* name, bool value) {
    store.Write(section, name, value ? "1" : "0");
  };

  integer("Pos", "Left", place.left);
  integer("Pos", "Top", place.top);
  integer("Pos\\List", "Left", s.listLeft);
  integer("Pos\\List", "Top", s.listTop);
  integer("Pos\\Ing", "Left", s.ingLeft);
  integer("Pos\\Ing", "Top", s.ingTop);
  integer("Pos", "rfp", s.rfp);

  const StoredFont& font = s.calcFont;
  store.Write("Font", "Name", font.name);
  integer("Font", "Size", font.size);
  integer("Font", "Color", font.color);
  integer("Font", "Height", font.height);
  integer("Font", "Charset", font.charset & 0xFF);
  integer("Font", "Pitch", font.pitch);

  boolean("Appearance", "pole", s.pole);
  boolean("Appearance", "list", s.list);
  boolean("Appearance", "pzb", s.pzb);
  boolean("Alpha", "prozr", s.prozr);
  boolean("Alpha", "aup", s.aup);
  integer("Alpha", "proc", s.proc);
  boolean("Settings\\Surface", "pov", s.pov);
  boolean("Appearance", "icn", s.icn);
  boolean("Settings\\Other", "showclock", s.showclock);
  boolean("Appearance", "ingf", s.ingf);
  integer("Colors", "gcolor", s.gcolor);
  boolean("Settings\\Other", "acrb", s.acrb);
  boolean("Settings\\Other", "atsvm", s.atsvm);

  store.Write("Other", "Dir", calc.programFolder);
  KeepSchemeWritable(calc);  // the FNC stored is the file the colours go to
  store.Write("Other", "FNC", s.FNC);

  integer("Settings\\Tocnost", "TipT", s.TipT);
  integer("Settings\\Tocnost", "kolvo", s.kolvo);
  boolean("Settings\\Tocnost", "okg", s.okg);
  boolean("Settings\\Tocnost", "dost", s.dost);
  const bool written = store.Flush();

  SchemeFile(calc, s.FNC, SchemeMode::Write);
  return written;
}

void ReportSettingsNotWritten(Calculator& calc) {
  const MessageTable& m = calc.messages();
  calc.dialogs.ShowMessage(m[Msg::File] + calc.ports().settings.Location() +
                                 m[Msg::CannotOpen]);
}

}  // namespace veltox
