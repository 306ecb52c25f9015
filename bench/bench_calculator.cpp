// One evaluation step in equals mode on the model: validation, recording, evaluation,
// formatting and the views, as "=" runs it.

#include <benchmark/benchmark.h>

#include "NullPorts.h"
#include "core/Calculator.h"

namespace {

using namespace veltox;

void BM_EvaluateEquals(benchmark::State& state) {
  bench::NullPorts ports;
  MessageTable messages;
  Calculator calc(ports.ports(), messages);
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
