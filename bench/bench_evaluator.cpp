// One evaluation of the operation evaluator, result text included. The target for "+" is
// well under a microsecond a call.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "NullPorts.h"
#include "core/EngineeringViews.h"
#include "core/MessageTable.h"
#include "core/OperationEvaluator.h"
#include "core/Ports.h"

namespace {

using namespace veltox;

void EvaluateOne(benchmark::State& state, const std::string& action, long double a, long double b) {
  std::string pending = action;
  std::uint8_t angleFlag = 1;
  EngineeringViews views;
  bench::NullPorts dialogs;
  MessageTable messages;
  unsigned loads = 0;
  DialogGate gate{dialogs, loads};
  EvaluatorContext ctx{pending, angleFlag, views, gate, messages};
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    Evaluation result = EvaluateOperation(a, action, b, ctx);
    benchmark::DoNotOptimize(result);
  }
}

void BM_Plus(benchmark::State& state) { EvaluateOne(state, "+", 1234.5678L, 0.125L); }
void BM_DividePercent(benchmark::State& state) { EvaluateOne(state, "/%", 200, 7); }
void BM_SquareRoot(benchmark::State& state) { EvaluateOne(state, "sqr", 2, 0); }
void BM_RoundTwoDecimals(benchmark::State& state) { EvaluateOne(state, "Rn,00", -2.996L, 0); }

BENCHMARK(BM_Plus);
BENCHMARK(BM_DividePercent);
BENCHMARK(BM_SquareRoot);
BENCHMARK(BM_RoundTwoDecimals);

}  // namespace

BENCHMARK_MAIN();
