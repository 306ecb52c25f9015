// The file dispatcher: sheet files, the autosave, the memory file, the recent list and the
// text export, against real files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "core/Calculator.h"
#include "core/NumberText.h"
#include "files/CodePage1251.h"
#include "operations/ConstantCommands.h"
#include "operations/EngineeringWindowLogic.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/PressKeys.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

// The fixture ties one calculator to a temporary folder and a set of fakes. Tests drive it with
// key presses or direct file calls, then compare three things: the bytes on disk, the calculator's
// state, and what the fake dialogs recorded. GoogleTest builds a new fixture object for each test,
// so files, recent names and queued answers do not carry over between tests.
class SheetFilesTest : public ::testing::Test {
 protected:
  // File names are appended directly to dataFolder, so it has to end in a separator. With this
  // setting the autosave and the memory file land in the temporary folder, where tests find them
  // through folder.File().
  SheetFilesTest() { calc.dataFolder = folder.Slash(); }

  void Press(const std::string& keys) { test::PressKeys(calc, keys); }

  // The example sheet: 2 + 3 = 5, 5 * 2 = 10, slot 1 holding 7.
  void MakeExampleSheet() {
    // The second "*" continues from the shown result, so 5 becomes the first number of record 2.
    // An evaluation also autosaves, so the autosave file already exists afterwards. Slot 1 is set
    // after the last "=", which means that autosave was written without the 7.
    Press("2 + 3 = * 2 =");
    calc.memory.texts[0] = "7";
  }
  std::vector<std::string> Codes() const { return fakes.dialogs.ErrorCodes(); }

  // Declaration order matters here: calc is built from fakes and messages, so they must stand
  // above it. Destruction runs in reverse, so the calculator goes before the ports it refers to
  // and before its folder.
  TempFolder folder;
  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
};

// "Слот #" in Windows-1251.
#define SLOT "\xD1\xEB\xEE\xF2 #"

TEST_F(SheetFilesTest, ExampleSheetIsWrittenByteForByte) {
  MakeExampleSheet();
  const std::string path = folder.File("example.cld");
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, false));
  // The layout is pinned because other tests depend on it: five lines for a record, and maxhd and
  // techd only after the last record. Slots 2 to 5 were not set, so their default texts are
  // written, in Windows-1251 rather than the UTF-8 used in memory.
  EXPECT_EQ(
      TempFolder::Read(path),
      "[Parameters]\r\nversion=1.4\r\nDate=21.12.2026\r\ntype=SLD+M\r\ntype_const=constsT1\r\n"
      "[Main]\r\nh1.1=2\r\ndstv.1=+\r\nh2.1=3\r\nitg.1=5\r\ngrd.1=1\r\n"
      "h1.2=5\r\ndstv.2=*\r\nh2.2=2\r\nitg.2=10\r\ngrd.2=1\r\n"
      "maxhd=2\r\ntechd=2\r\nmaxnumber=0\r\n"
      "[MSlots]\r\nslot#1=7\r\nslot#2=" SLOT "2\r\nslot#3=" SLOT "3\r\nslot#4=" SLOT
      "4\r\nslot#5=" SLOT "5\r\n");
  // The path is new, so even a save that would ask before replacing a file has nothing to ask.
  EXPECT_TRUE(fakes.dialogs.asks.empty());
}

TEST_F(SheetFilesTest, ExampleSheetLoadsBack) {
  MakeExampleSheet();
  const std::string path = folder.File("example.cld");
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, false));

  // A second calculator does the loading, so no value checked below can be left over from the one
  // that wrote the file.
  test::FakePorts otherFakes;
  Calculator other{otherFakes.ports(), messages};
  other.dataFolder = folder.Slash();
  ASSERT_TRUE(OpenFile(other, path, FileMode::Load, FileKind::Sheet, false));
  // Records are numbered from 1, so the last of two records is records[2], and a current index of
  // 2 means the entry shows that one.
  EXPECT_EQ(other.sheet.recordCount, 2);
  EXPECT_EQ(other.sheet.currentIndex, 2);
  EXPECT_EQ(other.sheet.records[1].number1, "2");
  EXPECT_EQ(other.sheet.records[1].action, "+");
  EXPECT_EQ(other.sheet.records[1].result, "5");
  EXPECT_EQ(other.sheet.records[2].result, "10");
  EXPECT_EQ(other.entry.expressionText, "5 * 2 = 10");
  EXPECT_EQ(other.entry.inputText, "10");
  EXPECT_EQ(other.memory.texts[0], "7");
  EXPECT_EQ(other.memory.texts[1], "Слот #2");
  EXPECT_TRUE(other.commands.saveEnabled);
  // The current record is the last of the two: there is a step to go back to and none to go
  // forward to.
  EXPECT_TRUE(other.commands.undoEnabled);
  EXPECT_FALSE(other.commands.redoEnabled);
  EXPECT_EQ(other.commands.statusCount, "Всего выр.: 2");
  EXPECT_TRUE(otherFakes.dialogs.errors.empty());
}

TEST_F(SheetFilesTest, RadiansTravelThroughTheFile) {
  calc.angleFlag = 0;
  Press("16 sqr");
  const std::string path = folder.File("rad.cld");
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, false));
  EXPECT_NE(TempFolder::Read(path).find("grd.1=0\r\n"), std::string::npos);
  // The flag is turned to degrees before loading, so the 0 expected below can only come from grd.1
  // in the file.
  calc.angleFlag = 1;
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Load, FileKind::Sheet, false));
  EXPECT_EQ(calc.angleFlag, 0);
  // A function of one number still has a second number in its record, and the line shows it as 0.
  EXPECT_EQ(calc.entry.expressionText, "16 sqr 0 = 4");
}

TEST_F(SheetFilesTest, MissingKeysReadTheirDefaults) {
  const std::string path = folder.File("bare.cld");
  // maxhd counts two records but only the first has any keys, and of those the result and the
  // angle flag are left out. The load must therefore fill in part of record 1 and the whole of
  // record 2.
  TempFolder::Write(path, "[Main]\r\nmaxhd=2\r\ntechd=1\r\nh1.1=2\r\ndstv.1=+\r\nh2.1=3\r\n");
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Load, FileKind::Sheet, false));
  EXPECT_EQ(calc.sheet.records[1].flag, 1);      // no grd.: degrees
  EXPECT_EQ(calc.sheet.records[1].result, "0");  // no itg.: "0" until recomputed
  EXPECT_EQ(calc.sheet.records[2].number1, "0");
  EXPECT_EQ(calc.sheet.records[2].action, "");
  EXPECT_EQ(calc.entry.expressionText, "2 + 3 = 5");  // the restore recomputes the current record
  EXPECT_EQ(calc.memory.texts[0], "Слот #1");         // no MSlots: the slots keep their texts
}

TEST_F(SheetFilesTest, SavingOverAFileAsksFirstAndTheAutosaveNever) {
  MakeExampleSheet();
  const std::string path = folder.File("kept.cld");
  // The content is not a sheet at all, so comparing with "old" tells exactly whether the save
  // touched the file.
  TempFolder::Write(path, "old");
  fakes.dialogs.QueueAnswer(Answer::No);
  // Declining makes the save return false without an error code being expected; the one recorded
  // question and the unchanged bytes show that it stopped before writing.
  EXPECT_FALSE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, false));
  ASSERT_EQ(fakes.dialogs.asks.size(), 1u);
  EXPECT_EQ(fakes.dialogs.asks[0].text, "Файл " + path + " уже существует. Заменить его? ");
  EXPECT_EQ(TempFolder::Read(path), "old");

  fakes.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, false));
  EXPECT_NE(TempFolder::Read(path), "old");

  // Earlier questions are dropped so that the check below sees only what the autosave does. Its
  // file is already there from the example sheet, so this is a real overwrite.
  fakes.dialogs.ClearRecords();
  Press("+ 1 =");  // the autosave rewrites its file without a question
  EXPECT_TRUE(fakes.dialogs.asks.empty());
  // Adding 1 to the shown 10 makes a third record, so maxhd=3 proves the file was written again
  // after this evaluation.
  EXPECT_NE(TempFolder::Read(folder.File(kAutosaveFile)).find("maxhd=3"), std::string::npos);
}

TEST_F(SheetFilesTest, AutosaveFollowsEveryEvaluationAndBringsTheSheetBack) {
  Press("2 + 3 = * 2 =");
  // Clearing empties the sheet in memory but leaves the autosave on disk. The check for 0 records
  // makes sure that the two found after LoadAutosave were read from the file.
  ClearAll(calc);
  EXPECT_EQ(calc.sheet.recordCount, 0);
  LoadAutosave(calc);
  EXPECT_EQ(calc.sheet.recordCount, 2);
  EXPECT_EQ(calc.entry.expressionText, "5 * 2 = 10");
  // The memory file is written with it.
  EXPECT_NE(TempFolder::Read(folder.File(kMemoryFile)).find("[MSlots]"), std::string::npos);
}

TEST_F(SheetFilesTest, TheAutosaveLoadedFromTheErrorWindowIsWhatStays) {
  MakeExampleSheet();
  // The callback runs while the error is being shown, in the middle of the failing evaluation. The
  // flag lets it load only once, so an error raised by the load itself could not start another
  // load from inside the callback.
  bool loaded = false;
  fakes.dialogs.onShowError = [&](const test::RecordingDialogs::ErrorReport&) {
    if (loaded) return;
    loaded = true;
    LoadAutosave(calc);  // "Загрузить автосохранение" while the error shows
  };
  // The step is 10 / 0, which fails with #010. The autosave on disk still dates from the last good
  // "=", so it holds the two records expected below and not a third.
  Press("/ 0 =");
  EXPECT_EQ(Codes(), std::vector<std::string>{"#010"});
  EXPECT_EQ(calc.sheet.recordCount, 2);
  EXPECT_EQ(calc.entry.expressionText,
            "5 * 2 = 10");  // the failed step does not clear it afterwards
  EXPECT_EQ(calc.entry.inputText, "10");
  EXPECT_EQ(calc.entry.entryState, ResultShown);
}

TEST_F(SheetFilesTest, AMissingAutosaveEmptiesTheSheetQuietly) {
  Press("2 + 3 =");
  // The evaluation above has just written this file, so it must be removed to get the missing
  // case. Unlike a sheet file opened by name, a missing autosave is no error.
  std::filesystem::remove(folder.File(kAutosaveFile));
  LoadAutosave(calc);
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_TRUE(fakes.dialogs.errors.empty());
}

// A sheet of 300 records as the program writes it.
std::string LongSheetBytes(const MessageTable& messages) {
  // The calculator only serves as a holder for the sheet, memory and constants that SheetFileBytes
  // takes; nothing is evaluated or written to disk.
  test::FakePorts fakes;
  Calculator other{fakes.ports(), messages};
  // All results are "0" although 1 + 1 is 2. The records are filled in directly, and the callers
  // care about the size and layout of the text, not about its sums.
  for (int n = 1; n <= 300; ++n) other.sheet.records[n] = {std::to_string(n), "1", "0", "+", 1};
  other.sheet.recordCount = other.sheet.currentIndex = 300;
  return SheetFileBytes(other.sheet, other.memory, other.constants, "1.4", "21.12.2026");
}

std::string RandomBytes(std::size_t n) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated. The cast keeps
  // the low 8 bits of each number, so NUL and control bytes can occur too.
  std::mt19937 random(4096);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// The optional separates a path with no file from a file of zero bytes; both are refused, but they
// are different cases.
struct RefusedCase {
  const char* what;
  std::optional<std::string> bytes;  // none: no file at all
};

TEST_F(SheetFilesTest, AFileTheSheetCannotTakeIsRefusedAndChangesNothing) {
  const std::string longSheet = LongSheetBytes(messages);
  // Without this guard a shorter sheet would make substr(0, 10240) return the whole text, and the
  // "first 10 KB" case would no longer be a cut file.
  ASSERT_GT(longSheet.size(), 10240u);
  // One character over the limit, so the cases using it test the boundary itself; a text of
  // exactly the limit has to load, as a later test checks.
  const std::string tooLong(kMaxNumberTextLength + 1, '1');
  // The keys are all different and come to about 21 MB. They follow valid counts of 0, so the
  // refusal cannot be put down to the counts.
  std::string manyKeys;
  for (int k = 0; k < 2'000'000; ++k) manyKeys += "k" + std::to_string(k) + "=\r\n";
  // The counts probe both the sheet's limit and integer conversion. 400 is one more than the 399
  // records a sheet holds. 4294967298 is 2^32 + 2, so a reader that narrowed it to 32 bits would
  // see a valid count of 2 and accept the file. In the overlong cases both counts are valid, which
  // leaves the long value as the reason for the refusal.
  const RefusedCase cases[] = {
      {"missing", std::nullopt},
      {"too many records", "[Main]\r\nmaxhd=400\r\ntechd=1\r\n"},
      {"huge count", "[Main]\r\nmaxhd=99999999999999999999\r\ntechd=1\r\n"},
      {"negative count", "[Main]\r\nmaxhd=-1\r\ntechd=0\r\n"},
      {"current beyond the count", "[Main]\r\nmaxhd=2\r\ntechd=3\r\n"},
      {"negative current", "[Main]\r\nmaxhd=2\r\ntechd=-1\r\n"},
      {"count at the 32-bit limit", "[Main]\r\nmaxhd=2147483647\r\ntechd=1\r\n"},
      {"count past the 32-bit limit", "[Main]\r\nmaxhd=2147483648\r\ntechd=1\r\n"},
      {"count of 2 in its low 32 bits", "[Main]\r\nmaxhd=4294967298\r\ntechd=1\r\n"},
      {"count at the 64-bit limit", "[Main]\r\nmaxhd=9223372036854775807\r\ntechd=1\r\n"},
      {"count past the 64-bit limit", "[Main]\r\nmaxhd=9223372036854775808\r\ntechd=0\r\n"},
      {"lowest 32-bit count", "[Main]\r\nmaxhd=-2147483648\r\ntechd=0\r\n"},
      {"lowest 64-bit count", "[Main]\r\nmaxhd=-9223372036854775808\r\ntechd=0\r\n"},
      {"current at the 64-bit limit", "[Main]\r\nmaxhd=2\r\ntechd=9223372036854775807\r\n"},
      {"lowest 64-bit current", "[Main]\r\nmaxhd=2\r\ntechd=-9223372036854775808\r\n"},
      {"count that is no integer", "[Main]\r\nmaxhd=2,0\r\ntechd=1\r\n"},
      // Every file the program writes has both counts.
      {"no count", "[Main]\r\ntechd=0\r\n"},
      {"no current", "[Main]\r\nmaxhd=0\r\n"},
      {"empty file", ""},
      {"the first 10 KB of a long sheet", longSheet.substr(0, 10240)},
      {"random bytes", RandomBytes(4096)},
      {"NUL bytes", std::string(4096, '\0')},
      {"NUL bytes before the text", std::string(16, '\0') + "[Parameters]\r\nversion=1.4\r\n"},
      // Values longer than any number text: no file the program wrote holds one.
      {"a 63-million-digit number",
       "[Main]\r\nh1.1=" + std::string(63'000'000, '7') + "\r\ndstv.1=+\r\nmaxhd=1\r\ntechd=1\r\n"},
      {"an overlong result", "[Main]\r\nmaxhd=1\r\ntechd=1\r\nitg.1=" + tooLong + "\r\n"},
      {"an overlong action", "[Main]\r\nmaxhd=1\r\ntechd=0\r\ndstv.1=" + tooLong + "\r\n"},
      {"an overlong flag", "[Main]\r\nmaxhd=1\r\ntechd=1\r\ngrd.1=" + tooLong + "\r\n"},
      {"an overlong slot", "[Main]\r\nmaxhd=0\r\ntechd=0\r\n[MSlots]\r\nslot#5=" + tooLong},
      {"an overlong constant value",
       "[Main]\r\nmaxhd=0\r\ntechd=0\r\nmaxnumber=1\r\n"
       "[Const_0]\r\nname=g\r\nznach=" +
           tooLong + "\r\n"},
      {"an overlong constant name",
       "[Main]\r\nmaxhd=0\r\ntechd=0\r\nmaxnumber=1\r\n"
       "[Const_0]\r\nname=" +
           tooLong + "\r\n"},
      {"millions of keys", "[Main]\r\nmaxhd=0\r\ntechd=0\r\n" + manyKeys},
  };
  // The sheet is built once, before the loop. A case that damaged it would fail its own checks,
  // and would go on failing them in the cases after it.
  MakeExampleSheet();
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File("refused.cld");
    // All cases share one path, so the previous file has to go first; otherwise the "missing" case
    // would find it.
    std::filesystem::remove(path);
    if (c.bytes) TempFolder::Write(path, *c.bytes);
    fakes.dialogs.ClearRecords();
    EXPECT_FALSE(OpenFile(calc, path, FileMode::Load, FileKind::Sheet, false));
    // The whole list is compared, so a second error report for the same file would fail as well as
    // a wrong code or text.
    EXPECT_EQ(fakes.dialogs.errors, (std::vector<test::RecordingDialogs::ErrorReport>{
                                        {"#041", "Файл " + path + " невозможно открыть! "}}));
    EXPECT_EQ(calc.sheet.recordCount, 2);
    EXPECT_EQ(calc.sheet.records[2].result, "10");
    EXPECT_EQ(calc.entry.inputText, "10");
    EXPECT_EQ(calc.entry.expressionText, "5 * 2 = 10");
    EXPECT_EQ(calc.memory.texts[0], "7");
    EXPECT_EQ(calc.recentFiles[0], folder.File(kAutosaveFile));  // the refused name stays out
  }
}

// The counts follow the records they count, so a cut file either lacks them and is refused, or
// holds every record; what may be missing then are slots (kept as they were) and constants
// (read as "Err"), whose questions stay bounded.
TEST_F(SheetFilesTest, EveryTruncatedSheetIsRefusedOrHoldsAllItsRecords) {
  test::FakePorts writerFakes;
  Calculator writer{writerFakes.ports(), messages};
  for (int n = 1; n <= 300; ++n) writer.sheet.records[n] = {std::to_string(n), "1", "0", "+", 1};
  writer.sheet.recordCount = writer.sheet.currentIndex = 300;
  // All five slots and six constants get values, so the part of the file after techd also has many
  // lines at which it can be cut.
  for (int i = 0; i < 5; ++i) writer.memory.texts[i] = std::to_string(i);
  for (int i = 0; i < 6; ++i) writer.constants.PutAt(i, "c" + std::to_string(i), "1", "");
  const std::string bytes =
      SheetFileBytes(writer.sheet, writer.memory, writer.constants, "1.4", "21.12.2026");
  const std::string path = folder.File("cut.cld");
  int refused = 0;
  // Each pass keeps the text up to and including one more line end; the search restarts one byte
  // past the last match, so it finds the next one. The first pass leaves one line and the last
  // leaves the complete file.
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
       end = bytes.find("\r\n", end + 1)) {
    SCOPED_TRACE(end);
    TempFolder::Write(path, bytes.substr(0, end + 2));
    // A new reader for each cut starts with an empty sheet. That is why a refusal must leave 0
    // records, and why nothing from a longer or shorter cut can help a later one.
    test::FakePorts readerFakes;
    Calculator reader{readerFakes.ports(), messages};
    if (!OpenFile(reader, path, FileMode::Load, FileKind::Sheet, false)) {
      ++refused;
      EXPECT_EQ(readerFakes.dialogs.ErrorCodes(), std::vector<std::string>{"#041"});
      EXPECT_EQ(reader.sheet.recordCount, 0);
      continue;
    }
    // This is an ASSERT because the checks below read record 300, which means nothing if the sheet
    // was only partly loaded.
    ASSERT_EQ(reader.sheet.recordCount, 300);
    EXPECT_EQ(reader.sheet.records[300].number1, "300");
    // The file stores "0" as the result, so the 301 shows that loading recomputed the current
    // record.
    EXPECT_EQ(reader.entry.expressionText, "300 + 1 = 301");
    EXPECT_TRUE(readerFakes.dialogs.errors.empty());
    EXPECT_LE(readerFakes.dialogs.asks.size(), 1u);  // one "Err" collision, declined
  }
  // Five lines of [Parameters] with its keys, 300 records of five lines each, then [Main] and
  // maxhd: 5 + 1500 + 2 = 1507 cuts without techd. The cut that ends with the techd line is the
  // first one accepted.
  EXPECT_EQ(refused, 5 + 300 * 5 + 2);  // every line before techd
}

// The autosave is read quietly: a missing one is an empty sheet, a damaged one is reported.
TEST_F(SheetFilesTest, ADamagedAutosaveIsRefusedToo) {
  MakeExampleSheet();
  const std::string autosave = folder.File(kAutosaveFile);
  // This replaces the autosave that the example sheet has just written. The cut falls among the
  // records, before the counts, so the file is refused instead of loading part of the sheet.
  TempFolder::Write(autosave, LongSheetBytes(messages).substr(0, 10240));
  LoadAutosave(calc);
  EXPECT_EQ(Codes(), std::vector<std::string>{"#041"});
  EXPECT_EQ(calc.sheet.recordCount, 2);
  EXPECT_EQ(calc.entry.expressionText, "5 * 2 = 10");
}

// The sheet itself is sound; only the count of its constants is damaged.
TEST_F(SheetFilesTest, ADamagedConstantsCountInASheetKeepsTheConstants) {
  // The values sit on both sides of the 32-bit and 64-bit limits. 4294967297 is 2^32 + 1, which
  // narrowed to 32 bits would be 1, exactly the number of constants the file has.
  const char* counts[] = {
      "-1",         "-2147483648", "-9223372036854775808", "2147483647",
      "2147483648", "4294967297",  "9223372036854775807",  "9223372036854775808"};
  calc.constants.PutAt(0, "g", "9,81", "");
  for (const char* count : counts) {
    SCOPED_TRACE(count);
    const std::string path = folder.File("counts.cld");
    TempFolder::Write(path, std::string("[Main]\r\nh1.1=2\r\ndstv.1=+\r\nh2.1=3\r\nitg.1=5\r\n"
                                        "grd.1=1\r\nmaxhd=1\r\ntechd=1\r\nmaxnumber=") +
                                count + "\r\n[Const_0]\r\nname=e\r\nznach=2,72\r\n");
    fakes.dialogs.ClearRecords();
    // Agreeing is the harder case: even when the user wants the file's constants, "e" must not get
    // in and "g" must stay.
    fakes.dialogs.QueueAnswer(Answer::Yes);  // add the file's constants, if it asks
    EXPECT_TRUE(OpenFile(calc, path, FileMode::Load, FileKind::Sheet, false));
    // An answer that no question used up would stay queued for the next count, so the queue is
    // emptied on each pass.
    fakes.dialogs.answers.clear();
    EXPECT_EQ(calc.entry.expressionText, "2 + 3 = 5");
    EXPECT_EQ(calc.constants.Count(), 1);
    EXPECT_EQ(calc.constants.NameAt(0), "g");
    EXPECT_LE(fakes.dialogs.asks.size(), 1u);
    const std::vector<std::string> limit{"#050"};
    // Negative counts pass without an error, while counts that are too large report #050. In both
    // cases the sheet has loaded and the store is as it was.
    EXPECT_EQ(Codes(), count[0] == '-' ? std::vector<std::string>{} : limit);
  }
}

// Values of the longest number text still load, and so does a comment of any length.
TEST_F(SheetFilesTest, ValuesOfTheLongestNumberTextLoad) {
  // Zeros followed by a 7 give a text of exactly the maximum length with the small value 7, so the
  // length is tested without large numbers getting into the sums.
  const std::string longest = std::string(kMaxNumberTextLength - 1, '0') + "7";
  const std::string comment(100'000, 'k');
  const std::string path = folder.File("longest.cld");
  TempFolder::Write(path, "[Main]\r\nh1.1=" + longest +
                              "\r\ndstv.1=+\r\nh2.1=0\r\nitg.1=" + longest +
                              "\r\ngrd.1=1\r\nmaxhd=1\r\ntechd=1\r\nmaxnumber=1\r\n"
                              "[MSlots]\r\nslot#1=" +
                              longest +
                              "\r\n[Const_0]\r\nname=g\r\n"
                              "znach=" +
                              longest + "\r\nkoment=" + comment + "\r\n");
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Load, FileKind::Sheet, false));
  EXPECT_TRUE(fakes.dialogs.errors.empty());
  EXPECT_EQ(calc.sheet.records[1].number1, longest);
  // The entry shows the recomputed 7 + 0, while the record above keeps its number text with all
  // the zeros. Loading does not shorten what the file holds.
  EXPECT_EQ(calc.entry.inputText, "7");
  EXPECT_EQ(calc.memory.texts[0], longest);
  EXPECT_EQ(calc.constants.CommentAt(0), comment);
}

// UTF-8 of one code point beyond the Basic Multilingual Plane: four bytes, and up to ten on disk
// ("&#1114109;"), the widest a character gets in either form.
std::string Utf8Of(char32_t c) {
  // The code point is split into 3, 6, 6 and 6 bits. For 0x10FFFD this gives F4 8F BF BD. It is
  // valid only from 0x10000 upwards, since smaller code points need a shorter form.
  return {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
          static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}
// The longest name or comment the constant dialog takes, of the widest characters; the last
// one told apart by n.
std::string WidestText(int n = 0) {
  // 2047 characters and the last one make 2048, which is 8192 bytes in UTF-8 and 20480 on disk at
  // ten bytes each. The last one starts at 0x100000, decimal 1048576, so it too has seven digits
  // and takes the full ten bytes.
  std::string text;
  for (int i = 0; i < 2047; ++i) text += Utf8Of(0x10FFFD);
  return text + Utf8Of(static_cast<char32_t>(0x100000 + n));
}

// Whatever the constant dialog and the entry take reads back from every file the program
// writes: a constant of the longest name, value and comment, records naming it as number #1
// and #2 next to a number text of the longest, and a slot of the longest text a file brings.
TEST_F(SheetFilesTest, TheLongestTextsTheProgramTakesReadBackFromEveryFile) {
  const std::string longest = std::string(kMaxNumberTextLength - 1, '0') + "7";
  struct Case {
    const char* what;
    std::string name;
    std::string comment;
  };
  const Case cases[] = {
      {"the longest the dialog takes", WidestText(), WidestText()},
      // Longer than the dialog takes: a name that no file may then be refused for.
      {"a name of 8200 characters", std::string(8200, 'n'), "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own data folder, so its autosave and memory file cannot be mistaken for
    // those of the other case.
    TempFolder data;
    test::FakePorts writerFakes;
    Calculator writer{writerFakes.ports(), messages};
    writer.dataFolder = data.Slash();
    // Two outcomes are accepted: the constant is refused with an error, or it is taken and then
    // has to survive every file below. What fails the test is a constant that is taken and cannot
    // be read back.
    if (!SaveConstant(writer, c.name, longest, c.comment)) {
      EXPECT_FALSE(writerFakes.dialogs.errors.empty());
      continue;
    }
    // As the engineering window inserts a name and the keypad types a number.
    InsertConstantName(writer, 0);
    // The constant is worth 7 and so is the typed number. Pressing Multiply completes 7 + 7 = 14
    // as record 1, and Equals completes 14 * 7 = 98 as record 2. This puts the name in number1 of
    // the first record and in number2 of the second.
    PressOperator(writer, Operator::Plus);
    TypeDigit(writer, 7);
    // The digit typed before this puts the entry into typing, and the text is then swapped for the
    // longest one. It has to happen before Multiply, which takes the entry as the second number.
    writer.entry.inputText = longest;  // the rest of it typed
    PressOperator(writer, Operator::Multiply);
    InsertConstantName(writer, 0);
    Equals(writer);
    ASSERT_EQ(writer.sheet.recordCount, 2);
    ASSERT_EQ(writer.entry.inputText, "98");
    // Set after the last evaluation, so the files autosaved by then lack it. The explicit Autosave
    // below is what brings this text into the autosave and the memory file.
    writer.memory.texts[0] = longest;  // as a sheet file may bring it
    const std::string sheetFile = data.File("long.cld");
    const std::string constantsFile = data.File("long.const");
    ASSERT_TRUE(OpenFile(writer, sheetFile, FileMode::Save, FileKind::Sheet, true));
    ASSERT_EQ(Autosave(writer), Saved::Yes);
    ASSERT_TRUE(OpenFile(writer, constantsFile, FileMode::Save, FileKind::Constants, true));
    writerFakes.dialogs.QueueFile(data.File("long.txt"));
    ExportSheetAsText(writer);
    EXPECT_TRUE(writerFakes.dialogs.errors.empty());
    // The export is read by people only; it holds every line whole.
    EXPECT_EQ(Cp1251ToUtf8(TempFolder::Read(data.File("long.txt"))),
              RecordLine(writer.sheet, 1) + "\r\n" + RecordLine(writer.sheet, 2) + "\r\n");

    const auto expectConstant = [&](const Calculator& reader) {
      // A failed ASSERT inside a lambda leaves only the lambda, not the test, so the remaining
      // files are still read and reported.
      ASSERT_EQ(reader.constants.Count(), 1);
      EXPECT_EQ(reader.constants.NameAt(0), c.name);
      EXPECT_EQ(reader.constants.ValueAt(0), longest);
      EXPECT_EQ(reader.constants.CommentAt(0), c.comment);
    };
    const auto expectSheet = [&](const Calculator& reader) {
      ASSERT_EQ(reader.sheet.recordCount, 2);
      for (int n = 1; n <= 2; ++n) {
        const ExpressionRecord& read = reader.sheet.records[n];
        const ExpressionRecord& written = writer.sheet.records[n];
        EXPECT_EQ(read.number1, written.number1);
        EXPECT_EQ(read.number2, written.number2);
        EXPECT_EQ(read.result, written.result);
      }
      // The loop only compares reader with writer; these checks also fix the texts themselves, so
      // a name lost on both sides would not pass unnoticed.
      EXPECT_EQ(reader.sheet.records[1].number1, c.name);
      EXPECT_EQ(reader.sheet.records[1].number2, longest);
      EXPECT_EQ(reader.sheet.records[2].number2, c.name);
      EXPECT_EQ(reader.entry.inputText, "98");
      EXPECT_EQ(reader.memory.texts[0], longest);
      expectConstant(reader);
    };
    // One entry for each file to read back: a label for the trace, the call that opens it and the
    // checks for what that kind of file holds. A sheet file brings records, slots and constants,
    // the others only their own part.
    struct Read {
      const char* file;
      std::function<bool(Calculator&)> open;
      std::function<void(const Calculator&)> expect;
    };
    const Read reads[] = {
        {"sheet file",
         [&](Calculator& r) {
           return OpenFile(r, sheetFile, FileMode::Load, FileKind::Sheet, false);
         },
         expectSheet},
        {"autosave",
         [&](Calculator& r) {
           return OpenFile(r, r.dataFolder + kAutosaveFile, FileMode::Load, FileKind::Sheet, true);
         },
         expectSheet},
        {"memory file",
         [&](Calculator& r) {
           return OpenFile(r, r.dataFolder + kMemoryFile, FileMode::Load, FileKind::Memory, true);
         },
         [&](const Calculator& r) { EXPECT_EQ(r.memory.texts[0], longest); }},
        {"constants file",
         [&](Calculator& r) {
           return OpenFile(r, constantsFile, FileMode::Load, FileKind::Constants, false);
         },
         expectConstant},
    };
    for (const Read& read : reads) {
      SCOPED_TRACE(read.file);
      test::FakePorts readerFakes;
      Calculator reader{readerFakes.ports(), messages};
      // Two of the open calls build their path from the reader's own dataFolder, so it must be set
      // before they run.
      reader.dataFolder = data.Slash();
      EXPECT_TRUE(read.open(reader));
      // Reading back has to be silent as well as correct: a question or a message would mean that
      // the program objects to a file it wrote itself.
      EXPECT_TRUE(readerFakes.dialogs.NothingShown());
      read.expect(reader);
    }
  }
}

// The largest sheet file the program can write stays within the readers' file size: every
// record naming the longest names, a full store of the longest names, values and comments.
TEST_F(SheetFilesTest, AFullSheetAndStoreOfTheLongestTextsReadBack) {
  const std::string longest = std::string(kMaxNumberTextLength - 1, '0') + "7";
  // A load never fills the store's last slot, so a file the program reads holds one less.
  const int constants = ConstantsStore::kCapacity - 1;
  // The index changes the last character of the name, so all names differ while keeping the
  // greatest length. Without it the store would be filled with one repeated name.
  for (int i = 0; i < constants; ++i)
    ASSERT_TRUE(calc.constants.PutAt(i, WidestText(i), longest, WidestText(i)));
  const int records = SheetTable::sheetCapacity - 1;
  // The records are filled in directly instead of being evaluated one by one. Both numbers are
  // names of stored constants, so the file has long names in every record as well as in the
  // constants.
  for (int n = 1; n <= records; ++n)
    calc.sheet.records[n] = {WidestText(0), WidestText(1), longest, "+", 1};
  calc.sheet.recordCount = calc.sheet.currentIndex = records;
  const std::string path = folder.File("full.cld");
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, true));

  test::FakePorts readerFakes;
  Calculator reader{readerFakes.ports(), messages};
  ASSERT_TRUE(OpenFile(reader, path, FileMode::Load, FileKind::Sheet, false));
  ASSERT_EQ(reader.sheet.recordCount, records);
  EXPECT_EQ(reader.sheet.records[records].number2, WidestText(1));
  ASSERT_EQ(reader.constants.Count(), constants);
  EXPECT_EQ(reader.constants.NameAt(constants - 1), WidestText(constants - 1));
  EXPECT_EQ(reader.constants.CommentAt(constants - 1), WidestText(constants - 1));
  EXPECT_TRUE(readerFakes.dialogs.errors.empty());
  EXPECT_TRUE(readerFakes.dialogs.asks.empty());
  // A sheet loaded up to its last record is not an error: the content is complete, and the user
  // gets just one message that the sheet is full.
  EXPECT_EQ(readerFakes.dialogs.messages, std::vector<std::string>{messages[Msg::SheetFull]});
  // Constants 0 and 1 are both worth 7, so recomputing the current record gives 14. This also
  // shows that the names in the records were matched with the constants from the same file.
  EXPECT_EQ(reader.entry.inputText, "14");
}

TEST_F(SheetFilesTest, AConstantsFileWithAnOverlongValueIsRefused) {
  calc.constants.PutAt(0, "g", "9,81", "");
  const std::string path = folder.File("long.const");
  // The first constant is sound and only the second is overlong. The file is refused as a whole,
  // so "e" is not added either, and no question about adding constants comes first.
  TempFolder::Write(path,
                    "[Main]\r\nmaxnumber=2\r\n[Const_0]\r\nname=e\r\nznach=2,72\r\n"
                    "[Const_1]\r\nname=c\r\nznach=" +
                        std::string(10'000'000, '3') + "\r\n");
  EXPECT_FALSE(OpenFile(calc, path, FileMode::Load, FileKind::Constants, false));
  EXPECT_EQ(Codes(), std::vector<std::string>{"#041"});
  EXPECT_TRUE(fakes.dialogs.asks.empty());
  EXPECT_EQ(calc.constants.Count(), 1);
}

TEST_F(SheetFilesTest, AFolderInPlaceOfTheFileIsRefused) {
  MakeExampleSheet();
  const std::string path = folder.File("folder.cld");
  // The path exists but cannot be read or written as a file. Both directions give the same code,
  // and the failed load leaves the sheet alone.
  std::filesystem::create_directory(path);
  EXPECT_FALSE(OpenFile(calc, path, FileMode::Load, FileKind::Sheet, false));
  EXPECT_FALSE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, true));
  EXPECT_EQ(Codes(), (std::vector<std::string>{"#041", "#041"}));
  EXPECT_EQ(calc.sheet.recordCount, 2);
}

TEST_F(SheetFilesTest, AnUnwritableFolderReportsAndKeepsTheOldFile) {
  MakeExampleSheet();
  // The folder "nowhere" is not created by the test, and the save does not create it either, so
  // the write has no place to go and ends in #041.
  const std::string path = folder.File("nowhere/sheet.cld");
  EXPECT_FALSE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, false));
  EXPECT_EQ(Codes(), std::vector<std::string>{"#041"});
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SheetFilesTest, DamagedFilesGiveAClearResult) {
  const std::string longLine(1 << 20, 'x');
  // The binary case is built with an explicit length because it starts with a NUL; as a plain
  // literal it would become an empty string.
  const std::string cases[] = {
      "[Main]\r\nmaxhd=2\r\ntechd=2\r\nh1.1=2\r\ndstv.1=+\r\nh2",            // truncated
      std::string("\0\x01\xFF[Ma\0in]\r\n\x80\x81=\x82\r\nmaxhd=\xFF", 24),  // binary
      "[Main]\r\n" + longLine + "\r\nmaxhd=1\r\ntechd=1\r\nh1.1=" + longLine + "\r\n",
      "[Parameters]\r\nversion=1.4\r\n",  // no Main at all
      "[Main\r\nmaxhd=1\r\n",             // broken section line
  };
  int i = 0;
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(i++);
    const std::string path = folder.File("damaged.cld");
    TempFolder::Write(path, bytes);
    fakes.dialogs.ClearRecords();
    // The return value is ignored, since some of these files may be refused and others loaded.
    // What must hold either way is that the counts stay in range, that the current record is not
    // beyond the last, and that an error shown has a code.
    OpenFile(calc, path, FileMode::Load, FileKind::Sheet, false);
    EXPECT_GE(calc.sheet.recordCount, 0);
    EXPECT_LE(calc.sheet.recordCount, 399);
    EXPECT_LE(calc.sheet.currentIndex, calc.sheet.recordCount);
    for (const auto& e : fakes.dialogs.errors) EXPECT_FALSE(e.code.empty());
  }
}

TEST_F(SheetFilesTest, RecentListKeepsFiveSheetFilesNewestFirst) {
  MakeExampleSheet();
  // Building the example sheet autosaves, and that file enters the list too. It is cleared so that
  // the positions below count only the files saved here.
  calc.recentFiles = {};
  const auto save = [&](const std::string& name) {
    // A new name asks nothing and leaves the answer queued; the second save of a.cld is the one
    // that needs it, to replace its file.
    fakes.dialogs.QueueAnswer(Answer::Yes);
    return OpenFile(calc, folder.File(name), FileMode::Save, FileKind::Sheet, false);
  };
  // The list is now c, b, a. Saving a.cld again does not move it to the front, so it is still the
  // oldest when d, e and f arrive. The list then reads f, e, d, c, b.
  for (const char* name : {"a.cld", "b.cld", "c.cld"}) save(name);
  EXPECT_EQ(calc.recentFiles[0], folder.File("c.cld"));
  save("a.cld");  // known: keeps its place
  EXPECT_EQ(calc.recentFiles[0], folder.File("c.cld"));
  EXPECT_EQ(calc.recentFiles[2], folder.File("a.cld"));
  for (const char* name : {"d.CLD", "e.cld", "f.cld"}) save(name);
  EXPECT_EQ(calc.recentFiles[0], folder.File("f.cld"));
  EXPECT_EQ(calc.recentFiles[2], folder.File("d.CLD"));  // the extension in any case
  EXPECT_EQ(calc.recentFiles[4], folder.File("b.cld"));  // a.cld was the oldest, pushed out
  // The list is also written to the settings, with the number in the key equal to the position in
  // the list.
  EXPECT_EQ(fakes.settings.values["Files/pf0"], folder.File("f.cld"));
  EXPECT_EQ(fakes.settings.values["Files/pf4"], folder.File("b.cld"));

  // Neither constants files nor the memory file enter the list.
  const auto before = calc.recentFiles;
  OpenFile(calc, folder.File("list.const"), FileMode::Save, FileKind::Constants, true);
  OpenFile(calc, folder.File(kMemoryFile), FileMode::Save, FileKind::Memory, true);
  EXPECT_EQ(calc.recentFiles, before);
}

TEST_F(SheetFilesTest, RecentListIsReadFromTheSettingsAndOpensItsEntries) {
  MakeExampleSheet();
  const std::string path = folder.File("x.cld");
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, false));
  // The stored values are replaced as a whole: one real path, one "not", and no key at all for the
  // later positions. Neither of the last two kinds counts as holding a file.
  fakes.settings.values = {{"Files/pf0", path}, {"Files/pf1", "not"}};
  ReadRecentFiles(calc.recentFiles, fakes.settings);
  EXPECT_EQ(calc.recentFiles[0], path);
  EXPECT_FALSE(HoldsFile(calc.recentFiles[1]));
  EXPECT_FALSE(HoldsFile(calc.recentFiles[2]));
  // The sheet is emptied first, so the two records can only come from opening the entry.
  ClearAll(calc);
  OpenRecentFile(calc, 0);
  EXPECT_EQ(calc.sheet.recordCount, 2);
  OpenRecentFile(calc, 1);  // holds no file: nothing happens
  EXPECT_TRUE(fakes.dialogs.errors.empty());
}

TEST_F(SheetFilesTest, MenuCommandsGoThroughTheDialogs) {
  MakeExampleSheet();
  fakes.dialogs.QueueFile(folder.File("menu"));  // no extension: ".cld" is added
  SaveSheetAs(calc);
  EXPECT_TRUE(std::filesystem::exists(folder.File("menu.cld")));
  ClearAll(calc);
  fakes.dialogs.QueueFile(folder.File("menu.cld"));
  OpenSheetFile(calc);
  EXPECT_EQ(calc.sheet.recordCount, 2);
  // No file is queued for this dialog, so it ends without a name. It is still recorded, which is
  // why three dialogs are counted, and it raises no error.
  SaveSheetAs(calc);  // cancelled
  ASSERT_EQ(fakes.dialogs.fileDialogs.size(), 3u);
  EXPECT_EQ(fakes.dialogs.fileDialogs[0].title, "Сохранить лист действий");
  EXPECT_EQ(fakes.dialogs.fileDialogs[0].initialName, "AutoSave.cld");
  EXPECT_EQ(fakes.dialogs.fileDialogs[1].title, "Загрузить лист действий");
  EXPECT_TRUE(fakes.dialogs.errors.empty());
}

TEST_F(SheetFilesTest, TextExportWritesOneLinePerRecord) {
  MakeExampleSheet();
  // The name has no extension, and the export adds ".txt" just as saving a sheet adds ".cld".
  fakes.dialogs.QueueFile(folder.File("sheet"));
  ExportSheetAsText(calc);
  EXPECT_EQ(TempFolder::Read(folder.File("sheet.txt")), "2 + 3 = 5\r\n5 * 2 = 10\r\n");
  EXPECT_EQ(fakes.dialogs.fileDialogs[0].title, "Экспорт листа действий в TXT");
  // An existing file is replaced without a question.
  Press("+ 1 =");
  fakes.dialogs.QueueFile(folder.File("sheet.txt"));
  ExportSheetAsText(calc);
  // The new text has all three records once, so the file was replaced and not appended to.
  EXPECT_EQ(TempFolder::Read(folder.File("sheet.txt")),
            "2 + 3 = 5\r\n5 * 2 = 10\r\n10 + 1 = 11\r\n");
  EXPECT_TRUE(fakes.dialogs.asks.empty());
}

TEST_F(SheetFilesTest, ConstantsTravelInsideTheSheetFile) {
  calc.constants.PutAt(0, "g", "9,81", "земля");
  Press("2 + 3 =");
  const std::string path = folder.File("consts.cld");
  ASSERT_TRUE(OpenFile(calc, path, FileMode::Save, FileKind::Sheet, false));
  const std::string bytes = TempFolder::Read(path);
  // The count of constants closes [Main], directly before the slots, while the constants
  // themselves have their own sections, numbered from 0. The comment text is stored in
  // Windows-1251.
  EXPECT_NE(bytes.find("maxnumber=1\r\n[MSlots]"), std::string::npos);
  EXPECT_NE(bytes.find("[Const_0]\r\nname=g\r\nznach=9,81\r\nkoment=\xE7\xE5\xEC\xEB\xFF\r\n"),
            std::string::npos);

  test::FakePorts otherFakes;
  Calculator other{otherFakes.ports(), messages};
  // The loading calculator has no constants of its own and no answer is queued, so the constant
  // arrives with its value and its comment converted back to UTF-8.
  ASSERT_TRUE(OpenFile(other, path, FileMode::Load, FileKind::Sheet, false));
  EXPECT_EQ(other.constants.Count(), 1);
  EXPECT_EQ(other.constants.ValueAt(0), "9,81");
  EXPECT_EQ(other.constants.CommentAt(0), "земля");
}

TEST_F(SheetFilesTest, ConstantsMenuCommandsSaveAndLoadAConstantsFile) {
  calc.constants.PutAt(0, "g", "9,81", "");
  calc.constants.PutAt(1, "c", "299792458", "свет");
  fakes.dialogs.QueueFile(folder.File("lib"));  // ".const" is added
  SaveConstantsFile(calc);
  const std::string path = folder.File("lib.const");
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(fakes.dialogs.fileDialogs.back().title, "Сохранить константы");
  const auto recent = calc.recentFiles;

  // The store is emptied so that the two constants counted below must come from the file.
  calc.constants.Clear();
  fakes.dialogs.QueueFile(path);
  OpenConstantsFile(calc);
  EXPECT_EQ(calc.constants.Count(), 2);
  EXPECT_EQ(calc.constants.CommentAt(1), "свет");
  EXPECT_EQ(fakes.dialogs.fileDialogs.back().title, "Загрузить константы");
  EXPECT_EQ(calc.recentFiles, recent);  // a constants file never enters the list

  // This file does not exist. The load reports #041 and leaves the constants as they were, instead
  // of clearing the store first.
  fakes.dialogs.QueueFile(folder.File("none.const"));
  OpenConstantsFile(calc);
  EXPECT_EQ(Codes(), std::vector<std::string>{"#041"});
  EXPECT_EQ(calc.constants.Count(), 2);
}

}  // namespace
}  // namespace veltox
