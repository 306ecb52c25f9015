// The autosave writes the whole sheet after every evaluation: 399 records of five keys and 699
// constants of three keys each in its own section, about 4,100 keys and 100 KB. Building and
// serializing it should stay well under a millisecond, and so should parsing it back; the save
// itself is compared with the bare cost of writing the same bytes and renaming them.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "files/AtomicFile.h"
#include "files/IniFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 399;
constexpr int kConstants = 699;

struct Write {
  std::string section, key, value;
};

// The writes of an autosave in their order, with realistic texts: number texts with decimal
// commas, Russian names and comments.
std::vector<Write> SheetWrites() {
  std::vector<Write> writes = {{"Parameters", "version", "1.4"},
                               {"Parameters", "Date", "20.12.2004"},
                               {"Parameters", "type", "SLD+M"},
                               {"Parameters", "type_const", "constsT1"}};
  const char* const actions[] = {"+", "-", "*", "/", "sqr", "x^2"};
  for (int n = 1; n <= kRecords; ++n) {
    const std::string i = std::to_string(n);
    writes.push_back({"Main", "h1." + i, std::to_string(n * 37) + ",333333333333"});
    writes.push_back({"Main", "dstv." + i, actions[n % 6]});
    writes.push_back({"Main", "h2." + i, std::to_string(n) + ",5"});
    writes.push_back({"Main", "itg." + i, std::to_string(n * 41) + ",8333333333333"});
    writes.push_back({"Main", "grd." + i, "1"});
  }
  writes.push_back({"Main", "maxhd", std::to_string(kRecords)});
  writes.push_back({"Main", "techd", std::to_string(kRecords)});
  writes.push_back({"Main", "maxnumber", std::to_string(kConstants)});
  for (int s = 1; s <= 5; ++s)
    writes.push_back({"MSlots", "slot#" + std::to_string(s), "Слот #" + std::to_string(s)});
  for (int k = 0; k < kConstants; ++k) {
    const std::string section = "Const_" + std::to_string(k);
    writes.push_back({section, "name", "конст" + std::to_string(k)});
    writes.push_back({section, "znach", "6,67430E-11"});
    writes.push_back({section, "koment", "Гравитационная постоянная"});
  }
  return writes;
}

void FillSheet(veltox::IniFile& ini, const std::vector<Write>& writes) {
  for (const auto& w : writes) ini.WriteString(w.section, w.key, w.value);
}

veltox::IniFile Sheet() {
  veltox::IniFile ini;
  FillSheet(ini, SheetWrites());
  return ini;
}

std::string TempPath(const char* name) {
  std::random_device random;
  return (fs::temp_directory_path() /
          (std::string("veltox-bench-") + std::to_string(random()) + "-" + name))
      .string();
}

void BM_Serialize(benchmark::State& state) {
  const veltox::IniFile ini = Sheet();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = ini.ToBytes();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);

// What an autosave does in memory: every key written into a fresh file, then serialized.
void BM_BuildAndSerialize(benchmark::State& state) {
  const std::vector<Write> writes = SheetWrites();
  state.counters["keys"] = static_cast<double>(writes.size());
  for (auto _ : state) {
    veltox::IniFile ini;
    FillSheet(ini, writes);
    std::string text = ini.ToBytes();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_BuildAndSerialize)->Unit(benchmark::kMicrosecond);

void BM_Parse(benchmark::State& state) {
  const std::string bytes = Sheet().ToBytes();
  for (auto _ : state) {
    veltox::IniFile ini = veltox::IniFile::FromBytes(bytes);
    benchmark::DoNotOptimize(ini);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);

// Reading every key back, as loading a sheet and its constants does after the parse.
void BM_ReadAllKeys(benchmark::State& state) {
  const veltox::IniFile ini = veltox::IniFile::FromBytes(Sheet().ToBytes());
  const std::vector<Write> writes = SheetWrites();
  for (auto _ : state) {
    long long found = 0;
    for (const auto& w : writes) found += ini.Read(w.section, w.key).has_value();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * writes.size()));
}
BENCHMARK(BM_ReadAllKeys)->Unit(benchmark::kMicrosecond);

void BM_SaveAtomically(benchmark::State& state) {
  const std::string bytes = Sheet().ToBytes();
  const std::string path = TempPath("save.cld");
  for (auto _ : state) benchmark::DoNotOptimize(veltox::WriteFileAtomically(path, bytes));
  std::error_code ignored;
  fs::remove(path, ignored);
}
BENCHMARK(BM_SaveAtomically)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes written to a temporary file with plain stdio and renamed.
void BM_WriteAndRenameFloor(benchmark::State& state) {
  const std::string bytes = Sheet().ToBytes();
  const std::string path = TempPath("floor.cld");
  const std::string temporary = path + ".tmp";
  for (auto _ : state) {
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    std::error_code error;
    fs::rename(temporary, path, error);
    benchmark::DoNotOptimize(error);
  }
  std::error_code ignored;
  fs::remove(path, ignored);
}
BENCHMARK(BM_WriteAndRenameFloor)->Unit(benchmark::kMicrosecond);

void BM_LoadFromDisk(benchmark::State& state) {
  const std::string path = TempPath("load.cld");
  veltox::WriteFileAtomically(path, Sheet().ToBytes());
  for (auto _ : state) {
    veltox::IniFile ini;
    benchmark::DoNotOptimize(veltox::IniFile::Load(path, ini));
    benchmark::DoNotOptimize(ini);
  }
  std::error_code ignored;
  fs::remove(path, ignored);
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
