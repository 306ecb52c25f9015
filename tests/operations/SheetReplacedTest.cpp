// Every handler that can report a failure, with the error window answering
// "Загрузить автосохранение": the loaded autosave must stand, record for record, however far
// the handler had got before the report.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "core/Calculator.h"
#include "files/IniFile.h"
#include "operations/ActionSheet.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "sheet/Memory.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/PressKeys.h"
#include "support/TempFolder.h"
#include "tools/FractionCalculator.h"
#include "tools/NumberInWords.h"

namespace veltox {
namespace {

// Runs handlers that end in an error report against one shared calculator, with the error window's
// callback loading an autosave in the middle of the report. The constructor builds the autosave
// bytes once and installs the callback. For each case the loop then puts back the sheet, entry,
// memory, autosave file and loaded flag, fills a sheet, runs the handler and compares the sheet
// with the file on disk. A handler that went on writing to the sheet after its report would show
// up as a difference. The reset has to come before the case's own setup, because all cases use the
// same members.
class SheetReplacedTest : public ::testing::Test {
 public:
  SheetReplacedTest() {
    // LoadAutosave is given only the calculator, so the folder must be set here for it to find the
    // file written below.
    calc.dataFolder = folder.Slash();
    // The autosave on disk: a sheet unlike any the cases build in memory.
    SheetTable saved;
    // Each record starts from the result before it: 11 + 22 = 33, 33 * 2 = 66, 66 / 6 = 11. The
    // current index, 2, differs from the count, 3, while FillSheet makes the two equal, so a
    // mix-up of the two sheets is visible.
    saved.records[1] = {"11", "22", "33", "+", 1};
    saved.records[2] = {"33", "2", "66", "*", 0};
    saved.records[3] = {"66", "6", "11", "/", 1};
    saved.recordCount = 3;
    saved.currentIndex = 2;
    MemorySlots memory;
    ConstantsStore none{calc.dialogs, calc.messages()};
    autosaveBytes = SheetFileBytes(saved, memory, none, "1.4", "01.01.2026");
    // The stream is a temporary, destroyed at the end of this statement, so the file is closed and
    // complete before a case can load it.
    std::ofstream(folder.File(kAutosaveFile), std::ios::binary) << autosaveBytes;

    // The error window's "Загрузить автосохранение", once: a second report inside the load
    // is left to itself.
    fakes.dialogs.onShowError = [this](const test::RecordingDialogs::ErrorReport&) {
      if (loaded) return;
      // Set before the load: a report raised inside LoadAutosave comes back into this callback and
      // would recurse if the flag were still false.
      loaded = true;
      LoadAutosave(calc);
    };
  }

  // A sheet of n records 1 + 1 = 2, 2 + 1 = 3, ..., the last one current.
  void FillSheet(int n) {
    // Records count from 1. With n = 5 the last one is 5 + 1 = 6, and each first number equals the
    // result before it, so the chain is unbroken until a case damages it.
    for (int i = 1; i <= n; ++i) {
      calc.sheet.records[i] = {std::to_string(i), "1", std::to_string(i + 1), "+", 1};
    }
    calc.sheet.recordCount = calc.sheet.currentIndex = n;
  }

  // The expected records are read from disk, not from the constructor's table, because a handler
  // may have saved the sheet before failing, and then that saved sheet is what was loaded. A
  // failed ASSERT here leaves only this helper; the caller's loop goes on.
  void ExpectSheetIsTheAutosave(const char* name) {
    IniFile file;
    ASSERT_EQ(IniFile::Load(folder.File(kAutosaveFile), file), IniFile::LoadStatus::Ok) << name;
    SheetTable expected;
    ReadSheetRecords(file, expected);
    EXPECT_EQ(calc.sheet.recordCount, expected.recordCount) << name;
    EXPECT_EQ(calc.sheet.currentIndex, expected.currentIndex) << name;
    for (int n = 1; n <= expected.recordCount; ++n) {
      const ExpressionRecord& got = calc.sheet.records[n];
      const ExpressionRecord& want = expected.records[n];
      EXPECT_EQ(got.number1, want.number1) << name << " record " << n;
      EXPECT_EQ(got.number2, want.number2) << name << " record " << n;
      EXPECT_EQ(got.result, want.result) << name << " record " << n;
      EXPECT_EQ(got.action, want.action) << name << " record " << n;
      EXPECT_EQ(got.flag, want.flag) << name << " record " << n;
    }
  }

  // Binary mode keeps the line ends as they are, so the text can be compared byte for byte with
  // autosaveBytes.
  std::string DiskAutosave() const {
    std::ifstream in(folder.File(kAutosaveFile), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  test::TempFolder folder;
  test::FakePorts fakes;
  MessageTable messages;
  // Declared after fakes and messages because its initializer uses both; members are built in
  // order of declaration.
  Calculator calc{fakes.ports(), messages};
  std::string autosaveBytes;
  bool loaded = false;
};

struct HandlerCase {
  const char* name;
  // Must not cause a report itself: that would set loaded early, and the check that the handler
  // reported would pass without it.
  std::function<void(SheetReplacedTest&, Calculator&)> arrange;
  std::function<void(Calculator&)> act;
  bool writesAutosaveFirst = false;  // the handler saves the sheet before it fails
};

void Press(Calculator& calc, const char* keys) { test::PressKeys(calc, keys); }

TEST_F(SheetReplacedTest, EveryReportingHandlerLeavesTheLoadedAutosaveAsItIs) {
  // The inner lambda copies n, since it is stored in the table and called long after sheetOf has
  // returned.
  const auto sheetOf = [](int n) {
    return [n](SheetReplacedTest& t, Calculator&) { t.FillSheet(n); };
  };
  const HandlerCase cases[] = {
      // The main window's keys.
      {"= on the last free slot after an undo",
       [](SheetReplacedTest& t, Calculator& c) {
         // Record 399 exists but 398 is current, as after one step back. The next case starts with
         // the index already at 399.
         t.FillSheet(399);
         c.sheet.currentIndex = 398;
       },
       [](Calculator& c) { Press(c, "2 + 5 ="); }},
      {"= on a full sheet", sheetOf(399), [](Calculator& c) { Press(c, "2 + 5 ="); }},
      {"division by zero", sheetOf(5), [](Calculator& c) { Press(c, "5 / 0 ="); }},
      {"a second comma", sheetOf(5), [](Calculator& c) { Press(c, "1 , ,"); }},
      {"operator after a name that is no constant", sheetOf(5),
       [](Calculator& c) {
         c.entry.inputText = "abc";
         PressOperator(c, Operator::Plus);
       }},
      {"square overflows", sheetOf(5),
       [](Calculator& c) {
         // The square would be 1E6000, beyond the largest 80-bit extended value of about 1.2E4932,
         // though 1E3000 itself fits.
         c.entry.inputText = "1E3000";
         TakeSquare(c);
       }},
      {"sign of a non-number", sheetOf(5),
       [](Calculator& c) {
         c.entry.inputText = "1,,";
         ChangeSign(c);
       }},
      {"wheel over a non-number", sheetOf(5),
       [](Calculator& c) {
         c.entry.inputText = "1,,";
         WheelUp(c);
       }},
      {"percent of a non-number", sheetOf(5),
       [](Calculator& c) {
         c.entry.inputText = "x";
         Percent(c);
       }},
      // The sheet window's commands.
      {"return to a line without a record", sheetOf(5),
       [](Calculator& c) { ReturnToRecord(c, 7); }},
      {"undo onto a record that fails",
       [](SheetReplacedTest& t, Calculator& c) {
         t.FillSheet(5);
         // FillSheet leaves record 5 current, so Undo lands on record 4, which now squares a
         // number too large for it.
         c.sheet.records[4].number1 = "1E3000";
         c.sheet.records[4].action = "x^2";
       },
       [](Calculator& c) { Undo(c); }},
      {"delete with a broken link",
       [](SheetReplacedTest& t, Calculator& c) {
         t.FillSheet(5);
         // Record 2 is 2 + 1 = 3, so record 3 should start with 3; 77 breaks the link behind the
         // record being deleted.
         c.sheet.records[3].number1 = "77";
       },
       [](Calculator& c) { DeleteRecord(c, 1); }, true},
      // The edit dialog.
      {"edit with a division by zero", sheetOf(5),
       [](Calculator& c) { RecomputeChain(c, "1", "/", true, 1, "0"); }},
      {"edit with a non-number", sheetOf(5),
       [](Calculator& c) { RecomputeChain(c, "1,,", "+", true, 1, "1"); }},
      // Memory.
      {"m+ onto a damaged slot",
       [](SheetReplacedTest& t, Calculator& c) {
         t.FillSheet(5);
         // The entry is a valid 1, so the slot's text is the only thing that can fail.
         c.memory.texts[0] = "garbage";
         c.entry.inputText = "1";
       },
       [](Calculator& c) { MemoryAdd(c); }},
      // Files.
      {"load a missing sheet",
       [](SheetReplacedTest& t, Calculator&) {
         t.FillSheet(5);
         t.fakes.dialogs.QueueFile(t.folder.File("missing.cld"));
       },
       [](Calculator& c) { OpenSheetFile(c); }},
      {"load more constants than the store holds",
       [](SheetReplacedTest& t, Calculator&) {
         t.FillSheet(5);
         // The file declares 700 constants and lists none, so the count alone has to bring about
         // the report.
         std::ofstream(t.folder.File("many.const"), std::ios::binary)
             << "[Main]\r\nmaxnumber=700\r\n";
         t.fakes.dialogs.QueueFile(t.folder.File("many.const"));
       },
       [](Calculator& c) { OpenConstantsFile(c); }},
      {"save into a missing folder",
       [](SheetReplacedTest& t, Calculator&) {
         t.FillSheet(5);
         t.fakes.dialogs.QueueFile(t.folder.File("no/such/folder/a.cld"));
       },
       [](Calculator& c) { SaveSheetAs(c); }},
      // The side calculators.
      {"fraction with a zero denominator", sheetOf(5),
       [](Calculator& c) {
         FractionCalculator f;
         f.numerator1 = "1";
         f.denominator1 = "0";
         f.numerator2 = "1";
         f.denominator2 = "2";
         f.AddFractions(c);
       }},
      {"number in words of a non-number", sheetOf(5),
       [](Calculator& c) {
         NumberInWords w;
         w.numberText = "abc";
         w.Convert(c);
       }},
  };
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.name);
    calc.sheet = SheetTable{};
    calc.entry = EntryFields{};
    calc.memory = MemorySlots{};
    // Written anew for each case, since the delete case leaves its own sheet in this file.
    std::ofstream(folder.File(kAutosaveFile), std::ios::binary | std::ios::trunc) << autosaveBytes;
    loaded = false;
    fakes.dialogs.ClearRecords();
    c.arrange(*this, calc);
    c.act(calc);
    // Without a report nothing was loaded and the comparison would mean nothing. A failure here
    // ends the whole test, so later cases do not run.
    ASSERT_TRUE(loaded) << c.name << ": no error window was shown";
    ExpectSheetIsTheAutosave(c.name);
    // Nothing the step did after the load may have gone to disk.
    if (!c.writesAutosaveFirst) {
      // Skipped where the handler saves first, because the file then rightly holds that case's
      // sheet.
      EXPECT_EQ(DiskAutosave(), autosaveBytes) << c.name;
    }
  }
}

}  // namespace
}  // namespace veltox
