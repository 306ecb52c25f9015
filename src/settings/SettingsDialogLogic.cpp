/*
 * Moves values between the settings and the dialog's controls and carries out the dialog's
 * buttons. Filling runs in two halves, FillControls and then FinishLoadControls, which also
 * remembers the scheme that RestoreSavedScheme puts back. The field checks keep okEnabled and
 * noRestart up to date while the user types. ApplySettings copies the controls into the settings,
 * has the host write and read them back, and uses noRestart to decide whether to offer a restart.
 * Choosing or creating a scheme changes the settings at once, which is why the saved copy is
 * needed on cancelling.
 */
#include "settings/SettingsDialogLogic.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "core/FailureReport.h"
#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "settings/IntegerText.h"
#include "settings/SchemeFile.h"

namespace veltox {

namespace {

// The subtraction is done in 64 bits because an opacity near the lower end of the 32-bit range
// would overflow: -2147483648 gives 2147483748.
std::string PercentText(std::int32_t opacityPercent) {
  return std::to_string(static_cast<long long>(100) - opacityPercent);
}

// An empty field counts as 0.
std::optional<std::int32_t> FieldValue(const std::string& text) {
  return ParseInteger32(text.empty() ? "0" : text, Radix::Decimal);
}

// For storing, where a bad field has to stop the whole step; ApplySettings turns the exception
// into its error message.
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
// "120" gives "99", "-5" gives "0", and an empty text is valid as 0 and is not corrected. A text
// that is no integer gives neither a value nor a correction.
Checked CheckNumberField(Calculator& calc, SettingsDialogState& state, const std::string& text) {
  const auto value = FieldValue(text);
  if (!value) {
    // okEnabled doubles as the memory of an earlier report: further bad texts stay silent until a
    // valid one enables "Ok" again.
    const bool reported = state.okEnabled;
    // Before the report, which ends the step when its error window loads the autosave.
    state.okEnabled = false;
    if (reported)
      calc.dialogs.ShowError(kNotNumericReport.code, kNotNumericReport.Text(calc.messages()));
    return {false, std::nullopt};
  }
  if (*value > 99) return {true, "99"};
  if (*value < 0) return {true, "0"};
  return {true, std::nullopt};
}

// The same choice of folder as DefaultSchemeFile makes, so new schemes land beside the default
// one.
std::string SchemeFolder(const Calculator& calc) {
  return calc.dataFolder.empty() ? calc.programFolder : calc.dataFolder;
}

}  // namespace

// The window colour set here is provisional: FinishLoadControls replaces it with the one from the
// scheme.
void FillControls(const Calculator& calc, SettingsControls& c) {
  const SettingsFields& s = calc.settings;
  for (const SettingRow& row : kSettingRows)
    if (row.checkBox) c.checked[row.checkBox] = s.*row.flag;
  c.transparencyField = PercentText(s.opacityPercent);
  c.windowColorBox = s.mainWindowColor;
  // Standard and accounting leave the special type's controls as they were.
  switch (s.precisionType) {
    case 0:
      c.precision = PrecisionChoice::standardPrecision;
      break;
    case 1:
      c.precision = PrecisionChoice::accountingPrecision;
      break;
    case 2:
      c.precision = PrecisionChoice::specialPrecision;
      c.decimalCountField = std::to_string(s.decimalCount);
      c.checked["OkgT"] = s.roundDecimals;
      c.checked["DostNullT"] = s.padWithZeros;
      break;
    default:
      break;
  }
}

void FinishLoadControls(Calculator& calc, SettingsDialogState& state, SettingsControls& c) {
  // Filling the transparency field can run CheckTransparency, which clears noRestart, so the flag
  // is set again only after the widgets are filled.
  state.noRestart = true;
  state.savedSchemeFile = calc.settings.schemeFile;
  // Copied before ShowSchemeFile, which reads the file into this same scheme.
  state.savedScheme = calc.settings.scheme;
  c.schemeFileLabel = calc.settings.schemeFile;
  ShowSchemeFile(calc, c, calc.settings.schemeFile);
}

// When the file cannot be read, SchemeFile leaves the scheme alone and the boxes show the colours
// already in use.
void ShowSchemeFile(Calculator& calc, SettingsControls& c, const std::string& path) {
  SchemeFile(calc, path, SchemeMode::Read);
  const ColorScheme& scheme = calc.settings.scheme;
  c.inputButtonsColorBox = scheme.GetColorButtonType1();
  c.mainActionsColorBox = scheme.GetColorButtonType2();
  c.otherActionsColorBox = scheme.GetColorButtonType3();
  c.windowColorBox = scheme.GetColorMainWindow();
}

// Settings are changed one after another, so a number field that throws leaves the earlier ones
// already stored.
void StoreControls(Calculator& calc, SettingsControls& c) {
  SettingsFields& s = calc.settings;
  for (const SettingRow& row : kSettingRows)
    if (row.checkBox) s.*row.flag = c.checked[row.checkBox];
  // The field holds transparency and the setting opacity, so "30" is stored as 70, which
  // PercentText shows as 30 again.
  s.opacityPercent = 100 - FieldValueOrThrow(c.transparencyField);
  s.mainWindowColor = c.windowColorBox;
  switch (c.precision) {
    case PrecisionChoice::standardPrecision:
      s.precisionType = 0;
      s.decimalCount = -1;
      s.roundDecimals = false;
      s.padWithZeros = false;
      break;
    case PrecisionChoice::accountingPrecision:
      s.precisionType = 1;
      s.decimalCount = 2;
      s.roundDecimals = false;
      s.padWithZeros = true;
      break;
    case PrecisionChoice::specialPrecision:
      // The "0" goes into the control too, so the dialog shows what was stored. A sign is dropped:
      // "-3" stores 3.
      if (c.decimalCountField.empty()) c.decimalCountField = "0";
      s.decimalCount = std::abs(FieldValueOrThrow(c.decimalCountField));
      s.roundDecimals = c.checked["OkgT"];
      s.padWithZeros = c.checked["DostNullT"];
      s.precisionType = 2;
      break;
  }
  s.schemeFile = c.schemeFileLabel;
  s.scheme.SetColorButtonType1(c.inputButtonsColorBox);
  s.scheme.SetColorButtonType2(c.mainActionsColorBox);
  s.scheme.SetColorButtonType3(c.otherActionsColorBox);
  s.scheme.SetColorMainWindow(c.windowColorBox);
}

// A valid text marks a restart as needed even when it comes back corrected.
std::optional<std::string> CheckTransparency(Calculator& calc, SettingsDialogState& state,
                                             const std::string& text) {
  const Checked checked = CheckNumberField(calc, state, text);
  if (!checked.valid) return std::nullopt;
  state.okEnabled = true;
  state.noRestart = false;
  return checked.corrected;
}

// Unlike the transparency check, this leaves noRestart alone.
std::optional<std::string> CheckDecimalCount(Calculator& calc, SettingsDialogState& state,
                                             const std::string& text) {
  const Checked checked = CheckNumberField(calc, state, text);
  if (!checked.valid) return std::nullopt;
  state.okEnabled = true;
  return checked.corrected;
}

void ChooseInputFont(Calculator& calc, SettingsDialogState& state, SettingsHost& host) {
  auto font = calc.dialogs.ChooseFont(calc.settings.inputFieldFont);
  if (!font) {
    state.noRestart = true;
    return;
  }
  // The font dialog has no colour of its own; the colour is chosen right after it. Cancelling
  // that keeps the colour the field had.
  if (const auto color =
          calc.dialogs.ChooseColor(calc.messages()[Msg::FontColorTitle], font->color))
    font->color = *color;
  host.ChangeInputFont(*font);
  state.noRestart = false;
}

bool IsSchemeFileName(const std::string& name) {
  if (name.empty()) return false;
  for (const char ch : name) {
    // Without the cast, a platform with signed char would see the bytes of non-ASCII names as
    // negative and refuse them as control characters: 0xD0 would be -48.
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

// The label and the settings take the new path only after the file exists, so cancelling or a
// failed write leaves the current scheme in place.
bool NewScheme(Calculator& calc, SettingsControls& c) {
  const MessageTable& m = calc.messages();
  const auto typed = calc.dialogs.InputText(m[Msg::NewSchemeTitle], m[Msg::NewSchemePrompt],
                                            m[Msg::NewSchemeName]);
  if (!typed) return false;
  const std::string path = SchemeFolder(calc) + *typed + ".vxcl";
  const auto cannotCreate = [&] {
    calc.dialogs.ShowError("#041", m[Msg::File] + path + m[Msg::CannotOpen]);
    return false;
  };
  // A name the file system cannot take makes no file anywhere, not even in another folder.
  if (!IsSchemeFileName(*typed)) return cannotCreate();
  if (FileExists(path) &&
      calc.dialogs.Ask(m[Msg::File] + path + m[Msg::FileExists], Question::YesNo) != Answer::Yes)
    return false;
  // This also empties an existing file the user agreed to replace. An empty file reads as the
  // standard colours and is not foreign, so the next save can fill it.
  if (!WriteFileAtomically(path, "")) return cannotCreate();
  c.schemeFileLabel = path;
  calc.settings.schemeFile = path;
  ShowSchemeFile(calc, c, path);
  return true;
}

void ChooseScheme(Calculator& calc, SettingsControls& c) {
  const MessageTable& m = calc.messages();
  const auto path = calc.dialogs.ChooseOpenFileIn(SchemeFolder(calc), m[Msg::SchemeOpenTitle],
                                                  m[Msg::SchemeFilter]);
  if (!path) return;
  // A sheet, an archive or another file chosen by mistake would be written over by the next save.
  if (!IsWritableSchemeFile(calc, *path)) {
    calc.dialogs.ShowMessage(m[Msg::File] + *path + m[Msg::CannotOpen]);
    return;
  }
  c.schemeFileLabel = *path;
  calc.settings.schemeFile = c.schemeFileLabel;
  ShowSchemeFile(calc, c, calc.settings.schemeFile);
}

// The settings keep their colours until StoreControls copies the boxes.
void UseStandardScheme(SettingsControls& c) {
  const ColorScheme standard;
  c.inputButtonsColorBox = standard.GetColorButtonType1();
  c.mainActionsColorBox = standard.GetColorButtonType2();
  c.otherActionsColorBox = standard.GetColorButtonType3();
  c.windowColorBox = standard.GetColorMainWindow();
}

bool ApplySettings(Calculator& calc, SettingsDialogState& state, SettingsControls& c,
                   SettingsHost& host) {
  try {
    StoreControls(calc, c);
    // Not read back when not written: the fields and the controls keep what the user chose.
    const bool written = host.WriteSettings();
    // Done before the check below, so the label is right even when the write failed.
    c.schemeFileLabel =
        calc.settings.schemeFile;  // writing may have moved the scheme to the default file
    if (!written) throw std::runtime_error("settings not written");
    host.ReadSettings();
    // The question is asked only after a successful write, so a restarted program finds the new
    // settings.
    if (!state.noRestart &&
        calc.dialogs.Ask(calc.messages()[Msg::NeedRestart], Question::WarningYesNo) == Answer::Yes)
      host.RestartProgram();
    host.ApplyAppearance();
  } catch (const SheetReplaced&) {
    // Passed on as it is; the handler below would otherwise report it as a failed save and keep
    // the dialog open.
    throw;
  } catch (...) {
    calc.dialogs.ShowError("#001", calc.messages()[Msg::Restart]);
    return false;
  }
  return true;
}

// Restores the fields in memory only; no file is written here.
void RestoreSavedScheme(Calculator& calc, const SettingsDialogState& state) {
  calc.settings.schemeFile = state.savedSchemeFile;
  calc.settings.scheme = state.savedScheme;
}

}  // namespace veltox
