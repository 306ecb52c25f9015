#pragma once
// The settings dialog without its widgets: what its controls show, how they are filled from
// the settings and copied back, the checks of its two number fields, the scheme buttons and
// "Ok". The window mirrors NstrControls in its widgets and calls these from its handlers.

#include <cstdint>
#include <optional>
#include <string>

#include "core/Calculator.h"
#include "settings/SettingsHost.h"
#include "core/ColorScheme.h"

namespace veltox {

enum class PrecisionChoice { StdT, BuxT, OsbT };

struct NstrControls {
  // "Внешний вид"
  bool ShowPole = false;
  bool OpenList = false;
  bool OpenING = false;
  bool Poverx = false;
  bool Przokna = false;
  std::string Procent;  // transparency: 100 - proc
  bool AutUP = false;
  bool ProzrBut = false;
  // "Цветовые схемы"
  std::string LCFile;
  std::int32_t CB1 = kBlue;
  std::int32_t CB2 = kMaroon;
  std::int32_t CB3 = kGreen;
  std::int32_t CBMW = kButtonFaceColor;
  // "Точность"
  PrecisionChoice precision = PrecisionChoice::StdT;
  std::string KolvoZT;
  bool OkgT = false;
  bool DostNullT = false;
  // " Другое  "
  bool AutocopyREZ = false;
  bool LoadMem = false;
  bool cShowClock = false;

  bool GroupEnabled() const { return precision == PrecisionChoice::OsbT; }
};

// The dialog's state beside its controls.
struct NstrState {
  bool noRestart = true;  // no change made that needs a restart
  bool okEnabled = true;  // Bok
  // The scheme when the dialog was filled, for "отмена" and "Вернуть старые настройки".
  std::string savedFNC;
  ColorScheme savedScheme;
};

// LoadControls in two halves, since setting the widgets runs their change handlers in between:
// the controls from the settings, then noRestart, the saved scheme and the scheme file's colours.
void FillControls(const Calculator& calc, NstrControls& controls);
void FinishLoadControls(Calculator& calc, NstrState& state, NstrControls& controls);
// The scheme file into the settings' scheme and the four colour boxes.
void ShowSchemeFile(Calculator& calc, NstrControls& controls, const std::string& path);
// The controls into the settings; throws when a number field holds no integer.
void StoreControls(Calculator& calc, NstrControls& controls);

// The checks on every change of "Procent" and "KolvoZT": "#015" once when the text becomes
// no integer (and "Ok" is disabled), or the text the field is to be corrected to (99 or 0),
// which is checked again when set.
std::optional<std::string> ProcentChange(Calculator& calc, NstrState& state,
                                         const std::string& text);
std::optional<std::string> KolvoZTChange(Calculator& calc, NstrState& state,
                                         const std::string& text);

// "Изменить шрифт поля ввода ": the font, then its colour.
void IsmFontClick(Calculator& calc, NstrState& state, SettingsHost& host);
// "новая": a new empty scheme file in the data folder; false when none was made.
bool Button4Click(Calculator& calc, NstrControls& controls);
// "выбрать".
void Button1Click(Calculator& calc, NstrControls& controls);
// "стандартная схема": the boxes only.
void Button3Click(NstrControls& controls);
// "Ok": false when a failure keeps the dialog open.
bool BokClick(Calculator& calc, NstrState& state, NstrControls& controls, SettingsHost& host);
// "отмена" and the first step of "Вернуть старые настройки": the scheme as it was.
void RestoreSavedScheme(Calculator& calc, const NstrState& state);

// A name "новая" can make a file of: not empty, no folder separators, no control characters,
// and on Windows none of the characters its file names cannot hold.
bool IsSchemeFileName(const std::string& name);

}  // namespace veltox
