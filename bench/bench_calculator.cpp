// One evaluation step in equals mode on the model: validation, recording, evaluation,
// formatting and the views, as "=" runs it.

#include <benchmark/benchmark.h>

#include "core/Calculator.h"

namespace {

using namespace veltox;

class NullPorts : public Dialogs, public SettingsStore, public Clipboard, public Clock, public Shell {
 public:
  void ShowError(const std::string&, const std::string&) override {}
  void ShowMessage(const std::string&) override {}
  Answer Ask(const std::string&, Question) override { return Answer::No; }
  std::optional<std::string> InputText(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseOpenFile(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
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
  bool Open(const std::string&) override { return true; }
  bool Restart() override { return true; }
};

void BM_EvaluateEquals(benchmark::State& state) {
  NullPorts ports;
  MessageTable messages;
  Calculator calc(Ports{ports, ports, ports, ports, ports}, messages);
  for (auto _ : state) {
    // Keep the sheet from filling: each round starts from one record.
    calc.sheet.currentIndex = calc.sheet.recordCount = 1;
    calc.entry.number1 = "12,5";
    calc.entry.pendingAction = "*";
    calc.entry.calcText = "3,75";
    calc.entry.entryState = Typing;
    calc.Evaluate(EvalMode::Equals);
    benchmark::DoNotOptimize(calc.entry.calcText);
  }
}
BENCHMARK(BM_EvaluateEquals);

}  // namespace

BENCHMARK_MAIN();
