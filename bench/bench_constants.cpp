// The constants commands on the model: a search over a full store of 700 constants, and the
// whole-sheet recomputation of 399 records that a change of a constant runs.

#include <benchmark/benchmark.h>

#include <string>

#include "NullPorts.h"
#include "core/Calculator.h"
#include "operations/ActionSheet.h"
#include "operations/ConstantCommands.h"

namespace {

using namespace veltox;

struct Fixture {
  bench::NullPorts ports;
  MessageTable messages;
  Calculator calc{ports.ports(), messages};
};

// 700 constants, Latin and Cyrillic names, values as typed, comments in the dialog's form.
void FillStore(Calculator& calc) {
  for (int i = 0; i < ConstantsStore::kCapacity; ++i) {
    const std::string n = std::to_string(i);
    calc.constants.PutAt(i, (i % 2 ? "const" : "Масса") + n, "6,67E-" + n,
                         "12.05.2004 || 14:30:00 постоянная " + n);
  }
}

// 0: by name, whole field (one match); 1: by name, part (every tenth); 2: by value, part.
void BM_FindConstants(benchmark::State& state) {
  Fixture f;
  FillStore(f.calc);
  const SearchBy by = state.range(0) == 2 ? SearchBy::Value : SearchBy::Name;
  const SearchMatch match =
      state.range(0) == 0 ? SearchMatch::WholeField : SearchMatch::PartOfField;
  const char* text = state.range(0) == 0 ? "CONST351" : state.range(0) == 1 ? "5" : "11";
  for (auto _ : state) {
    FindConstants(f.calc, text, by, match, nullptr);
    benchmark::DoNotOptimize(f.calc.search.found.Count());
  }
  state.counters["found"] = f.calc.search.found.Count();
}
BENCHMARK(BM_FindConstants)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A chain of 399 records, each adding the constant k to the result before it; k stands at
// slot state.range(0) of a full store, so its look-up costs that many comparisons per number.
void FillSheet(Calculator& calc, int slotOfK) {
  FillStore(calc);
  calc.constants.PutAt(slotOfK, "k", "1", "");
  for (int n = 1; n <= 399; ++n) {
    ExpressionRecord& r = calc.sheet.records[n];
    r = {std::to_string(n - 1), "k", std::to_string(n), "+", 1};
  }
  calc.sheet.recordCount = calc.sheet.currentIndex = 399;
}

void BM_RecomputeWholeSheet(benchmark::State& state) {
  Fixture f;
  FillSheet(f.calc, static_cast<int>(state.range(0)));
  bool toggle = false;
  for (auto _ : state) {
    toggle = !toggle;  // every round changes every result
    f.calc.constants.PutAt(static_cast<int>(state.range(0)), "k", toggle ? "2" : "1", "");
    RecomputeWholeSheet(f.calc);
    benchmark::DoNotOptimize(f.calc.sheet.records[399].result);
  }
}
BENCHMARK(BM_RecomputeWholeSheet)->Arg(0)->Arg(699)->Unit(benchmark::kMicrosecond);

// The add-and-edit dialog's save of a changed value: checks, the slot by name, the list and
// the recomputation.
void BM_SaveConstant(benchmark::State& state) {
  Fixture f;
  FillSheet(f.calc, 699);
  bool toggle = false;
  for (auto _ : state) {
    toggle = !toggle;
    SaveConstant(f.calc, "k", toggle ? "2" : "1", "");
    benchmark::DoNotOptimize(f.calc.sheet.records[399].result);
  }
}
BENCHMARK(BM_SaveConstant)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
