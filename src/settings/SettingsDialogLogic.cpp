#include "settings/SettingsDialogLogic.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "files/IniFile.h"
#include "settings/IntegerText.h"
#include "settings/SchemeFile.h"

namespace veltox {

namespace {

std::string PercentText(std::int32_t proc) {
  return std::to_string(static_cast<long long>(100) - proc);
}

// An empty field counts as 0.
std::optional<std::int32_t> FieldValue(const std::string& text) {
  return ParseInteger32(text.empty() ? "0" : text, Radix::Decimal);
}

std::int32_t FieldValueOrThrow(const std::string& text) {
  const auto value = FieldValue(text);
  if (!value) throw std::invalid_argument("not an integer");
  return *value;
}

// Steps 1 to 3 of both checks; the corrected text when the value is out of 0..99.
struct Checked {
  bool valid;
  std::optional<std::string> corrected;
};
Checked CheckNumberField(Calculator& calc, NstrState& state, const std::string& text) {
  const auto value = FieldValue(text);
  if (!value) {
    if (state.okEnabled) {
      const MessageTable& m = calc.messages();
      (void)calc.dialogs.ShowError("#015", m[Msg::ErrorPrefix] + m[Msg::NotNumeric]);
    }
    state.okEnabled = false;
    return {false, std::nullopt};
  }
  if (*value > 99) return {true, "99"};
  if (*value < 0) return {true, "0"};
  return {true, std::nullopt};
}

std::string SchemeFolder(const Calculator& calc) {
  return calc.dataFolder.empty() ? calc.programFolder : calc.dataFolder;
}

}  // namespace

void FillControls(const Calculator& calc, NstrControls& c) {
  const SettingsFields& s = calc.settings;
  c.ShowPole = s.pole;
  c.OpenList = s.list;
  c.Przokna = s.prozr;
  c.Procent = PercentText(s.proc);
  c.AutUP = s.aup;
  c.Poverx = s.pov;
  c.OpenING = s.ingf;
  c.ProzrBut = s.pzb;
  c.CBMW = s.gcolor;
  c.AutocopyREZ = s.acrb;
  c.LoadMem = s.atsvm;
  c.cShowClock = s.showclock;
  // Standard and accounting leave the special type's controls as they were.
  switch (s.TipT) {
    case 0:
      c.precision = PrecisionChoice::StdT;
      break;
    case 1:
      c.precision = PrecisionChoice::BuxT;
      break;
    case 2:
      c.precision = PrecisionChoice::OsbT;
      c.KolvoZT = std::to_string(s.kolvo);
      c.OkgT = s.okg;
      c.DostNullT = s.dost;
      break;
    default:
      break;
  }
}

void FinishLoadControls(Calculator& calc, NstrState& state, NstrControls& c) {
  state.noRestart = true;
  state.savedFNC = calc.settings.FNC;
  state.savedScheme = calc.settings.scheme;
  c.LCFile = calc.settings.FNC;
  ShowSchemeFile(calc, c, calc.settings.FNC);
}

void ShowSchemeFile(Calculator& calc, NstrControls& c, const std::string& path) {
  SchemeFile(calc, path, SchemeMode::Read);
  const ColorScheme& scheme = calc.settings.scheme;
  c.CB1 = scheme.GetColorButtonType1();
  c.CB2 = scheme.GetColorButtonType2();
  c.CB3 = scheme.GetColorButtonType3();
  c.CBMW = scheme.GetColorMainWindow();
}

void StoreControls(Calculator& calc, NstrControls& c) {
  SettingsFields& s = calc.settings;
  s.pole = c.ShowPole;
  s.list = c.OpenList;
  s.prozr = c.Przokna;
  s.proc = 100 - FieldValueOrThrow(c.Procent);
  s.aup = c.AutUP;
  s.pov = c.Poverx;
  s.ingf = c.OpenING;
  s.pzb = c.ProzrBut;
  s.gcolor = c.CBMW;
  s.acrb = c.AutocopyREZ;
  s.atsvm = c.LoadMem;
  s.showclock = c.cShowClock;
  switch (c.precision) {
    case PrecisionChoice::StdT:
      s.TipT = 0;
      s.kolvo = -1;
      s.okg = false;
      s.dost = false;
      break;
    case PrecisionChoice::BuxT:
      s.TipT = 1;
      s.kolvo = 2;
      s.okg = false;
      s.dost = true;
      break;
    case PrecisionChoice::OsbT:
      if (c.KolvoZT.empty()) c.KolvoZT = "0";
      s.kolvo = std::abs(FieldValueOrThrow(c.KolvoZT));
      s.okg = c.OkgT;
      s.dost = c.DostNullT;
      s.TipT = 2;
      break;
  }
  s.FNC = c.LCFile;
  s.scheme.SetColorButtonType1(c.CB1);
  s.scheme.SetColorButtonType2(c.CB2);
  s.scheme.SetColorButtonType3(c.CB3);
  s.scheme.SetColorMainWindow(c.CBMW);
}

std::optional<std::string> ProcentChange(Calculator& calc, NstrState& state,
                                         const std::string& text) {
  const Checked checked = CheckNumberField(calc, state, text);
  if (!checked.valid) return std::nullopt;
  state.okEnabled = true;
  state.noRestart = false;
  return checked.corrected;
}

std::optional<std::string> KolvoZTChange(Calculator& calc, NstrState& state,
                                         const std::string& text) {
  const Checked checked = CheckNumberField(calc, state, text);
  if (!checked.valid) return std::nullopt;
  state.okEnabled = true;
  return checked.corrected;
}

void IsmFontClick(Calculator& calc, NstrState& state, SettingsHost& host) {
  auto font = calc.dialogs.ChooseFont(calc.settings.calcFont);
  if (!font) {
    state.noRestart = true;
    return;
  }
  // The font dialog has no colour of its own; the colour is chosen right after it. Cancelling
  // that keeps the colour the field had.
  if (const auto color =
          calc.dialogs.ChooseColor(calc.messages()[Msg::FontColorTitle], font->color))
    font->color = *color;
  host.ChangeCalcFont(*font);
  state.noRestart = false;
}

bool IsSchemeFileName(const std::string& name) {
  if (name.empty()) return false;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
#ifdef _WIN32
    if (std::string_view("<>:\"|?*").find(ch) != std::string_view::npos) return false;
#endif
  }
#ifdef _WIN32
  if (name.back() == ' ' || name.back() == '.') return false;
#endif
  return true;
}

bool Button4Click(Calculator& calc, NstrControls& c) {
  const MessageTable& m = calc.messages();
  const auto typed = calc.dialogs.InputText(m[Msg::NewSchemeTitle], m[Msg::NewSchemePrompt],
                                            m[Msg::NewSchemeName]);
  if (!typed.text) return false;
  const std::string path = SchemeFolder(calc) + *typed.text + ".vxcl";
  const auto cannotCreate = [&] {
    (void)calc.dialogs.ShowError("#041", m[Msg::File] + path + m[Msg::CannotOpen]);
    return false;
  };
  // A name the file system cannot take makes no file anywhere, not even in another folder.
  if (!IsSchemeFileName(*typed.text)) return cannotCreate();
  if (FileExists(path) &&
      calc.dialogs.Ask(m[Msg::File] + path + m[Msg::FileExists], Question::YesNo).answer !=
          Answer::Yes)
    return false;
  if (!WriteFileAtomically(path, "")) return cannotCreate();
  c.LCFile = path;
  calc.settings.FNC = path;
  ShowSchemeFile(calc, c, path);
  return true;
}

void Button1Click(Calculator& calc, NstrControls& c) {
  const MessageTable& m = calc.messages();
  const auto path = calc.dialogs.ChooseOpenFileIn(SchemeFolder(calc), m[Msg::SchemeOpenTitle],
                                                  m[Msg::SchemeFilter]);
  if (!path) return;
  // A sheet, an archive or another file chosen by mistake would be written over by the next save.
  if (!IsWritableSchemeFile(calc, *path)) {
    (void)calc.dialogs.ShowMessage(m[Msg::File] + *path + m[Msg::CannotOpen]);
    return;
  }
  c.LCFile = *path;
  calc.settings.FNC = c.LCFile;
  ShowSchemeFile(calc, c, calc.settings.FNC);
}

void Button3Click(NstrControls& c) {
  const ColorScheme standard;
  c.CB1 = standard.GetColorButtonType1();
  c.CB2 = standard.GetColorButtonType2();
  c.CB3 = standard.GetColorButtonType3();
  c.CBMW = standard.GetColorMainWindow();
}

bool BokClick(Calculator& calc, NstrState& state, NstrControls& c, SettingsHost& host) {
  try {
    StoreControls(calc, c);
    // Not read back when not written: the fields and the controls keep what the user chose.
    const bool written = host.WriteSettings();
    c.LCFile = calc.settings.FNC;  // writing may have moved the scheme to the default file
    if (!written) throw std::runtime_error("settings not written");
    host.ReadSettings();
    if (!state.noRestart &&
        calc.dialogs.Ask(calc.messages()[Msg::NeedRestart], Question::WarningYesNo).answer ==
            Answer::Yes)
      host.RestartProgram();
    host.ApplyAppearance();
  } catch (...) {
    (void)calc.dialogs.ShowError("#001", calc.messages()[Msg::Restart]);
    return false;
  }
  return true;
}

void RestoreSavedScheme(Calculator& calc, const NstrState& state) {
  calc.settings.FNC = state.savedFNC;
  calc.settings.scheme = state.savedScheme;
}

}  // namespace veltox
