// The sheet files: the autosave of a sheet with many constants, loading it back, and the
// chain recomputation, each at 100 and 399 records. The floor for a safe write is the same
// bytes written to a temporary file in one call and renamed over the target.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FilledSheet.h"
#include "NullPorts.h"
#include "core/Calculator.h"
#include "files/AtomicFile.h"
#include "files/IniFile.h"
#include "operations/ActionSheet.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "sheet/SheetFormat.h"

namespace {

using namespace veltox;
using bench::FillSheet;
using bench::Folder;

// A calculator with a filled sheet: state.range(0) records and state.range(1) constants, its
// files in a fresh folder.
struct Filled {
  explicit Filled(const benchmark::State& state, int constants = -1) {
    calc.dataFolder = folder.Slash();
    FillSheet(calc, static_cast<int>(state.range(0)),
              constants >= 0 ? constants : static_cast<int>(state.range(1)));
  }
  // The bytes the autosave writes for this sheet.
  std::string AutosaveBytes() {
    Autosave(calc);
    IniFile file;
    IniFile::Load(folder.Slash() + kAutosaveFile, file);
    return file.ToBytes();
  }
  Folder folder;
  bench::NullPorts ports;
  MessageTable messages;
  Calculator calc{ports.ports(), messages};
};

void BM_Autosave(benchmark::State& state) {
  Filled sheet(state);
  for (auto _ : state) Autosave(sheet.calc);
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(sheet.folder.Slash() + kAutosaveFile));
}
BENCHMARK(BM_Autosave)
    ->Args({100, 699})
    ->Args({399, 699})
    ->Args({399, 175})
    ->Args({399, 0})
    ->Args({100, 0});

// The floor: the bytes of the same autosave, written in one call and renamed.
void BM_SafeWriteFloor(benchmark::State& state) {
  Filled sheet(state);
  const std::string bytes = sheet.AutosaveBytes();
  const std::string target = sheet.folder.Slash() + "floor.cld";
  const std::string temporary = target + ".tmp";
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      state.SkipWithError("write failed");
    ::close(fd);
    std::rename(temporary.c_str(), target.c_str());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SafeWriteFloor)->Args({100, 699})->Args({399, 699})->Args({399, 0})->Args({100, 0});

// The program's own safe write of the same bytes: the floor plus its unique temporary name and
// the kept permissions.
void BM_WriteFileAtomically(benchmark::State& state) {
  Filled sheet(state);
  const std::string bytes = sheet.AutosaveBytes();
  const std::string target = sheet.folder.Slash() + "atomic.cld";
  for (auto _ : state)
    if (!WriteFileAtomically(target, bytes)) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteFileAtomically)->Args({399, 699});

// Building the file in memory and its bytes, without touching the disk.
void BM_BuildSheetFile(benchmark::State& state) {
  Filled sheet(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(SheetFileBytes(sheet.calc.sheet, sheet.calc.memory,
                                            sheet.calc.constants, "1.4", "21.12.2026"));
}
BENCHMARK(BM_BuildSheetFile)->Args({399, 699});

void BM_LoadAutosave(benchmark::State& state) {
  Filled sheet(state);
  Autosave(sheet.calc);
  for (auto _ : state) {
    sheet.calc.constants.Clear();  // otherwise the load asks whether to add them
    LoadAutosave(sheet.calc);
    benchmark::DoNotOptimize(sheet.calc.sheet.recordCount);
  }
}
BENCHMARK(BM_LoadAutosave)
    ->Args({100, 699})
    ->Args({399, 699})
    ->Args({399, 175})
    ->Args({399, 0})
    ->Args({100, 0});

void BM_RecomputeChain(benchmark::State& state) {
  Filled sheet(state, 0);
  Calculator& calc = sheet.calc;
  const int records = calc.sheet.recordCount;
  bool toggle = false;
  for (auto _ : state) {
    // Alternate the first number so every round changes the whole chain.
    toggle = !toggle;
    RecomputeChain(calc, toggle ? "2" : "1", "+", true, 1, "1");
    benchmark::DoNotOptimize(calc.sheet.records[records].result);
  }
}
BENCHMARK(BM_RecomputeChain)->Arg(100)->Arg(399);

// "=" with the autosave it now writes.
void BM_EvaluateWithAutosave(benchmark::State& state) {
  Folder folder;
  bench::NullPorts ports;
  MessageTable messages;
  Calculator calc(ports.ports(), messages);
  calc.dataFolder = folder.Slash();
  for (auto _ : state) {
    bench::EvaluateEqualsOnce(calc);
    benchmark::DoNotOptimize(calc.entry.inputText);
  }
}
BENCHMARK(BM_EvaluateWithAutosave);

}  // namespace

BENCHMARK_MAIN();
