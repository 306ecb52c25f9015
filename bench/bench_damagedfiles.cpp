// Files no program wrote, up to the size limit of a file: each must be read or refused in well
// under three seconds and a gigabyte. Every benchmark opens one such file as the user would
// (load, not quiet); peak_rss_mib is the peak of the whole process so far.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "NullPorts.h"
#include "core/Calculator.h"
#include "core/NumberText.h"
#include "files/IniFile.h"
#include "operations/SheetFiles.h"

namespace {

using namespace veltox;

constexpr std::size_t kLimit = IniFile::kMaxFileBytes;

std::string Repeat(const std::function<std::string(std::size_t)>& line, std::string head) {
  for (std::size_t k = 0; head.size() < kLimit - 64; ++k) head += line(k);
  head.resize(std::min(head.size(), kLimit - 64));
  return head;
}

const std::string kMain = "[Parameters]\r\nversion=1.4\r\n[Main]\r\nmaxhd=1\r\ntechd=1\r\n";

std::string HugeNumber() {
  return "[Main]\r\nh1.1=1" + std::string(kLimit - 128, '2') +
         "\r\ndstv.1=+\r\nh2.1=1\r\nmaxhd=1\r\ntechd=1\r\n";
}
std::string ManyKeys() {
  return Repeat([](std::size_t k) { return "k" + std::to_string(k) + "=\r\n"; }, kMain);
}
std::string ManySections() {
  return Repeat([](std::size_t k) { return "[s" + std::to_string(k) + "]\r\n"; }, kMain);
}
std::string OneKeyOverAndOver() {
  return Repeat([](std::size_t) { return std::string("H1.1=1\r\n"); }, kMain);
}
std::string CyrillicKeyOverAndOver() {
  return Repeat([](std::size_t) { return std::string("\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF=1\r\n"); },
                kMain);
}
std::string LineEnds() { return kMain + std::string(kLimit - 128, '\r'); }
std::string RandomBytes() {
  std::mt19937_64 random(64);
  std::string bytes(kLimit, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}
// The largest sound sheet: 399 records of the longest number texts, every slot and constant
// as long as a file may hold them.
std::string LongestSoundSheet() {
  const std::string longest = std::string(kMaxNumberTextLength - 1, '0') + "7";
  std::string bytes = "[Main]\r\n";
  for (int n = 1; n <= 399; ++n) {
    const std::string k = std::to_string(n);
    bytes += "h1." + k + "=" + longest + "\r\ndstv." + k + "=+\r\nh2." + k + "=" + longest +
             "\r\nitg." + k + "=" + longest + "\r\ngrd." + k + "=1\r\n";
  }
  bytes += "maxhd=399\r\ntechd=399\r\nmaxnumber=699\r\n[MSlots]\r\n";
  for (int i = 1; i <= 5; ++i) bytes += "slot#" + std::to_string(i) + "=" + longest + "\r\n";
  for (int k = 0; k < 699; ++k)
    bytes += "[Const_" + std::to_string(k) + "]\r\nname=" + std::string(4000, 'n') +
             std::to_string(k) + "\r\nznach=" + longest + "\r\nkoment=" + std::string(50000, 'k') +
             "\r\n";
  return bytes.substr(0, kLimit);
}

void OpenDamaged(benchmark::State& state, std::string (*make)()) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("veltox-bench-damaged-" + std::to_string(std::random_device()()) + ".cld");
  {
    const std::string bytes = make();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
  }
  bench::NullPorts ports;
  MessageTable messages;
  for (auto _ : state) {
    Calculator calc{ports.ports(), messages};
    benchmark::DoNotOptimize(OpenFile(calc, path.string(), FileMode::Load, FileKind::Sheet, false));
  }
  std::filesystem::remove(path);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

#define DAMAGED(make) \
  BENCHMARK_CAPTURE(OpenDamaged, make, make)->Unit(benchmark::kMillisecond)->Iterations(3)

DAMAGED(LineEnds);
DAMAGED(OneKeyOverAndOver);
DAMAGED(CyrillicKeyOverAndOver);
DAMAGED(ManyKeys);
DAMAGED(ManySections);
DAMAGED(HugeNumber);
DAMAGED(LongestSoundSheet);
DAMAGED(RandomBytes);

}  // namespace

BENCHMARK_MAIN();
