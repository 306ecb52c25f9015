// One evaluation step in equals mode on the model: validation, recording, evaluation,
// formatting and the views, as "=" runs it.

#include <benchmark/benchmark.h>

#include "NullPorts.h"
#include "core/Calculator.h"
#include "operations/EvaluationStep.h"

namespace {

using namespace veltox;

void BM_EvaluateEquals(benchmark::State& state) {
  bench::NullPorts ports;
  MessageTable messages;
  Calculator calc(ports.ports(), messages);
  for (auto _ : state) {
    bench::EvaluateEqualsOnce(calc);
    benchmark::DoNotOptimize(calc.entry.inputText);
  }
}
BENCHMARK(BM_EvaluateEquals);

}  // namespace

BENCHMARK_MAIN();
