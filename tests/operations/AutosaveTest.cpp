// The autosave as the steps write it: its bytes built from those of the last one, and its writes
// off the key path.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Calculator.h"
#include "operations/ActionSheet.h"
#include "operations/Commands.h"
#include "operations/ConstantCommands.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "sheet/Memory.h"
#include "sheet/SaveFile.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/PressKeys.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

class AutosaveTest : public ::testing::Test {
 protected:
  AutosaveTest() { calc.dataFolder = folder.Slash(); }

  void Press(const std::string& keys) { test::PressKeys(calc, keys); }
  std::string FullBuild() const {
    return SheetFileBytes(calc.sheet, calc.memory, calc.constants, messages[Msg::Version],
                          "21.12.2026");
  }
  std::string CachedBuild() {
    return SheetFileBytes(calc.sheet, calc.memory, calc.constants, messages[Msg::Version],
                          "21.12.2026", calc.writes.autosave);
  }
  std::string OnDisk(const char* name) const { return TempFolder::Read(folder.File(name)); }

  TempFolder folder;
  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
};

// A linked chain of n sums with Russian and escaped texts among them.
void PressChain(Calculator& calc, int n) {
  test::PressKeys(calc, "1");
  for (int k = 0; k < n; ++k) test::PressKeys(calc, "+ " + std::to_string(k % 7 + 1) + " =");
}

TEST_F(AutosaveTest, BytesBuiltFromTheLastAutosaveEqualAWholeBuild) {
  struct Case {
    const char* what;
    std::function<void(Calculator&)> steps;
  };
  const auto edit = [](int start, const char* number2) {
    return [=](Calculator& c) {
      const ExpressionRecord r = c.sheet.records[start];
      RecomputeChain(c, r.number1, r.action, true, start, number2);
    };
  };
  const auto addConstant = [](const char* name, const char* comment) {
    return [=](Calculator& c) { SaveConstant(c, name, "2,5", comment); };
  };
  const std::vector<Case> cases = {
      {"a chain grows", [](Calculator& c) { PressChain(c, 30); }},
      {"an edit of the first record recomputes them all", edit(1, "9")},
      {"an edit in the middle", edit(15, "4")},
      {"an edit of the last record", edit(30, "6")},
      {"the first record deleted", [](Calculator& c) { DeleteRecord(c, 0); }},
      {"a record in the middle deleted", [](Calculator& c) { DeleteRecord(c, 10); }},
      {"the last record deleted", [](Calculator& c) { DeleteRecord(c, c.sheet.recordCount - 1); }},
      {"undone twice, then a new record over the redo",
       [](Calculator& c) { test::PressKeys(c, "U U 5 + 5 ="); }},
      {"undone, redone", [](Calculator& c) { test::PressKeys(c, "U U R"); }},
      {"a constant added with a Russian comment", addConstant("g", "ускорение, м/с²")},
      {"a constant with a name the code page cannot hold", addConstant("π２", "中文")},
      {"constants swapped", [](Calculator& c) { c.constants.Swap(0, 1); }},
      {"a constant deleted", [](Calculator& c) { c.constants.DeleteAt(0); }},
      {"the memory changed", [](Calculator& c) { c.memory.texts[2] = "42"; }},
      {"a record changed in place and set back",
       [](Calculator& c) {
         c.sheet.records[3].result = "Ошибка";
         Autosave(c);
         c.sheet.records[3].result = "7";
       }},
      {"only a record's angle flag changed", [](Calculator& c) { c.sheet.records[2].flag ^= 1; }},
      {"cleared", [](Calculator& c) { ClearAll(c); }},
      {"a new chain after the clear", [](Calculator& c) { PressChain(c, 5); }},
      {"the autosave of a longer sheet loaded",
       [](Calculator& c) {
         TempFolder other;
         test::FakePorts otherFakes;
         Calculator longer{otherFakes.ports(), c.messages()};
         longer.dataFolder = other.Slash();
         PressChain(longer, 40);
         const std::string own = c.dataFolder;
         c.dataFolder = other.Slash();
         c.constants.Clear();
         LoadAutosave(c);
         c.dataFolder = own;
       }},
      {"the store cleared and one constant put",
       [](Calculator& c) {
         c.constants.Clear();
         c.constants.PutAt(0, "e", "2,71", "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.steps(calc);
    EXPECT_EQ(CachedBuild(), FullBuild());
    // And once more with everything in the cache.
    EXPECT_EQ(CachedBuild(), FullBuild());
    Autosave(calc);
    EXPECT_EQ(OnDisk(kAutosaveFile), FullBuild());
  }
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{});
}

// A file just opened has the autosave's cache filled off the key path from copies; whatever
// changes before the next autosave, that autosave is still the sheet as it stands.
TEST_F(AutosaveTest, TheFirstAutosaveAfterOpeningAFileIsTheSheet) {
  TempFolder other;
  test::FakePorts otherFakes;
  Calculator source{otherFakes.ports(), messages};
  source.dataFolder = other.Slash();
  for (int i = 0; i < 30; ++i) source.constants.PutAt(i, "к" + std::to_string(i), "1,5", "к");
  PressChain(source, 60);
  const std::string sheetFile = other.File(kAutosaveFile);
  const std::string constantsFile = other.File("more.const");
  OpenFile(source, constantsFile, FileMode::Save, FileKind::Constants, true);

  struct Case {
    const char* what;
    std::function<void(Calculator&)> beforeTheAutosave;
  };
  const std::vector<Case> cases = {
      {"an evaluation appends a record", [](Calculator& c) { test::PressKeys(c, "+ 1 ="); }},
      {"a record in the middle edited",
       [](Calculator& c) {
         const ExpressionRecord r = c.sheet.records[20];
         RecomputeChain(c, r.number1, r.action, true, 20, "7");
       }},
      {"the first record deleted", [](Calculator& c) { DeleteRecord(c, 0); }},
      {"a constant added", [](Calculator& c) { SaveConstant(c, "g", "9,8", "ускорение"); }},
      {"a constants file read over the store",
       [&](Calculator& c) {
         OpenFile(c, constantsFile, FileMode::Load, FileKind::Constants, true);
       }},
      {"the sheet opened again", [&](Calculator& c) { OpenCommandLineFile(c, sheetFile); }},
      {"cleared", [](Calculator& c) { ClearAll(c); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calc.constants.Clear();
    OpenCommandLineFile(calc, sheetFile);
    ASSERT_EQ(calc.sheet.recordCount, 60);
    c.beforeTheAutosave(calc);
    Autosave(calc);
    EXPECT_EQ(OnDisk(kAutosaveFile), FullBuild());
  }
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{});
}

// Many "=" in quick succession, the writes in the background: once the writer is idle the
// autosave on disk is the sheet as it stands, and the memory file the memory.
TEST_F(AutosaveTest, AfterABurstTheAutosaveIsTheSheet) {
  calc.writes.timing = WriteTiming::Background;
  for (int i = 0; i < 20; ++i) calc.constants.PutAt(i, "c" + std::to_string(i), "1", "к");
  PressChain(calc, 150);
  calc.memory.texts[0] = "5";
  Press("+ 2 =");
  WaitForFileWrites(calc);
  EXPECT_EQ(OnDisk(kAutosaveFile), FullBuild());
  EXPECT_EQ(OnDisk(kMemoryFile), MemoryFileBytes(calc.memory, messages[Msg::Version]));
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{});
  EXPECT_EQ(calc.recentFiles[0], folder.File(kAutosaveFile)) << "listed once written";
}

// Loading the autosave waits for the writes still queued: it reads the sheet of the last "=".
TEST_F(AutosaveTest, LoadingTheAutosaveReadsTheLastWrite) {
  calc.writes.timing = WriteTiming::Background;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    PressChain(calc, 20 + round);
    const int records = calc.sheet.recordCount;
    const std::string last = calc.sheet.records[records].result;
    ClearAll(calc);
    LoadAutosave(calc);
    ASSERT_EQ(calc.sheet.recordCount, records);
    EXPECT_EQ(calc.sheet.records[records].result, last);
    ClearAll(calc);
  }
}

// In the background a failed write is told at the next autosave or wait, once, with the same
// "#041" as on the spot; waited for, it is told at once.
TEST_F(AutosaveTest, AFailedWriteIsReportedAsBefore) {
  std::filesystem::create_directory(TempFolder::Fs(folder.File(kAutosaveFile)));
  const std::vector<std::string> once = {"#041"};
  for (const WriteTiming timing : {WriteTiming::Waited, WriteTiming::Background}) {
    SCOPED_TRACE(timing == WriteTiming::Waited ? "waited" : "background");
    fakes.dialogs.errors.clear();
    calc.writes.timing = timing;
    Press("2 + 3 =");
    if (timing == WriteTiming::Background) {
      EXPECT_TRUE(fakes.dialogs.errors.empty()) << "the key does not wait for the disk";
      calc.writes.writer.WaitIdle();
      EXPECT_TRUE(fakes.dialogs.errors.empty()) << "told on the main thread only";
      Press("* 2 =");  // the first write's failure, told by the next
      EXPECT_EQ(fakes.dialogs.ErrorCodes(), once);
      fakes.dialogs.errors.clear();
      WaitForFileWrites(calc);  // the second's
    }
    EXPECT_EQ(fakes.dialogs.ErrorCodes(), once);
    ASSERT_FALSE(fakes.dialogs.errors.empty());
    EXPECT_NE(fakes.dialogs.errors[0].message.find(folder.File(kAutosaveFile)), std::string::npos);
    WaitForFileWrites(calc);
    EXPECT_EQ(fakes.dialogs.ErrorCodes(), once) << "each failure is told once";
    ClearAll(calc);
  }
  // The memory file could be written all along, and is not written again while unchanged.
  EXPECT_EQ(OnDisk(kMemoryFile), MemoryFileBytes(calc.memory, messages[Msg::Version]));
}

// A memory file that could not be written is tried again at the next autosave.
TEST_F(AutosaveTest, AFailedMemoryFileIsWrittenAgainNextTime) {
  calc.writes.timing = WriteTiming::Background;
  const auto memoryFile = TempFolder::Fs(folder.File(kMemoryFile));
  std::filesystem::create_directory(memoryFile);
  Press("2 + 3 =");
  WaitForFileWrites(calc);
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#041"});
  std::filesystem::remove(memoryFile);
  Press("* 2 =");
  WaitForFileWrites(calc);
  EXPECT_EQ(OnDisk(kMemoryFile), MemoryFileBytes(calc.memory, messages[Msg::Version]));
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#041"});
}

}  // namespace
}  // namespace veltox
