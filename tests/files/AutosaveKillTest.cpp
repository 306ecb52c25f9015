// The autosave and the settings file survive the program being killed at any moment: a child
// process rewrites one again and again and is killed at random points; the file must always
// load whole, and the next start's clean-up leaves nothing else behind.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "core/Calculator.h"
#include "files/AtomicFile.h"
#include "files/IniFile.h"
#include "files/SettingsIniFile.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

// Records are numbered from 1 to 399 and constants from 0 to 698, here and in the section names
// that ExpectWhole looks up.
constexpr int kRecords = 399;
constexpr int kConstants = 699;

// Gives each record k the sum k + 1, so record 5 holds 5 + 1 = 6. ExpectWhole recomputes the same
// results, so the two must change together.
void FillSheet(Calculator& calc) {
  for (int k = 1; k <= kRecords; ++k) {
    ExpressionRecord& r = calc.sheet.records[k];
    r.number1 = std::to_string(k);
    r.action = "+";
    r.number2 = "1";
    r.result = std::to_string(k + 1);
    r.flag = 1;
  }
  calc.sheet.recordCount = calc.sheet.currentIndex = kRecords;
  for (int i = 0; i < kConstants; ++i)
    calc.constants.PutAt(i, "c" + std::to_string(i), std::to_string(i), "комментарий");
}

// Whole: every record and constant present, the memory section at its place.
void ExpectWhole(const IniFile& file) {
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(file.ReadInteger("Main", "maxhd", -1), kRecords);
  ASSERT_EQ(file.ReadInteger("Main", "techd", -1), kRecords);
  ASSERT_EQ(file.ReadInteger("Main", "maxnumber", -1), kConstants);
  for (int k = 1; k <= kRecords; ++k)
    ASSERT_EQ(file.ReadString("Main", "itg." + std::to_string(k), ""), std::to_string(k + 1));
  ASSERT_TRUE(file.Read("MSlots", "slot#5").has_value());
  ASSERT_EQ(file.ReadString("Const_" + std::to_string(kConstants - 1), "koment", ""),
            "комментарий");
}

TEST(AutosaveKillTest, AKilledWriterAlwaysLeavesAWholeAutosave) {
  test::TempFolder folder;
  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
  calc.dataFolder = folder.Slash();
  FillSheet(calc);
  {
    // The first autosave from another calculator: a fork copies no running writer thread, so
    // the one that forks must not have started its own.
    test::FakePorts firstFakes;
    Calculator first{firstFakes.ports(), messages};
    first.dataFolder = folder.Slash();
    FillSheet(first);
    Autosave(first);
  }
  const std::string path = folder.File(kAutosaveFile);

  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> delay(0, 4000);  // microseconds
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 0;; ++n) {
        calc.memory.texts[0] = std::to_string(n);  // every write differs
        Autosave(calc);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    IniFile file;
    ASSERT_EQ(IniFile::Load(path, file), IniFile::LoadStatus::Ok);
    ExpectWhole(file);
  }

  // What the killed writers left is removed at the next start, and nothing else.
  std::vector<std::string> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Slash()))
    if (entry.path().filename().string().find(".tmp") != std::string::npos)
      leftovers.push_back(entry.path().string());
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.Slash()), static_cast<int>(leftovers.size()));
  for (const std::string& leftover : leftovers) EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::exists(folder.File(kMemoryFile)));

  // And the calculator takes it back.
  test::FakePorts otherFakes;
  Calculator other{otherFakes.ports(), messages};
  other.dataFolder = folder.Slash();
  LoadAutosave(other);
  EXPECT_EQ(other.sheet.recordCount, kRecords);
  EXPECT_EQ(other.constants.Count(), kConstants);
  EXPECT_TRUE(otherFakes.dialogs.errors.empty());
}

TEST(AutosaveKillTest, AKilledWriterAlwaysLeavesWholeSettings) {
  test::TempFolder folder;
  const std::string path = folder.File("settings.ini");
  // All 40 values carry the same n, so a file mixed from two writes would show up as values that
  // differ.
  const auto settings = [](int n) {
    SettingsIniFile file;
    for (int k = 0; k < 40; ++k)
      file.Write("Settings/Other/v" + std::to_string(k), "\"Схема, " + std::to_string(n) + "\"");
    return file;
  };
  // Version 0 is the file the first round finds if its child dies early; the children count from
  // 1.
  ASSERT_TRUE(settings(0).Save(path));

  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delay(0, 4000);  // microseconds
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
      for (int n = 1;; ++n) (void)settings(n).Save(path);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    SettingsIniFile file;
    ASSERT_EQ(SettingsIniFile::Load(path, file), SettingsIniFile::LoadStatus::Ok);
    // Which version survived depends on timing, so the first value serves as the reference for the
    // other 39.
    const std::optional<std::string> first = file.Read("Settings/Other/v0");
    ASSERT_TRUE(first.has_value());
    for (int k = 1; k < 40; ++k)
      ASSERT_EQ(file.Read("Settings/Other/v" + std::to_string(k)), first);
  }

  RemoveStaleLeftoversOf(path);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Slash()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"settings.ini"});
}

}  // namespace
}  // namespace veltox
#else
// Keeps the test's name in the Windows run, shown as skipped rather than absent.
TEST(AutosaveKillTest, AKilledWriterAlwaysLeavesAWholeAutosave) {
  GTEST_SKIP() << "the writer is killed in a forked child, and Windows has no fork";
}
#endif
