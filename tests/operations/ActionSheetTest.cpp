// The action sheet operations: undo and redo with their enabled states, the record lines,
// returning to a record, deleting one, and the chain recomputation after an edit, driven
// through the model as the sheet window and the edit dialog drive it.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/Calculator.h"
#include "operations/ActionSheet.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/PressKeys.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using Lines = std::vector<std::string>;

struct Row {
  const char* number1;
  const char* action;
  const char* number2;
  const char* result;
};

class ActionSheetTest : public ::testing::Test {
 protected:
  void Press(const std::string& keys) { test::PressKeys(calc, keys); }

  // The sheet 2 + 3 = 5, 5 * 2 = 10, 10 - 1 = 9, 9 * 3 = 27, record 4 current.
  void MakeFourRecords() { Press("2 + 3 * 2 - 1 * 3 ="); }
  void MakeThreeRecords() { Press("2 + 3 * 2 - 1 ="); }
  // A sheet written directly, for chains the keypad cannot type; the last record current.
  void SetSheet(std::initializer_list<Row> rows) {
    int n = 0;
    for (const Row& row : rows) {
      ExpressionRecord& r = calc.sheet.records[++n];
      r = {row.number1, row.number2, row.result, row.action, 1};
    }
    calc.sheet.recordCount = calc.sheet.currentIndex = n;
  }
  Lines SheetLines() const {
    Lines lines;
    for (int n = 1; n <= calc.sheet.recordCount; ++n) lines.push_back(RecordLine(calc.sheet, n));
    return lines;
  }
  std::string Codes() const {
    std::string codes;
    for (const auto& e : fakes.dialogs.errors) codes += (codes.empty() ? "" : " ") + e.code;
    return codes;
  }
  std::string LinkLost(const std::string& old, const std::string& number1) const {
    return messages[Msg::LinkLost] + old + messages[Msg::NotEqual] + number1;
  }
  std::string ContinueQuestion() const {
    return messages[Msg::ErrorPrefix] + messages[Msg::Continue];
  }

  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
};

// ---- undo and redo ----

struct StepCase {
  const char* keys;
  int current;
  int count;
  bool undo;
  bool redo;
  const char* shown;
  const char* expression;
};

TEST_F(ActionSheetTest, UndoRedoStepThroughTheSheetAndSetTheirEnabledStates) {
  const StepCase cases[] = {
      {"", 0, 0, false, false, "0", ""},
      {"2 + 3 =", 1, 1, false, false, "5", "2 + 3 = 5"},
      {"2 + 3 * 2 - 1 =", 3, 3, true, false, "9", "10 - 1 = 9"},
      {"2 + 3 * 2 - 1 = U", 2, 3, true, true, "10", "5 * 2 = 10"},
      {"2 + 3 * 2 - 1 = U U", 1, 3, false, true, "5", "2 + 3 = 5"},
      // Undo is not offered below record 2; nothing moves.
      {"2 + 3 * 2 - 1 = U U U", 1, 3, false, true, "5", "2 + 3 = 5"},
      {"2 + 3 * 2 - 1 = U U R", 2, 3, true, true, "10", "5 * 2 = 10"},
      {"2 + 3 * 2 - 1 = U U R R", 3, 3, true, false, "9", "10 - 1 = 9"},
      // Redo is not offered at the end.
      {"2 + 3 * 2 - 1 = R", 3, 3, true, false, "9", "10 - 1 = 9"},
      // After an undo to record 1 a new evaluation overwrites record 2 and keeps record 3.
      {"2 + 3 * 2 - 1 = U U + 4 =", 2, 3, true, true, "9", "5 + 4 = 9"},
      {"2 + 3 * 2 - 1 = U U + 4 = R", 3, 3, true, false, "9", "10 - 1 = 9"},
  };
  for (const StepCase& c : cases) {
    ClearAll(calc);
    Press(c.keys);
    EXPECT_EQ(calc.sheet.currentIndex, c.current) << c.keys;
    EXPECT_EQ(calc.sheet.recordCount, c.count) << c.keys;
    EXPECT_EQ(calc.commands.undoEnabled, c.undo) << c.keys;
    EXPECT_EQ(calc.commands.redoEnabled, c.redo) << c.keys;
    EXPECT_EQ(calc.entry.inputText, c.shown) << c.keys;
    EXPECT_EQ(calc.entry.expressionText, c.expression) << c.keys;
  }
  EXPECT_EQ(Codes(), "");
}

TEST_F(ActionSheetTest, RestoreTakesTheResultAsNumberOneAndRecordsNothing) {
  MakeThreeRecords();
  const unsigned revision = calc.commands.sheetRevision;
  Undo(calc);
  EXPECT_EQ(calc.entry.number1, "10");
  EXPECT_EQ(calc.entry.entryState, ResultShown);
  EXPECT_EQ(calc.entry.pendingAction, "");
  EXPECT_EQ(SheetLines(), (Lines{"2 + 3 = 5", "5 * 2 = 10", "10 - 1 = 9"}));
  EXPECT_NE(calc.commands.sheetRevision, revision);  // the sheet window's selection follows
  // The chain goes on from the restored result.
  Press("+ 1 =");
  EXPECT_EQ(SheetLines(), (Lines{"2 + 3 = 5", "5 * 2 = 10", "10 + 1 = 11"}));
}

TEST_F(ActionSheetTest, RestoringARecordFromRadiansMakesRadiansCurrent) {
  calc.angleFlag = 0;
  Press("2 + 3 =");
  calc.angleFlag = 1;
  Press("* 2 =");
  Undo(calc);
  EXPECT_EQ(calc.angleFlag, 0);
  Redo(calc);
  EXPECT_EQ(calc.angleFlag, 1);
}

TEST_F(ActionSheetTest, RecordLines) {
  Press("2 + 3 =");
  ClearAll(calc);
  Press("1 6 sqr");
  EXPECT_EQ(RecordLine(calc.sheet, 1), "16 sqr 0 = 4");
  ClearAll(calc);
  Press("2 + 3 =");
  EXPECT_EQ(RecordLine(calc.sheet, 1), "2 + 3 = 5");
}

// ---- return ----

TEST_F(ActionSheetTest, ReturnMakesTheSelectedRecordCurrent) {
  MakeThreeRecords();
  EXPECT_FALSE(ReturnToRecord(calc, -1));
  EXPECT_EQ(calc.sheet.currentIndex, 3);

  EXPECT_TRUE(ReturnToRecord(calc, 0));
  EXPECT_EQ(calc.sheet.currentIndex, 1);
  EXPECT_FALSE(calc.commands.undoEnabled);
  EXPECT_TRUE(calc.commands.redoEnabled);
  EXPECT_EQ(calc.entry.inputText, "5");
  EXPECT_EQ(calc.entry.expressionText, "2 + 3 = 5");
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(ActionSheetTest, ReturnToALineWithoutARecordIsRefused) {
  MakeThreeRecords();
  EXPECT_FALSE(ReturnToRecord(calc, 3));
  ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
  EXPECT_EQ(fakes.dialogs.errors[0].code, "#006");
  EXPECT_EQ(fakes.dialogs.errors[0].message, messages[Msg::CannotReturn]);
  EXPECT_EQ(calc.sheet.currentIndex, 3);
  EXPECT_EQ(calc.entry.inputText, "9");
}

// ---- delete ----

struct DeleteCase {
  const char* keys;
  int line;
  Lines lines;
  int current;
  const char* shown;
};

TEST_F(ActionSheetTest, DeleteMovesTheFollowingRecordsUpAndRecomputesTheChain) {
  const DeleteCase cases[] = {
      {"2 + 3 * 2 - 1 * 3 =", 1, {"2 + 3 = 5", "5 - 1 = 4", "4 * 3 = 12"}, 3, "12"},
      {"2 + 3 * 2 =", 0, {"2 * 2 = 4"}, 1, "4"},
      // The last record goes without a recomputation.
      {"2 + 3 * 2 - 1 =", 2, {"2 + 3 = 5", "5 * 2 = 10"}, 2, "10"},
      // Whatever was current, the last record is current afterwards.
      {"2 + 3 * 2 - 1 = U U", 1, {"2 + 3 = 5", "5 - 1 = 4"}, 2, "4"},
      // No line selected: nothing happens.
      {"2 + 3 * 2 =", -1, {"2 + 3 = 5", "5 * 2 = 10"}, 2, "10"},
      // The only record: the sheet is cleared.
      {"2 + 3 =", 0, {}, 0, "0"},
  };
  for (const DeleteCase& c : cases) {
    ClearAll(calc);
    Press(c.keys);
    DeleteRecord(calc, c.line);
    EXPECT_EQ(SheetLines(), c.lines) << c.keys << " line " << c.line;
    EXPECT_EQ(calc.sheet.currentIndex, c.current) << c.keys << " line " << c.line;
    EXPECT_EQ(calc.entry.inputText, c.shown) << c.keys << " line " << c.line;
    EXPECT_FALSE(calc.commands.redoEnabled) << c.keys;
    EXPECT_EQ(calc.commands.undoEnabled, c.current >= 2) << c.keys;
  }
  EXPECT_EQ(Codes(), "");
  EXPECT_EQ(calc.commands.statusCount, "Всего выр.: 0");
}

TEST_F(ActionSheetTest, DeleteUpdatesTheCountAndTheExpressionLine) {
  MakeFourRecords();
  DeleteRecord(calc, 1);
  EXPECT_EQ(calc.sheet.recordCount, 3);
  EXPECT_EQ(calc.commands.statusCount, "Всего выр.: 3");
  EXPECT_EQ(calc.entry.expressionText, "4 * 3 = 12");
  EXPECT_EQ(calc.entry.number1, "12");
}

TEST_F(ActionSheetTest, DeleteGivesANegatedLinkTheNegatedValue) {
  Press("2 + 3 = +/- * 2 =");
  ASSERT_EQ(SheetLines(), (Lines{"2 + 3 = 5", "-5 * 2 = -10"}));
  DeleteRecord(calc, 0);
  EXPECT_EQ(SheetLines(), (Lines{"-2 * 2 = -4"}));
  EXPECT_EQ(Codes(), "");
}

TEST_F(ActionSheetTest, DeleteStopsAtABrokenLink) {
  SetSheet(
      {{"2", "+", "3", "5"}, {"5", "*", "2", "10"}, {"7", "-", "1", "6"}, {"6", "*", "2", "12"}});
  DeleteRecord(calc, 0);
  ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
  EXPECT_EQ(fakes.dialogs.errors[0].code, "#002");
  EXPECT_EQ(fakes.dialogs.errors[0].message, LinkLost("10", "7"));
  // The records from the break on keep their values in their new places.
  EXPECT_EQ(SheetLines(), (Lines{"2 * 2 = 4", "7 - 1 = 6", "6 * 2 = 12"}));
  EXPECT_EQ(calc.sheet.currentIndex, 3);
  EXPECT_EQ(calc.entry.inputText, "12");
}

TEST_F(ActionSheetTest, DeleteComparesAndStoresStandardNumberTexts) {
  // «5,0» and «05» are the number 5; a constant's name stands for its value.
  calc.constants.PutAt(0, "k", "2", "");
  SetSheet({{"1", "+", "4", "5"}, {"5,0", "*", "k", "10"}, {"010", "+", "0,50", "10,5"}});
  DeleteRecord(calc, 0);
  EXPECT_EQ(SheetLines(), (Lines{"1 * 2 = 2", "2 + 0,5 = 2,5"}));
  EXPECT_EQ(Codes(), "");
}

TEST_F(ActionSheetTest, DeleteAsksWhenARecordCannotBeComputedAndGoesOnWithYes) {
  // Record 2 becomes the square root of -16; with Yes it keeps its values and the chain goes
  // on from its stored result, so record 3's stale result is still put right.
  SetSheet({{"-16", "+", "20", "4"}, {"4", "sqr", "0", "2"}, {"2", "+", "1", "99"}});
  fakes.dialogs.QueueAnswer(Answer::Yes);
  DeleteRecord(calc, 0);
  ASSERT_EQ(fakes.dialogs.asks.size(), 1u);
  EXPECT_EQ(fakes.dialogs.asks[0].text, ContinueQuestion());
  EXPECT_EQ(fakes.dialogs.asks[0].kind, Question::WarningYesNo);
  EXPECT_EQ(SheetLines(), (Lines{"4 sqr 0 = 2", "2 + 1 = 3"}));
}

// ---- edit: the chain recomputation ----

struct EditCase {
  const char* number1;
  const char* action;
  bool allFollowing;
  int start;
  const char* number2;
  Lines lines;
  const char* errors;
};

TEST_F(ActionSheetTest, EditRecomputesTheRecordAndTheLinkedOnesAfterIt) {
  const EditCase cases[] = {
      {"5", "+", true, 2, "2", {"2 + 3 = 5", "5 + 2 = 7", "7 - 1 = 6"}, ""},
      // Without the box only the record changes; its successor's link is still tested.
      {"5", "+", false, 2, "2", {"2 + 3 = 5", "5 + 2 = 7", "10 - 1 = 9"}, ""},
      {"4", "+", true, 1, "3", {"4 + 3 = 7", "7 * 2 = 14", "14 - 1 = 13"}, ""},
      {"10", "*", true, 3, "2", {"2 + 3 = 5", "5 * 2 = 10", "10 * 2 = 20"}, ""},
      {"5",
       "sqr",
       true,
       2,
       "0",
       {"2 + 3 = 5", "5 sqr 0 = 2,23606797749979", "2,23606797749979 - 1 = 1,23606797749979"},
       ""},
      // A number that is none: reported, and the sheet stays.
      {"5", "+", true, 2, "abc", {"2 + 3 = 5", "5 * 2 = 10", "10 - 1 = 9"}, "#015"},
      {"1,,", "+", true, 1, "3", {"2 + 3 = 5", "5 * 2 = 10", "10 - 1 = 9"}, "#015"},
      // The empty text counts as 0.
      {"5", "*", true, 2, "", {"2 + 3 = 5", "5 *  = 0", "0 - 1 = -1"}, ""},
  };
  for (const EditCase& c : cases) {
    ClearAll(calc);
    fakes.dialogs.ClearRecords();
    MakeThreeRecords();
    RecomputeChain(calc, c.number1, c.action, c.allFollowing, c.start, c.number2);
    EXPECT_EQ(SheetLines(), c.lines) << c.number1 << c.action << c.number2 << " at " << c.start;
    EXPECT_EQ(Codes(), c.errors) << c.number1 << c.action << c.number2 << " at " << c.start;
  }
}

TEST_F(ActionSheetTest, EditKeepsTheCurrentRecordAndShowsItRecomputed) {
  MakeThreeRecords();
  Undo(calc);
  RecomputeChain(calc, "4", "+", true, 1, "3");
  EXPECT_EQ(calc.sheet.currentIndex, 2);
  EXPECT_EQ(calc.entry.inputText, "14");
  EXPECT_EQ(calc.entry.expressionText, "7 * 2 = 14");
  EXPECT_TRUE(calc.commands.undoEnabled);
  EXPECT_TRUE(calc.commands.redoEnabled);
}

TEST_F(ActionSheetTest, EditGivesANegatedLinkTheNegatedResult) {
  Press("2 + 3 = +/- * 2 =");
  RecomputeChain(calc, "4", "+", true, 1, "3");
  EXPECT_EQ(SheetLines(), (Lines{"4 + 3 = 7", "-7 * 2 = -14"}));
  EXPECT_EQ(Codes(), "");
}

TEST_F(ActionSheetTest, EditStopsAtABrokenLinkAlsoWithTheBoxCleared) {
  for (bool allFollowing : {true, false}) {
    SetSheet({{"2", "+", "3", "5"}, {"5", "*", "2", "10"}, {"7", "-", "1", "6"}});
    fakes.dialogs.ClearRecords();
    RecomputeChain(calc, "5", "+", allFollowing, 2, "2");
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u) << allFollowing;
    EXPECT_EQ(fakes.dialogs.errors[0].code, "#002");
    EXPECT_EQ(fakes.dialogs.errors[0].message, LinkLost("10", "7"));
    EXPECT_EQ(SheetLines(), (Lines{"2 + 3 = 5", "5 + 2 = 7", "7 - 1 = 6"})) << allFollowing;
  }
}

// The recomputation leaves errno alone too: a domain error recorded earlier makes a record
// that fails a bad argument, and asks nothing where every record computes.
TEST_F(ActionSheetTest, EditAfterADomainErrorAsksOnlyWhereARecordFails) {
  SetSheet({{"2", "+", "3", "5"}, {"5", "*", "2", "10"}});
  errno = EDOM;
  RecomputeChain(calc, "4", "+", true, 1, "3");
  EXPECT_EQ(SheetLines(), (Lines{"4 + 3 = 7", "7 * 2 = 14"}));
  EXPECT_TRUE(fakes.dialogs.NothingShown());

  SetSheet({{"1", "ctg", "0", "57,2899616307594"}});
  errno = EDOM;
  fakes.dialogs.QueueAnswer(Answer::Yes);
  RecomputeChain(calc, "0", "ctg", true, 1, "0");
  EXPECT_EQ(Codes(), "#014");
  EXPECT_EQ(fakes.dialogs.asks.size(), 1u);
}

TEST_F(ActionSheetTest, EditAsksWhenARecordCannotBeComputedAndGoesOnWithYes) {
  SetSheet({{"4", "+", "5", "9"}, {"9", "sqr", "0", "3"}, {"3", "+", "1", "99"}});
  fakes.dialogs.QueueAnswer(Answer::Yes);
  RecomputeChain(calc, "-20", "+", true, 1, "5");
  ASSERT_EQ(fakes.dialogs.asks.size(), 1u);
  EXPECT_EQ(fakes.dialogs.asks[0].text, ContinueQuestion());
  // The failed record keeps every value; the next one takes its stored result.
  EXPECT_EQ(SheetLines(), (Lines{"-20 + 5 = -15", "9 sqr 0 = 3", "3 + 1 = 4"}));
}

TEST_F(ActionSheetTest, EditOfAnUnknownActionAsksToo) {
  MakeThreeRecords();
  fakes.dialogs.QueueAnswer(Answer::Yes);
  RecomputeChain(calc, "5", "cos2", true, 2, "2");
  EXPECT_EQ(fakes.dialogs.asks.size(), 1u);
  EXPECT_EQ(Codes(), "");
  EXPECT_EQ(SheetLines(), (Lines{"2 + 3 = 5", "5 * 2 = 10", "10 - 1 = 9"}));
}

TEST_F(ActionSheetTest, EditFormatsResultsByThePrecisionSettings) {
  calc.settings.precisionType = 1;  // accounting: two decimals
  Press("2 + 3 * 2 =");
  ASSERT_EQ(SheetLines(), (Lines{"2 + 3 = 5,00", "5,00 * 2 = 10,00"}));
  RecomputeChain(calc, "4", "+", true, 1, "3");
  EXPECT_EQ(SheetLines(), (Lines{"4 + 3 = 7,00", "7,00 * 2 = 14,00"}));
}

TEST_F(ActionSheetTest, ConstantNamesStayNamesAndAreLookedUpAgain) {
  calc.constants.PutAt(0, "k", "2", "");
  SetSheet({{"2", "+", "3", "5"}, {"5", "*", "k", "10"}, {"10", "-", "1", "9"}});
  calc.constants.PutAt(0, "k", "3", "");
  RecomputeWholeSheet(calc);
  EXPECT_EQ(SheetLines(), (Lines{"2 + 3 = 5", "5 * k = 15", "15 - 1 = 14"}));
  EXPECT_EQ(Codes(), "");
}

// Nothing to recompute: no restore, no change of the unit or the numbers.
TEST_F(ActionSheetTest, WholeSheetRecomputationOfAnEmptySheetDoesNothing) {
  calc.entry.number1 = "7";
  calc.entry.inputText = "7";
  calc.entry.pendingAction = "+";
  RecomputeWholeSheet(calc);
  EXPECT_EQ(calc.sheet.recordCount, 0);
  EXPECT_EQ(calc.angleFlag, 1);
  EXPECT_EQ(calc.entry.number1, "7");
  EXPECT_EQ(calc.entry.inputText, "7");
  EXPECT_EQ(calc.entry.pendingAction, "+");
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

// The edit dialog's "%" gives the four operators their percent form and leaves every other
// action, the empty one included, as it is (the keypad's "%" would make that one "%").
TEST_F(ActionSheetTest, EditDialogPercentTurnsOnlyTheFourOperatorsIntoPercentForms) {
  const struct {
    const char* action;
    const char* expected;
  } cases[] = {
      {"+", "+%"},    {"-", "-%"}, {"*", "*%"}, {"/", "/%"},    {"+%", "+%"},   {"/%", "/%"},
      {"sqr", "sqr"}, {"", ""},    {"%", "%"},  {"x^2", "x^2"}, {"sin", "sin"}, {"Rn,00", "Rn,00"},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentAction(c.action), c.expected) << c.action;
}

// ---- a refused recomputation brings back the autosave ----

class RefusedRecomputationTest : public ActionSheetTest {
 protected:
  RefusedRecomputationTest() { calc.dataFolder = folder.Slash(); }
  test::TempFolder folder;
};

TEST_F(RefusedRecomputationTest, DeleteAnsweredNoReloadsTheSheetFromBeforeTheDeletion) {
  SetSheet({{"-16", "+", "20", "4"}, {"4", "sqr", "0", "2"}, {"2", "+", "1", "3"}});
  DeleteRecord(calc, 0);  // the empty queue answers No
  ASSERT_EQ(fakes.dialogs.asks.size(), 1u);
  EXPECT_EQ(SheetLines(), (Lines{"-16 + 20 = 4", "4 sqr 0 = 2", "2 + 1 = 3"}));
  EXPECT_EQ(calc.sheet.currentIndex, 3);
}

TEST_F(RefusedRecomputationTest, EditAnsweredNoReloadsTheSheetFromBeforeTheDialog) {
  SetSheet({{"4", "+", "5", "9"}, {"9", "sqr", "0", "3"}, {"3", "+", "1", "4"}});
  Autosave(calc);  // as the sheet window does when it opens the dialog
  RecomputeChain(calc, "-20", "+", true, 1, "5");
  ASSERT_EQ(fakes.dialogs.asks.size(), 1u);
  EXPECT_EQ(SheetLines(), (Lines{"4 + 5 = 9", "9 sqr 0 = 3", "3 + 1 = 4"}));
  EXPECT_EQ(calc.sheet.currentIndex, 3);
}

// The autosave on disk may be older than the sheet: its last write failed, or nothing wrote it
// since a file was loaded. No must bring back the sheet the command started from, never that
// file, and the autosave is then rewritten from it.
TEST_F(RefusedRecomputationTest, NoBringsBackTheSheetFromBeforeNotAnOlderAutosave) {
  struct Case {
    const char* name;
    std::function<void(Calculator&)> command;
  };
  const Case cases[] = {
      {"edit", [](Calculator& c) { RecomputeChain(c, "-20", "+", true, 1, "5"); }},
      // c + 0 = 4 with c now -16: record 2 becomes the root of -16.
      {"constants change", [](Calculator& c) { RecomputeWholeSheet(c); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSheet({{"1", "+", "1", "2"}});
    ASSERT_EQ(Autosave(calc), Saved::Yes);
    calc.constants.Clear();
    calc.constants.PutAt(0, "c", "-16", "");
    SetSheet({{"c", "+", "0", "4"}, {"4", "sqr", "0", "2"}, {"2", "+", "1", "3"}});
    calc.sheet.currentIndex = 2;
    fakes.dialogs.ClearRecords();
    c.command(calc);
    ASSERT_EQ(fakes.dialogs.asks.size(), 1u);
    EXPECT_TRUE(fakes.dialogs.errors.empty());
    const Lines before{"c + 0 = 4", "4 sqr 0 = 2", "2 + 1 = 3"};
    EXPECT_EQ(SheetLines(), before);
    EXPECT_EQ(calc.sheet.currentIndex, 2);
    EXPECT_EQ(calc.entry.expressionText, "4 sqr 0 = 2");
    LoadAutosave(calc);
    EXPECT_EQ(SheetLines(), before);
  }
}

// A folder in the autosave's place: neither the autosave before the command nor its rewrite
// after No can be written, and No still brings back the whole sheet.
TEST_F(RefusedRecomputationTest, NoBringsBackTheSheetWhenTheAutosaveCannotBeWritten) {
  std::filesystem::create_directory(test::TempFolder::Fs(folder.File("AutoSave.cld")));
  struct Case {
    const char* name;
    std::function<void(Calculator&)> command;
  };
  const Case cases[] = {
      {"edit", [](Calculator& c) { RecomputeChain(c, "-20", "+", true, 1, "5"); }},
      {"delete", [](Calculator& c) { DeleteRecord(c, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSheet({{"-16", "+", "20", "4"}, {"4", "sqr", "0", "2"}, {"2", "+", "1", "3"}});
    fakes.dialogs.ClearRecords();
    c.command(calc);
    ASSERT_EQ(fakes.dialogs.asks.size(), 1u);
    EXPECT_EQ(SheetLines(), (Lines{"-16 + 20 = 4", "4 sqr 0 = 2", "2 + 1 = 3"}));
    EXPECT_EQ(calc.sheet.currentIndex, 3);
    // Only the failed writes are reported.
    for (const auto& e : fakes.dialogs.errors) EXPECT_EQ(e.code, "#041");
  }
}

TEST_F(RefusedRecomputationTest, AutosaveLoadedFromTheErrorWindowEndsTheRecomputation) {
  SetSheet({{"10", "/", "2", "5"}, {"5", "+", "1", "6"}});
  Autosave(calc);
  // "Загрузить автосохранение" while the division by zero is shown.
  fakes.dialogs.onShowError = [this](const auto&) { LoadAutosave(calc); };
  RecomputeChain(calc, "10", "/", true, 1, "0");
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#010"});
  EXPECT_TRUE(fakes.dialogs.asks.empty());
  EXPECT_EQ(SheetLines(), (Lines{"10 / 2 = 5", "5 + 1 = 6"}));
}

TEST_F(RefusedRecomputationTest, AutosaveLoadedAtABrokenLinkEndsTheDeletion) {
  SetSheet(
      {{"2", "+", "3", "5"}, {"5", "*", "2", "10"}, {"7", "-", "1", "6"}, {"6", "*", "2", "12"}});
  // "Загрузить автосохранение" while "#002" is shown: the sheet from before the deletion.
  fakes.dialogs.onShowError = [this](const auto&) { LoadAutosave(calc); };
  DeleteRecord(calc, 0);
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#002"});
  EXPECT_EQ(SheetLines(), (Lines{"2 + 3 = 5", "5 * 2 = 10", "7 - 1 = 6", "6 * 2 = 12"}));
  EXPECT_EQ(calc.sheet.currentIndex, 4);
}

// ---- opening a record for editing ----

class EditOpeningTest : public ActionSheetTest {
 protected:
  EditOpeningTest() { calc.dataFolder = folder.Slash(); }
  test::TempFolder folder;
};

// The autosave written on opening holds the sheet as it stood then, not an older one: it is what
// the user finds after the program ended with the dialog open. A line without a record opens
// nothing and writes nothing.
TEST_F(EditOpeningTest, OpeningARecordWritesTheSheetAsItStandsToTheAutosave) {
  const Lines older{"1 + 1 = 2"};
  const Lines current{"2 + 3 = 5", "5 * 2 = 10", "10 - 1 = 9"};
  const struct {
    int line;
    int record;
  } cases[] = {{0, 1}, {2, 3}, {-1, 0}, {3, 0}, {10, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line);
    SetSheet({{"1", "+", "1", "2"}});
    ASSERT_EQ(Autosave(calc), Saved::Yes);
    SetSheet({{"2", "+", "3", "5"}, {"5", "*", "2", "10"}, {"10", "-", "1", "9"}});
    calc.sheet.currentIndex = 2;
    fakes.dialogs.ClearRecords();
    EXPECT_EQ(EditRecord(calc, c.line), c.record);
    EXPECT_TRUE(fakes.dialogs.NothingShown());
    // Opening changes nothing in memory.
    EXPECT_EQ(SheetLines(), current);
    EXPECT_EQ(calc.sheet.currentIndex, 2);
    SetSheet({{"9", "+", "9", "18"}});
    LoadAutosave(calc);
    EXPECT_EQ(SheetLines(), c.record ? current : older);
  }
}

// The memory file cannot be written, and the error window loads the autosave meanwhile: the
// sheet the line was chosen in is gone, so no dialog opens on it.
TEST_F(EditOpeningTest, AutosaveLoadedWhileItsWriteIsReportedOpensNoRecord) {
  std::filesystem::create_directory(test::TempFolder::Fs(folder.File(kMemoryFile)));
  calc.memory.texts[0] = "5";
  SetSheet({{"2", "+", "3", "5"}, {"5", "*", "2", "10"}, {"10", "-", "1", "9"}});
  fakes.dialogs.onShowError = [this](const auto&) { LoadAutosave(calc); };
  EXPECT_EQ(EditRecord(calc, 2), 0);
  ASSERT_FALSE(fakes.dialogs.errors.empty());
  EXPECT_EQ(fakes.dialogs.errors.front().code, "#041");
}

}  // namespace
}  // namespace veltox
