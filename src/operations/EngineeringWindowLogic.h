#pragma once
// What the engineering window's buttons do to the calculator: the functions, the constants
// pi and e, the picks it makes for the edit dialog, and inserting a constant's name.

#include <string>

namespace veltox {

class Calculator;
struct EngineeringViews;
struct SettingsFields;

inline constexpr const char* kSecondNumberPrompt = "Введите второе число, а затем нажмите \"=\"";
inline constexpr const char* kPickForEditorPrompt = "Выбирите действие ...";

// A function of the input number alone: evaluated at once, in the unary mode.
void OneOperandFunction(Calculator& calc, const std::string& action);
// "x^y" and "sqr^y": the input number becomes number #1 and the user types number #2 and "=".
void TwoOperandFunction(Calculator& calc, const std::string& action);

// The standard number text of π (the double value the catalogue computes with) or of e.
enum class NamedConstant { Pi, E };
std::string NamedConstantText(NamedConstant which);
// Replaces the input text; the entry state stays.
void TypeNamedConstant(Calculator& calc, NamedConstant which);

// The edit dialog's "Выбрать инженерные действия ...": the window then picks for the dialog.
void BeginPickForEditor(EngineeringViews& views);
// After a pick for the edit dialog; true when the window is to close (it stays open when it is
// set to open at start-up).
bool FinishPickForEditor(EngineeringViews& views, const SettingsFields& settings);

// index: the selected line of the constants list, -1 for none. The name replaces the input
// text as a number being typed would.
void InsertConstantName(Calculator& calc, int index);

}  // namespace veltox
