// The steps that empty or replace the sheet put it into the archive first, and change nothing
// else; a failed archive write never stops them and is told once.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Calculator.h"
#include "operations/ActionSheet.h"
#include "operations/ArchiveCommands.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetArchive.h"
#include "operations/SheetFiles.h"
#include "sheet/SaveFile.h"
#include "support/FakePorts.h"
#include "support/PressKeys.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

class SheetArchiveTest : public ::testing::Test {
 protected:
  SheetArchiveTest() { calc.dataFolder = folder.Slash(); }

  void Press(const std::string& keys) { test::PressKeys(calc, keys); }
  std::vector<std::string> LastLines() {
    std::vector<std::string> lines;
    for (const ArchiveSummary& s : ListArchivedSheets(calc)) lines.push_back(s.lastLine);
    return lines;
  }

  TempFolder folder;
  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
};

TEST_F(SheetArchiveTest, EveryStepThatEmptiesOrReplacesTheSheetArchivesItFirst) {
  Press("2 + 3 = * 2 =");
  ASSERT_EQ(OpenFile(calc, folder.File("two.cld"), FileMode::Save, FileKind::Sheet, true), true);
  struct Case {
    const char* name;
    std::function<void()> step;
  };
  const Case cases[] = {
      {"a digit after a result", [&] { Execute(calc, Command::Digit7); }},
      {"the clear", [&] { Execute(calc, Command::Clear); }},
      {"the delete of the last record", [&] { DeleteRecord(calc, 0); }},
      {"opening a sheet file",
       [&] { OpenFile(calc, folder.File("two.cld"), FileMode::Load, FileKind::Sheet, false); }},
      {"loading the autosave", [&] { LoadAutosave(calc); }},
  };
  int sheet = 0;
  for (const Case& c : cases) {
    // A sheet of its own each time, so none is the archive's newest already.
    ++sheet;
    Execute(calc, Command::Clear);
    Press(std::to_string(sheet) + " + 100 =");
    const std::string line = std::to_string(sheet) + " + 100 = " + std::to_string(sheet + 100);
    c.step();
    const std::vector<std::string> lines = LastLines();
    ASSERT_FALSE(lines.empty()) << c.name;
    EXPECT_EQ(lines.front(), line) << c.name;
  }
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

// An archived sheet opens back whole, and the sheet on screen goes into the archive first.
TEST_F(SheetArchiveTest, OpeningAnArchivedSheetKeepsTheOneOnScreen) {
  Press("2 + 3 = * 2 =");
  calc.memory.texts[0] = "7";
  Execute(calc, Command::Clear);
  Press("9 - 1 =");
  const std::vector<ArchiveSummary> before = ListArchivedSheets(calc);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_TRUE(OpenArchivedSheet(calc, before[0].path));
  EXPECT_EQ(std::count(calc.recentFiles.begin(), calc.recentFiles.end(), before[0].path), 0)
      << "a past sheet is no recent file";
  EXPECT_EQ(calc.sheet.recordCount, 2);
  EXPECT_EQ(calc.entry.expressionText, "5 * 2 = 10");
  EXPECT_EQ(calc.memory.texts[0], "7");
  EXPECT_EQ(LastLines(), (std::vector<std::string>{"9 - 1 = 8", "5 * 2 = 10"}));
}

TEST_F(SheetArchiveTest, NothingIsArchivedWithoutRecordsOrADataFolder) {
  Execute(calc, Command::Clear);
  Press("4 =");
  Execute(calc, Command::Clear);
  EXPECT_TRUE(ListArchivedSheets(calc).empty());
  calc.dataFolder.clear();
  Press("4 + 4 =");
  Execute(calc, Command::Clear);
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_TRUE(ListArchive(folder.File("Archive/"), 500).empty());
}

// The folder cannot be made: the clear still clears, and the note is given once until an
// archive write works again.
TEST_F(SheetArchiveTest, AFailedWriteIsToldOnceAndStopsNothing) {
  TempFolder::Write(folder.File("Archive"), "in the way");
  Press("2 + 3 =");
  Execute(calc, Command::Clear);
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_EQ(calc.commands.statusNote, messages[Msg::ArchiveNotWritten]);
  EXPECT_EQ(calc.commands.statusNoteRevision, 1u);
  Press("2 + 4 =");
  Execute(calc, Command::Clear);
  EXPECT_EQ(calc.commands.statusNoteRevision, 1u);

  std::filesystem::remove(TempFolder::Fs(folder.File("Archive")));
  Press("2 + 5 =");
  Execute(calc, Command::Clear);
  EXPECT_EQ(LastLines(), std::vector<std::string>{"2 + 5 = 7"});
  std::filesystem::remove_all(TempFolder::Fs(folder.File("Archive")));
  TempFolder::Write(folder.File("Archive"), "in the way again");
  Press("2 + 6 =");
  Execute(calc, Command::Clear);
  EXPECT_EQ(calc.commands.statusNoteRevision, 2u);
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

// In the program the writer thread does the archiving: the clear returns before the file is
// there, the list waits for it, and a failure is noted when its outcome comes back.
TEST_F(SheetArchiveTest, TheWriterThreadArchivesAndTellsAFailureWhenItIsBack) {
  calc.writes.timing = WriteTiming::Background;
  Press("2 + 3 = * 4 =");
  Execute(calc, Command::Clear);
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_EQ(LastLines(), std::vector<std::string>{"5 * 4 = 20"});

  TempFolder::Write(folder.File("Archive2"), "");
  std::filesystem::rename(TempFolder::Fs(folder.File("Archive")),
                          TempFolder::Fs(folder.File("Archive.old")));
  std::filesystem::rename(TempFolder::Fs(folder.File("Archive2")),
                          TempFolder::Fs(folder.File("Archive")));
  Press("7 + 1 =");
  Execute(calc, Command::Clear);
  WaitForFileWrites(calc);
  EXPECT_EQ(calc.commands.statusNote, messages[Msg::ArchiveNotWritten]);
  EXPECT_EQ(calc.commands.statusNoteRevision, 1u);
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(SheetArchiveTest, DeletingAsksFirst) {
  Press("2 + 3 =");
  Execute(calc, Command::Clear);
  const std::vector<ArchiveSummary> sheets = ListArchivedSheets(calc);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_FALSE(DeleteArchivedSheet(calc, sheets[0]));
  ASSERT_EQ(fakes.dialogs.asks.size(), 1u);
  EXPECT_EQ(fakes.dialogs.asks[0].text,
            "Удалить из архива лист 01.01.2000 12:00 — 1 выр.: 2 + 3 = 5?");
  EXPECT_EQ(ListArchivedSheets(calc).size(), 1u);
  fakes.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(DeleteArchivedSheet(calc, sheets[0]));
  EXPECT_TRUE(ListArchivedSheets(calc).empty());
}

}  // namespace
}  // namespace veltox
