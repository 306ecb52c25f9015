// The four views of the engineering window are refilled after every evaluation; the target is
// under 2 microseconds for a refill.

#include <benchmark/benchmark.h>

#include "core/EngineeringViews.h"
#include "engineering/NumberViews.h"

namespace {

// A plain fraction, a negative integer, an exponent form beyond the 64-bit range, a small one.
const long double kValues[] = {255.75L, -1234567890123.0L, 1.5E20L, -2.25E-7L};

void BM_ShowNumberViews(benchmark::State& state) {
  const long double value = kValues[state.range(0)];
  veltox::EngineeringViews views;
  for (auto _ : state) {
    veltox::ShowNumberViews(views, value);
    benchmark::DoNotOptimize(views);
  }
}
BENCHMARK(BM_ShowNumberViews)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
