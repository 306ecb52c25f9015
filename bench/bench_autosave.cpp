// "=" with its autosave on sheets of 0, 100, 200 and 398 records, with no constants and with 699:
// the time the key waits, and the time until the file is on disk. Each is set against its floor,
// the same bytes written by a plain write and rename (the full time also against one that
// flushes to the disk before the rename, as the autosave does). Then the opening of a full
// sheet, and the clear of one with and without the archive of past sheets. Medians of many
// rounds; under callgrind, run with --rounds 1 for instruction counts.
//   bench_autosave [--rounds N] [--case RECORDS CONSTANTS | --opening]

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FilledSheet.h"
#include "NullPorts.h"
#include "core/Calculator.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "sheet/SaveFile.h"
#include "sheet/SheetFormat.h"

namespace {

using namespace veltox;
using bench::FillSheet;
using bench::Folder;
using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// One "=" appended after the filled records; the second number alternates, so the new record
// differs from the one before it.
void EqualsAfter(Calculator& calc, int records, int round) {
  calc.sheet.currentIndex = calc.sheet.recordCount = records;
  calc.entry.number1 = "12,5";
  calc.entry.pendingAction = "*";
  calc.entry.inputText = round % 2 ? "3,75" : "3,5";
  calc.entry.entryState = Typing;
  Evaluate(calc, EvalMode::Equals);
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The floor: bytes written in one call to a temporary file and renamed over target.
double PlainWrite(const std::string& target, const std::string& bytes, bool flush) {
  const std::string temporary = target + ".tmp";
  const auto t0 = Clock::now();
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    std::abort();
  if (flush) ::fsync(fd);
  ::close(fd);
  std::rename(temporary.c_str(), target.c_str());
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Row {
  double key;
  double keyCpu;
  double full;
  double floorPlain;
  double floorFlushed;
};

Row Measure(int records, int constants, int rounds) {
  Folder folder;
  bench::NullPorts ports;
  MessageTable messages;
  Calculator calc(ports.ports(), messages);
  calc.dataFolder = folder.Slash();
  calc.writes.timing = WriteTiming::Background;
  FillSheet(calc, records, constants);
  std::vector<double> key, keyCpu, full, plain, flushed;
  EqualsAfter(calc, records, 0);
  WaitForFileWrites(calc);
  for (int round = 1; round <= rounds; ++round) {
    const double c0 = CpuSeconds();
    const auto t0 = Clock::now();
    EqualsAfter(calc, records, round);
    const auto t1 = Clock::now();
    const double c1 = CpuSeconds();
    WaitForFileWrites(calc);
    const auto t2 = Clock::now();
    key.push_back(std::chrono::duration<double>(t1 - t0).count());
    keyCpu.push_back(c1 - c0);
    full.push_back(std::chrono::duration<double>(t2 - t0).count());
  }
  const std::string bytes = FileBytes(folder.Slash() + kAutosaveFile);
  // Apart, so the flushes do not slow the plain writes after them.
  for (int round = 0; round < rounds; ++round)
    plain.push_back(PlainWrite(folder.Slash() + "floor.cld", bytes, false));
  for (int round = 0; round < rounds; ++round)
    flushed.push_back(PlainWrite(folder.Slash() + "floor.cld", bytes, true));
  return {Median(key), Median(keyCpu), Median(full), Median(plain), Median(flushed)};
}

double MeasureOpening(int rounds) {
  Folder folder;
  bench::NullPorts ports;
  MessageTable messages;
  Calculator calc(ports.ports(), messages);
  calc.dataFolder = folder.Slash();
  calc.writes.timing = WriteTiming::Background;
  FillSheet(calc, 399, 699);
  EqualsAfter(calc, 398, 0);
  WaitForFileWrites(calc);
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    calc.constants.Clear();  // otherwise the load asks whether to add them
    const auto t0 = Clock::now();
    LoadAutosave(calc);  // the sheet it replaces goes to the archive's writer thread
    times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    WaitForFileWrites(calc);
  }
  if (calc.constants.Count() != 699 || calc.sheet.recordCount != 399) std::abort();
  return Median(times);
}

// The clear of a full sheet: the time the key waits with the past sheet handed to the writer
// thread, against the same clear with no data folder, where nothing is archived or saved.
struct ClearRow {
  double withArchive;
  double without;
  double archived;  // until the past sheet is in the folder
};
// The clear with the archive (even rounds) and without, one after another.

ClearRow MeasureClear(int rounds) {
  Folder folder;
  bench::NullPorts ports;
  MessageTable messages;
  Calculator calc(ports.ports(), messages);
  calc.writes.timing = WriteTiming::Background;
  std::vector<double> with, without, archived;
  for (int round = 0; round < 2 * rounds; ++round) {
    const bool archive = round % 2 == 0;
    calc.dataFolder = archive ? folder.Slash() : std::string();
    FillSheet(calc, 397, 699);
    // A sheet of its own each time, so the archive never finds it the same as its newest.
    calc.sheet.records[1].number2 = std::to_string(round + 2);
    // Its "=" before, as in use: the autosave has built the bytes the archive takes.
    EqualsAfter(calc, 397, round);
    WaitForFileWrites(calc);
    const auto t0 = Clock::now();
    ClearAll(calc);
    const auto t1 = Clock::now();
    WaitForFileWrites(calc);
    const auto t2 = Clock::now();
    if (calc.sheet.recordCount != 0) std::abort();
    (archive ? with : without).push_back(std::chrono::duration<double>(t1 - t0).count());
    if (archive) archived.push_back(std::chrono::duration<double>(t2 - t0).count());
  }
  return {Median(with), Median(without), Median(archived)};
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 400;
  int onlyRecords = -1, onlyConstants = -1;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--case") == 0 && i + 2 < argc) {
      onlyRecords = std::atoi(argv[i + 1]);
      onlyConstants = std::atoi(argv[i + 2]);
    }
  }
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--opening") == 0) {
      MeasureOpening(rounds);
      return 0;
    }
  if (onlyRecords >= 0) {  // one case alone, for callgrind
    Measure(onlyRecords, onlyConstants, rounds);
    return 0;
  }
  std::printf("%-8s %-9s %10s %10s %7s %10s %7s %7s   %s\n", "records", "constants", "key ms",
              "key cpu", "x plain", "full ms", "x plain", "x flush", "floors: plain, flushed ms");
  for (const int constants : {0, 699})
    for (const int records : {0, 100, 200, 398}) {
      const Row r = Measure(records, constants, rounds);
      std::printf("%-8d %-9d %10.4f %10.4f %7.2f %10.4f %7.2f %7.2f   %.4f, %.4f\n", records,
                  constants, r.key * 1e3, r.keyCpu * 1e3, r.key / r.floorPlain, r.full * 1e3,
                  r.full / r.floorPlain, r.full / r.floorFlushed, r.floorPlain * 1e3,
                  r.floorFlushed * 1e3);
    }
  const ClearRow clear = MeasureClear(std::max(1, rounds / 4));
  std::printf(
      "the clear of 398 records and 699 constants: key %.4f ms with the archive, %.4f ms "
      "without (x %.2f); %.4f ms until the past sheet is in the folder\n",
      clear.withArchive * 1e3, clear.without * 1e3, clear.withArchive / clear.without,
      clear.archived * 1e3);
  std::printf("opening a full sheet (399 records, 699 constants): %.4f ms\n",
              MeasureOpening(std::max(1, rounds / 4)) * 1e3);
  return 0;
}
