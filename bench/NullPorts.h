/*
 * One object implements all five port interfaces, and ports() hands it out in each role, so a
 * benchmark can build a Calculator with no window, settings store or clipboard behind it.
 * EvaluateEqualsOnce then puts that calculator into the same starting state before it runs the
 * step, so repeated calls in a timing loop do comparable work.
 */
#pragma once
// Ports that show nothing and answer no: the paths measured never reach a dialog. And the
// evaluation step that several benchmarks time.

#include <optional>
#include <string>

#include "core/Calculator.h"
#include "core/ManualClock.h"
#include "core/Ports.h"
#include "operations/EvaluationStep.h"

namespace veltox::bench {

class NullPorts : public Dialogs,
                  public SettingsStore,
                  public Clipboard,
                  public ManualClock,
                  public Shell {
 public:
  void ShowError(const std::string&, const std::string&) override {}
  void ShowMessage(const std::string&) override {}
  Answer Ask(const std::string&, Question, const std::string&) override { return Answer::No; }
  std::optional<std::string> InputText(const std::string&, const std::string&,
                                       const std::string&) override {
    // The return type keeps "no answer" apart from an empty text, so a caller sees a declined
    // dialog and not a blank entry.
    return std::nullopt;
  }
  std::optional<std::string> ChooseOpenFile(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&,
                                            const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> Read(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Write(const std::string&, const std::string&, const std::string&) override {}
  std::string GetText() override { return {}; }
  void SetText(const std::string&) override {}
  std::string ShortDate() override { return {}; }
  std::string LongTime() override { return {}; }
  // Reports success although nothing is opened, unlike the dialogs above, which decline.
  bool Open(const std::string&) override { return true; }
  bool Restart() override { return true; }

  Ports ports() { return Ports{*this, *this, *this, *this, *this}; }
};

// One "=" on the model: 12,5 * 3,75 typed, always appended as record 1.
inline void EvaluateEqualsOnce(Calculator& calc) {
  calc.sheet.currentIndex = calc.sheet.recordCount = 1;  // keep the sheet from filling
  // The inputs are set again on every call, so an iteration does not depend on what the previous
  // one left in the entry. The product is 46,875.
  calc.entry.number1 = "12,5";
  calc.entry.pendingAction = "*";
  calc.entry.inputText = "3,75";
  calc.entry.entryState = Typing;
  Evaluate(calc, EvalMode::Equals);
}

}  // namespace veltox::bench
