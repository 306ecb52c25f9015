#pragma once
// The settings dialog without its widgets: what its controls show, how they are filled from
// the settings and copied back, the checks of its two number fields, the scheme buttons and
// "Ok". The window mirrors SettingsControls in its widgets and calls these from its handlers.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/Calculator.h"
#include "core/ColorScheme.h"
#include "settings/SettingsHost.h"

namespace veltox {

enum class PrecisionChoice { standardPrecision, accountingPrecision, specialPrecision };

struct SettingsControls {
  // Every check box by its object name; one not filled yet is unchecked. The settings table
  // names the check box of each flag it shows; OkgT and DostNullT belong to the precision.
  std::map<std::string, bool, std::less<>> checked;
  // "Внешний вид"
  std::string transparencyField;  // transparency: 100 - opacityPercent
  // "Цветовые схемы"
  std::string schemeFileLabel;
  std::int32_t inputButtonsColorBox = kBlue;
  std::int32_t mainActionsColorBox = kMaroon;
  std::int32_t otherActionsColorBox = kGreen;
  std::int32_t windowColorBox = kButtonFaceColor;
  // "Точность"
  PrecisionChoice precision = PrecisionChoice::standardPrecision;
  std::string decimalCountField;

  bool GroupEnabled() const { return precision == PrecisionChoice::specialPrecision; }
};

// The dialog's state beside its controls.
struct SettingsDialogState {
  bool noRestart = true;  // no change made that needs a restart
  bool okEnabled = true;  // Bok
  // The scheme when the dialog was filled, for "отмена" and "Вернуть старые настройки".
  std::string savedSchemeFile;
  ColorScheme savedScheme;
};

// LoadControls in two halves, since setting the widgets runs their change handlers in between:
// the controls from the settings, then noRestart, the saved scheme and the scheme file's colours.
void FillControls(const Calculator& calc, SettingsControls& controls);
void FinishLoadControls(Calculator& calc, SettingsDialogState& state, SettingsControls& controls);
// The scheme file into the settings' scheme and the four colour boxes.
void ShowSchemeFile(Calculator& calc, SettingsControls& controls, const std::string& path);
// The controls into the settings; throws when a number field holds no integer.
void StoreControls(Calculator& calc, SettingsControls& controls);

// The checks on every change of "Procent" and "KolvoZT": "#015" once when the text becomes
// no integer (and "Ok" is disabled), or the text the field is to be corrected to (99 or 0),
// which is checked again when set.
std::optional<std::string> CheckTransparency(Calculator& calc, SettingsDialogState& state,
                                             const std::string& text);
std::optional<std::string> CheckDecimalCount(Calculator& calc, SettingsDialogState& state,
                                             const std::string& text);

// "Изменить шрифт поля ввода ": the font, then its colour.
void ChooseInputFont(Calculator& calc, SettingsDialogState& state, SettingsHost& host);
// "новая": a new empty scheme file in the data folder; false when none was made.
bool NewScheme(Calculator& calc, SettingsControls& controls);
// "выбрать".
void ChooseScheme(Calculator& calc, SettingsControls& controls);
// "стандартная схема": the boxes only.
void UseStandardScheme(SettingsControls& controls);
// "Ok": false when a failure keeps the dialog open.
bool ApplySettings(Calculator& calc, SettingsDialogState& state, SettingsControls& controls,
                   SettingsHost& host);
// "отмена" and the first step of "Вернуть старые настройки": the scheme as it was.
void RestoreSavedScheme(Calculator& calc, const SettingsDialogState& state);

// A name "новая" can make a file of: not empty, no folder separators, no control characters,
// and on Windows none of the characters its file names cannot hold.
bool IsSchemeFileName(const std::string& name);

}  // namespace veltox
