// The archive folder: names that sort by time, the newest sheet kept once, the bounds by
// count and size, and a listing that skips whatever is no archived sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sheet/Archive.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

// A sheet file of one record n1 + n2, as the sheet writer lays it out; date goes into
// "Parameters".
std::string SheetBytes(const std::string& n1, const std::string& n2, const std::string& result,
                       const std::string& date = "21.12.2026") {
  return "[Parameters]\r\nversion=1.4\r\nDate=" + date +
         "\r\ntype=SLD+M\r\ntype_const=constsT1\r\n[Main]\r\nh1.1=" + n1 +
         "\r\ndstv.1=+\r\nh2.1=" + n2 + "\r\nitg.1=" + result +
         "\r\ngrd.1=1\r\nmaxhd=1\r\ntechd=1\r\nmaxnumber=0\r\n[MSlots]\r\n";
}

LocalTime At(int hour, int minute, int second) { return {2026, 12, 21, hour, minute, second}; }

std::vector<std::string> Names(const std::vector<ArchivedFile>& files) {
  std::vector<std::string> names;
  for (const ArchivedFile& f : files)
    names.push_back(std::filesystem::path(f.path).filename().string());
  return names;
}

class ArchiveTest : public ::testing::Test {
 protected:
  std::string Folder() const { return root.File("Archive/"); }
  std::vector<std::string> Listed() const { return Names(ListArchive(Folder(), 1000)); }

  TempFolder root;
};

TEST(ArchiveNames, ReadBackOnlyWhatTheArchiveWrites) {
  struct Case {
    ArchiveStamp stamp;
    const char* name;
  };
  const Case written[] = {
      {{At(15, 42, 7), 1}, "2026-12-21_15-42-07.cld"},
      {{At(15, 42, 7), 2}, "2026-12-21_15-42-07_2.cld"},
      {{At(0, 0, 0), 12}, "2026-12-21_00-00-00_12.cld"},
      {{{987, 1, 2, 3, 4, 5}, 1}, "0987-01-02_03-04-05.cld"},
  };
  for (const Case& c : written) {
    EXPECT_EQ(ArchiveFileName(c.stamp), c.name);
    const auto back = ParseArchiveFileName(c.name);
    ASSERT_TRUE(back) << c.name;
    EXPECT_EQ(ArchiveFileName(*back), c.name);
  }
  for (const char* foreign :
       {"AutoSave.cld", "2026-12-21_15-42-07.cld.tmp123_1_1", "2026-12-21_15-42-07.txt",
        "2026-12-21 15-42-07.cld", "2026-13-21_15-42-07.cld", "2026-12-21_24-00-00.cld",
        "2026-12-21_15-42-07_1.cld", "2026-12-21_15-42-07_02.cld", "2026-12-21_15-42-07_.cld",
        "2026-12-21_15-42-07_x.cld", "2026-12-2a_15-42-07.cld", ".cld", ""})
    EXPECT_FALSE(ParseArchiveFileName(foreign)) << foreign;
}

// Newest first by time, then by the number within a second: _10 after _9, not after _1.
TEST_F(ArchiveTest, ListsNewestFirstAndOnlyArchivedFiles) {
  std::filesystem::create_directories(TempFolder::Fs(Folder()));
  for (const char* name :
       {"2026-12-21_15-42-07.cld", "2026-12-21_15-42-07_9.cld", "2026-12-21_15-42-07_10.cld",
        "2026-12-20_23-59-59.cld", "2027-01-01_00-00-00.cld", "notes.txt",
        "2026-12-21_15-42-07.cld.tmp99999999_1_1"})
    TempFolder::Write(Folder() + name, SheetBytes("1", "2", "3"));
  std::filesystem::create_directories(TempFolder::Fs(Folder() + "2028-01-01_00-00-00.cld"));
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{"2027-01-01_00-00-00.cld", "2026-12-21_15-42-07_10.cld",
                                      "2026-12-21_15-42-07_9.cld", "2026-12-21_15-42-07.cld",
                                      "2026-12-20_23-59-59.cld"}));
  EXPECT_EQ(Names(ListArchive(Folder(), 2)),
            (std::vector<std::string>{"2027-01-01_00-00-00.cld", "2026-12-21_15-42-07_10.cld"}));
  EXPECT_TRUE(ListArchive(root.File("missing/"), 500).empty());
}

// Within one second, and after the clock went back, each new sheet still sorts newest.
TEST_F(ArchiveTest, NamesStayUniqueAndInOrderOfWriting) {
  EXPECT_EQ(ArchiveSheetFile(Folder(), SheetBytes("1", "1", "2"), At(15, 42, 7)),
            Archived::Written);
  EXPECT_EQ(ArchiveSheetFile(Folder(), SheetBytes("2", "2", "4"), At(15, 42, 7)),
            Archived::Written);
  EXPECT_EQ(ArchiveSheetFile(Folder(), SheetBytes("3", "3", "6"), At(15, 42, 7)),
            Archived::Written);
  EXPECT_EQ(ArchiveSheetFile(Folder(), SheetBytes("4", "4", "8"), At(14, 0, 0)), Archived::Written);
  EXPECT_EQ(ArchiveSheetFile(Folder(), SheetBytes("5", "5", "10"), At(16, 0, 0)),
            Archived::Written);
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{"2026-12-21_16-00-00.cld", "2026-12-21_15-42-07_4.cld",
                                      "2026-12-21_15-42-07_3.cld", "2026-12-21_15-42-07_2.cld",
                                      "2026-12-21_15-42-07.cld"}));
  EXPECT_EQ(TempFolder::Read(Folder() + "2026-12-21_15-42-07_4.cld"), SheetBytes("4", "4", "8"));
}

// The same sheet twice in a row is kept once, whatever day it was written on; the same sheet
// after another one is kept again.
TEST_F(ArchiveTest, TheNewestSheetIsKeptOnce) {
  ASSERT_EQ(ArchiveSheetFile(Folder(), SheetBytes("1", "2", "3"), At(10, 0, 0)), Archived::Written);
  EXPECT_EQ(ArchiveSheetFile(Folder(), SheetBytes("1", "2", "3", "22.12.2026"), At(10, 0, 5)),
            Archived::Unchanged);
  EXPECT_EQ(ArchiveSheetFile(Folder(), SheetBytes("1", "2", "4"), At(10, 0, 6)), Archived::Written);
  EXPECT_EQ(ArchiveSheetFile(Folder(), SheetBytes("1", "2", "3"), At(10, 0, 7)), Archived::Written);
  EXPECT_EQ(Listed().size(), 3u);
}

// 501 sheets keep the newest 500.
TEST_F(ArchiveTest, KeepsTheNewest500Sheets) {
  for (int i = 0; i < 501; ++i)
    ASSERT_EQ(ArchiveSheetFile(Folder(), SheetBytes(std::to_string(i), "0", std::to_string(i)),
                               At(i / 3600, i / 60 % 60, i % 60)),
              Archived::Written);
  const std::vector<std::string> names = Listed();
  ASSERT_EQ(names.size(), 500u);
  EXPECT_EQ(names.front(), "2026-12-21_00-08-20.cld");  // sheet 500
  EXPECT_EQ(names.back(), "2026-12-21_00-00-01.cld");   // sheet 1: sheet 0 went
}

// The size bound removes the oldest until the rest fits; the sheet just written stays even
// when it alone is over it.
TEST_F(ArchiveTest, KeepsWithinTheSizeBound) {
  const std::string big(1000, 'x');
  const ArchiveLimits limits{500, 2500};
  for (int i = 0; i < 4; ++i)
    ArchiveSheetFile(Folder(), SheetBytes(big, std::to_string(i), "1"), At(10, 0, i), limits);
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{"2026-12-21_10-00-03.cld", "2026-12-21_10-00-02.cld"}));
  ArchiveSheetFile(Folder(), SheetBytes(big + big + big, "4", "1"), At(10, 0, 4), limits);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"2026-12-21_10-00-04.cld"}));
}

// A folder that cannot be made or written: nothing is written and the files there stay.
TEST_F(ArchiveTest, AnUnwritableFolderFailsAndKeepsWhatItHeld) {
  TempFolder::Write(root.File("Archive"), "a file where the folder would be");
  EXPECT_EQ(ArchiveSheetFile(Folder(), SheetBytes("1", "2", "3"), At(10, 0, 0)), Archived::Failed);
  EXPECT_EQ(TempFolder::Read(root.File("Archive")), "a file where the folder would be");
}

TEST_F(ArchiveTest, TheListShowsWholeSheetsOnly) {
  std::filesystem::create_directories(TempFolder::Fs(Folder()));
  const std::string whole = SheetBytes("47,7", "5,7", "42");
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"2026-12-21_15-42-07.cld", whole},
      {"2026-12-21_15-43-00.cld", whole.substr(0, whole.find("maxhd"))},  // cut off
      {"2026-12-21_15-44-00.cld", "[Main]\r\nmaxhd=400\r\ntechd=1\r\n"},  // more than a sheet
      {"2026-12-21_15-45-00.cld", "[Main]\r\nmaxhd=0\r\ntechd=0\r\n"},    // no record
      {"2026-12-21_15-46-00.cld", std::string("\0\xff\xfe\x01 bytes", 9)},
      {"2026-12-21_15-47-00.cld", "[Main]\r\nmaxhd=1\r\ntechd=1\r\nh1.1=" + std::string(9000, '1') +
                                      "\r\n"},  // no number text
  };
  for (const auto& f : files) TempFolder::Write(Folder() + f.name, f.bytes);
  const std::vector<ArchiveSummary> sheets = ReadArchive(Folder());
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(SummaryLine(sheets[0]), "21.12.2026 15:42 — 1 выр.: 47,7 + 5,7 = 42");
  // Only the newest files are read.
  EXPECT_TRUE(ReadArchive(Folder(), 5).empty());
}

TEST(ArchiveFilter, KeepsSheetsWhereAnyExpressionHoldsTheText) {
  ArchiveSummary sheet;
  sheet.lines = {"47,7 - 5,7 = 42", "42 sin 0 = -0,916521547915634"};
  for (const char* kept : {"", "47,7", "- 5", "SIN", "= -0,9", "42"})
    EXPECT_TRUE(SummaryMatches(sheet, kept)) << kept;
  for (const char* dropped : {"47,8", "cos", "42 - ", "Лист"})
    EXPECT_FALSE(SummaryMatches(sheet, dropped)) << dropped;
}

}  // namespace
}  // namespace veltox
