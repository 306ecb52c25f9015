// Number texts are read and written on every key press and for every record of a
// recomputation; a round trip should stay far below a microsecond.

#include <benchmark/benchmark.h>

#include <string>

#include "core/NumberText.h"

namespace {

// The benchmarks below pick a text by index, and DenseRange(0, 5) includes both ends. A change in
// the number of texts needs the same change in all three ranges: a shorter table would be read
// past its end, and added texts would not be run.
const char* const kTypicalTexts[] = {"0,333333333333333", "12345,678", "-2,5E20", "42", "0,0001",
                                     "999999999999999"};

void BM_RoundTrip(benchmark::State& state) {
  const char* text = kTypicalTexts[state.range(0)];
  // The benchmark's name carries only the index, so the label shows which text was measured.
  state.SetLabel(text);
  for (auto _ : state) {
    long double value = 0;
    veltox::ParseNumberText(text, value);
    // Makes the parsed value count as used between the two halves, so neither half can be
    // optimized away or merged with the other.
    benchmark::DoNotOptimize(value);
    std::string written = veltox::StandardNumberText(value);
    benchmark::DoNotOptimize(written);
  }
}
BENCHMARK(BM_RoundTrip)->DenseRange(0, 5);

void BM_Parse(benchmark::State& state) {
  const char* text = kTypicalTexts[state.range(0)];
  state.SetLabel(text);
  for (auto _ : state) {
    long double value = 0;
    veltox::ParseNumberText(text, value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Parse)->DenseRange(0, 5);

// The writing half of the round trip: the text is parsed once before the loop, so only the
// conversion back is timed. BM_Parse times the other half.
void BM_StandardText(benchmark::State& state) {
  long double value = 0;
  veltox::ParseNumberText(kTypicalTexts[state.range(0)], value);
  state.SetLabel(kTypicalTexts[state.range(0)]);
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::string written = veltox::StandardNumberText(value);
    benchmark::DoNotOptimize(written);
  }
}
BENCHMARK(BM_StandardText)->DenseRange(0, 5);

// Values outside the integer fast path go through the library conversion.
void BM_RoundTripLargeExponent(benchmark::State& state) {
  for (auto _ : state) {
    long double value = 0;
    // Just below the largest finite 80-bit long double, so the value does not overflow there.
    veltox::ParseNumberText("1,18973149535723E4932", value);
    benchmark::DoNotOptimize(value);
    std::string written = veltox::StandardNumberText(value);
    benchmark::DoNotOptimize(written);
  }
}
BENCHMARK(BM_RoundTripLargeExponent);

void BM_TwoDecimalText(benchmark::State& state) {
  // The third decimal does not fit a two-decimal text, so the conversion cannot simply copy the
  // digits.
  long double value = 2.679L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::string written = veltox::TwoDecimalText(value);
    benchmark::DoNotOptimize(written);
  }
}
BENCHMARK(BM_TwoDecimalText);

}  // namespace

BENCHMARK_MAIN();
