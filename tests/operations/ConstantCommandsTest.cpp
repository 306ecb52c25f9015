// The commands on the constants store: delete, clear and move with their questions and the
// whole-sheet recomputation, the add-and-edit dialog's save with its checks, and the search.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Calculator.h"
#include "operations/ActionSheet.h"
#include "operations/ConstantCommands.h"
#include "operations/EngineeringWindowLogic.h"
#include "operations/EvaluationStep.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/PressKeys.h"

namespace veltox {
namespace {

using Names = std::vector<std::string>;
using Codes = std::vector<std::string>;

// The expected text is compared whole, so the line break and the trailing space count. The code
// "#054" is shared with the message for an overlong name, which is why the text is checked as well
// as the code.
constexpr const char* kIsNumber =
    "Константа не может быть числом.\nРекомендовано нажать \"пропустить\". ";

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with its own
// calculator, store and fake dialogs. Cases looped over inside one test share them and have to
// reset what they use.
class ConstantCommandsTest : public ::testing::Test {
 protected:
  // Appends by writing to the slot just past the last one. It goes straight to the store, without
  // SaveConstant's checks, dialogs or recomputation, so tests can set up empty and repeated names.
  // A failed ASSERT here leaves this helper but not the calling test.
  void Add(const std::string& name, const std::string& value, const std::string& comment = "") {
    ASSERT_TRUE(calc.constants.PutAt(calc.constants.Count(), name, value, comment));
  }
  void AddNames(const Names& names) {
    for (const std::string& name : names) Add(name, "1");
  }
  // Names come back in slot order, so comparing the vectors checks the order of the constants as
  // well as which ones are there. The move cases depend on that.
  Names StoreNames() const { return NamesOf(calc.constants); }
  Names FoundNames() const { return NamesOf(calc.search.found); }
  static Names NamesOf(const ConstantsStore& store) {
    Names names;
    for (int i = 0; i < store.Count(); ++i) names.push_back(store.RecordAt(i).name);
    return names;
  }
  std::string Line(int n) const { return RecordLine(calc.sheet, n); }
  // 5 * k = 10, 10 + 1 = 11 with k = 2, typed as the engineering window inserts a name.
  void SheetNamingK() {
    // Needs a free slot in the store. The second record starts from the first one's result, so a
    // later change of k must show in both lines: with k = 3 they become 15 and 16.
    Add("k", "2");
    test::PressKeys(calc, "5 *");
    InsertConstantName(calc, calc.constants.IndexOfName("k"));
    test::PressKeys(calc, "+ 1 =");
    ASSERT_EQ(Line(1), "5 * k = 10");
    ASSERT_EQ(Line(2), "10 + 1 = 11");
  }

  // Members are initialised in the order they are declared. The calculator is built from the ports
  // and the message table, so both have to stand above it.
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
};

// ---- delete, clear, move ----

TEST_F(ConstantCommandsTest, StoreCommandsOnTheSelectedLine) {
  enum class Command { Delete, Clear, Up, Down };
  struct Case {
    const char* what;
    Command command;
    int selected;
    // Set for the cases that ask nothing too. For those, NothingShown proves that no dialog came
    // up to use it.
    Answer answer;
    Names expected;
    const char* question;  // nullptr: nothing asked
  };
  const char* deleteB = "Вы действительно хотите удалить константу b ?";
  const char* clearAll = "Вы действительно хотите удалить все константы? ";
  const Case cases[] = {
      {"delete, yes", Command::Delete, 1, Answer::Yes, {"a", "c"}, deleteB},
      {"delete, no", Command::Delete, 1, Answer::No, {"a", "b", "c"}, deleteB},
      {"delete without a selection", Command::Delete, -1, Answer::Yes, {"a", "b", "c"}, nullptr},
      {"delete past the end", Command::Delete, 3, Answer::Yes, {"a", "b", "c"}, nullptr},
      {"clear, yes", Command::Clear, -1, Answer::Yes, {}, clearAll},
      {"clear, no", Command::Clear, 1, Answer::No, {"a", "b", "c"}, clearAll},
      {"up", Command::Up, 1, Answer::No, {"b", "a", "c"}, nullptr},
      {"up from the first", Command::Up, 0, Answer::No, {"a", "b", "c"}, nullptr},
      {"up without a selection", Command::Up, -1, Answer::No, {"a", "b", "c"}, nullptr},
      {"down", Command::Down, 1, Answer::No, {"a", "c", "b"}, nullptr},
      {"down from the last", Command::Down, 2, Answer::No, {"a", "b", "c"}, nullptr},
      {"down without a selection", Command::Down, -1, Answer::No, {"a", "b", "c"}, nullptr},
  };
  for (const Case& c : cases) {
    // Each case starts again from a, b, c, because the one before may have removed or reordered
    // them. The dialog records are emptied too, so that exactly one question can be expected per
    // case.
    calc.constants.Clear();
    AddNames({"a", "b", "c"});
    fake.dialogs.ClearRecords();
    fake.dialogs.answers = {c.answer};
    // Read after the store is filled, so that a difference later on can come only from the command
    // under test.
    const unsigned listRevision = calc.commands.constListRevision;
    switch (c.command) {
      case Command::Delete:
        DeleteConstant(calc, c.selected);
        break;
      case Command::Clear:
        ClearConstants(calc);
        break;
      case Command::Up:
        MoveConstantUp(calc, c.selected);
        break;
      case Command::Down:
        MoveConstantDown(calc, c.selected);
        break;
    }
    EXPECT_EQ(StoreNames(), c.expected) << c.what;
    if (c.question) {
      // An ASSERT rather than an EXPECT, because the next lines read asks[0], which does not exist
      // if nothing was asked.
      ASSERT_EQ(fake.dialogs.asks.size(), 1u) << c.what;
      EXPECT_EQ(fake.dialogs.asks[0].text, c.question) << c.what;
      EXPECT_EQ(fake.dialogs.asks[0].kind, Question::YesNo) << c.what;
      EXPECT_EQ(fake.dialogs.asks[0].title, "") << c.what;  // the main window's caption
    } else {
      EXPECT_TRUE(fake.dialogs.NothingShown()) << c.what;
    }
    // A delete without a selection does nothing at all; everything else rebuilds the list.
    const bool untouched = c.command == Command::Delete && !c.question;
    EXPECT_EQ(calc.commands.constListRevision != listRevision, !untouched) << c.what;
  }
}

TEST_F(ConstantCommandsTest, DeleteAndClearRecomputeTheSheetWhateverTheAnswer) {
  SheetNamingK();
  // Writing to an occupied slot replaces that constant. The store does not tell the sheet, so the
  // lines still show the results for k = 2 until a command recomputes them.
  calc.constants.PutAt(0, "k", "3", "");  // changed behind the sheet's back
  fake.dialogs.answers = {Answer::No};
  // The answer No keeps k in the store, but the sheet is computed again with its new value: 5 * 3
  // = 15, then 15 + 1 = 16. The input follows the last result.
  ClearConstants(calc);
  EXPECT_EQ(Line(1), "5 * k = 15");
  EXPECT_EQ(Line(2), "15 + 1 = 16");
  EXPECT_EQ(calc.entry.inputText, "16");

  calc.constants.PutAt(0, "k", "4", "");
  fake.dialogs.answers = {Answer::No};
  DeleteConstant(calc, 0);
  EXPECT_EQ(Line(1), "5 * k = 20");
  // Neither recomputation reports an error, since k is still in the store after both refusals.
  EXPECT_EQ(fake.dialogs.ErrorCodes(), Codes{});

  // Moving changes no value: the sheet stays as it is.
  Add("m", "1");
  // The constant m gives k a line to move below. With k = 5 a recomputation would give 25, so a
  // line still showing 20 proves that the move did not start one.
  calc.constants.PutAt(0, "k", "5", "");
  MoveConstantDown(calc, 0);
  EXPECT_EQ(Line(1), "5 * k = 20");
}

TEST_F(ConstantCommandsTest, DeletingAConstantTheSheetNamesReportsIt) {
  // Record 1 names k: the recomputation refuses the sheet at once and changes nothing.
  SheetNamingK();
  fake.dialogs.answers = {Answer::Yes};
  DeleteConstant(calc, 0);
  EXPECT_EQ(StoreNames(), Names{});
  EXPECT_EQ(fake.dialogs.ErrorCodes(), Codes{"#015"});
  EXPECT_EQ(Line(1), "5 * k = 10");

  // A later record names it: that record cannot be computed, and the user goes on.
  ClearAll(calc);
  // Drops the #015 reported above, so the codes and questions checked below belong to the second
  // deletion alone. The store is empty by now, so m lands in slot 0, the index that the insertion
  // and the deletion use.
  fake.dialogs.ClearRecords();
  Add("m", "2");
  // Pressing * completes 5 + 1 as record 1 and carries its result, 6, into record 2. This puts the
  // constant's name in the later record only.
  test::PressKeys(calc, "5 + 1 *");
  InsertConstantName(calc, 0);
  test::PressKeys(calc, "=");
  ASSERT_EQ(Line(2), "6 * m = 12");
  // Two answers are needed: the first confirms the deletion, the second tells the warning about
  // the record that cannot be computed to go on.
  fake.dialogs.answers = {Answer::Yes, Answer::Yes};
  DeleteConstant(calc, 0);
  // The closing restore of the current record meets the unknown name once more.
  EXPECT_EQ(fake.dialogs.ErrorCodes(), (Codes{"#015", "#001r"}));
  ASSERT_EQ(fake.dialogs.asks.size(), 2u);
  EXPECT_EQ(fake.dialogs.asks[1].kind, Question::WarningYesNo);
  EXPECT_EQ(Line(1), "5 + 1 = 6");
  // The record that failed keeps its old text and result, although m is no longer in the store.
  EXPECT_EQ(Line(2), "6 * m = 12");
}

// ---- the add-and-edit dialog ----

TEST_F(ConstantCommandsTest, TheDialogOpensWithDefaultsOrTheSlot) {
  // The preset comment is the date and time of the clock passed in. The fake clock stands still,
  // so the exact text can be expected.
  const Constant fresh = NewConstantFields(fake.clock);
  EXPECT_EQ(fresh.name, "NewConst");
  EXPECT_EQ(fresh.value, "0");
  EXPECT_EQ(fresh.comment, "21.12.2026 || 10:30:00");
  Add("g", "9,81", "ускорение\nсвободного падения");
  Add("", "", "");
  const Constant g = ConstantFieldsAt(calc.constants, 0);
  EXPECT_EQ(g.name, "g");
  EXPECT_EQ(g.value, "9,81");
  EXPECT_EQ(g.comment, "ускорение\nсвободного падения");
  // An empty name and an empty value are both shown as Err, while an empty comment stays empty.
  const Constant empty = ConstantFieldsAt(calc.constants, 1);
  EXPECT_EQ(empty.name, "Err");
  EXPECT_EQ(empty.value, "Err");
  EXPECT_EQ(empty.comment, "");
}

TEST_F(ConstantCommandsTest, SaveChecksTheTextsAndGoesByTheName) {
  struct Case {
    const char* name;
    const char* value;
    bool written;
    Codes errors;
    Names names;
    // The whole store after the save. A name already there is overwritten in its slot, a new one
    // is added at the end. "G" is added beside "g", so saving tells upper from lower case, unlike
    // the search.
    const char* valueOfG;
  };
  const Case cases[] = {
      {"3,14", "1", false, {"#054"}, {"g"}, "9,81"},
      {"1E5", "1", false, {"#054"}, {"g"}, "9,81"},
      {"pi", "3,14", true, {}, {"g", "pi"}, "9,81"},
      {"x", "abc", false, {"#015"}, {"g"}, "9,81"},
      // A value is a number, never another constant's name.
      {"x", "g", false, {"#015"}, {"g"}, "9,81"},
      {"g", "9,8", true, {}, {"g"}, "9,8"},
      {"g2", "9,8", true, {}, {"g", "g2"}, "9,81"},
      {"G", "6,67E-11", true, {}, {"g", "G"}, "9,81"},
      {"", "2,5", true, {}, {"g", ""}, "9,81"},
  };
  for (const Case& c : cases) {
    calc.constants.Clear();
    Add("g", "9,81");
    fake.dialogs.ClearRecords();
    EXPECT_EQ(SaveConstant(calc, c.name, c.value, "комм."), c.written) << c.name;
    EXPECT_EQ(fake.dialogs.ErrorCodes(), c.errors) << c.name;
    EXPECT_EQ(StoreNames(), c.names) << c.name;
    // Shows whether g itself was overwritten: it reads 9,8 only in the case that saves under
    // exactly that name, and 9,81 in the others. The value comes back as the text that was
    // entered.
    EXPECT_EQ(calc.constants.LookupValue("g"), c.valueOfG) << c.name;
    if (c.errors == Codes{"#054"}) {
      EXPECT_EQ(fake.dialogs.errors[0].message, kIsNumber);
    }
  }
  // An empty name is kept, and listed as Err.
  EXPECT_EQ(calc.constants.ListLine(1), "Err = 2,5   // комм.");
}

TEST_F(ConstantCommandsTest, SavingIntoAFullStoreReportsBothCodes) {
  // Fills all slots but one, since i stops at kCapacity - 2. The names differ, so c0 can later be
  // replaced by name.
  for (int i = 0; i + 1 < ConstantsStore::kCapacity; ++i) Add("c" + std::to_string(i), "1");
  SheetNamingK();  // k takes the last slot
  fake.dialogs.ClearRecords();
  const unsigned listRevision = calc.commands.constListRevision;
  EXPECT_FALSE(SaveConstant(calc, "new", "1", ""));
  // The order matters: "050" comes first, without a number sign, and the next check takes the
  // message of the second report.
  EXPECT_EQ(fake.dialogs.ErrorCodes(), (Codes{"050", "052"}));
  EXPECT_EQ(fake.dialogs.errors[1].message, "Не удалось добавить константу. ");
  // Replacing one still works, and the list and sheet follow all the same.
  EXPECT_NE(calc.commands.constListRevision, listRevision);
  // The name c0 already has a slot, so this save needs no free one.
  EXPECT_TRUE(SaveConstant(calc, "c0", "2", ""));
  EXPECT_EQ(calc.constants.LookupValue("c0"), "2");
}

TEST_F(ConstantCommandsTest, SavingRecomputesTheRecordsThatNameTheConstant) {
  SheetNamingK();
  // In contrast to PutAt, SaveConstant also brings the sheet up to date: 5 * 3 = 15 is carried
  // into 15 + 1 = 16.
  ASSERT_TRUE(SaveConstant(calc, "k", "3", ""));
  EXPECT_EQ(Line(1), "5 * k = 15");
  EXPECT_EQ(Line(2), "15 + 1 = 16");
  EXPECT_EQ(calc.entry.inputText, "16");
  // A refused save changes nothing.
  EXPECT_FALSE(SaveConstant(calc, "k", "abc", ""));
  // The value "abc" is not a number, so k keeps 3 and the line keeps its result.
  EXPECT_EQ(Line(1), "5 * k = 15");
}

// The longest name and comment the dialog takes read back from every file (the sheet files'
// test writes them); one character more is refused with its message and nothing is stored.
TEST_F(ConstantCommandsTest, SaveTakesNamesAndCommentsUpToTheLongestTheFilesReadBack) {
  using Reports = std::vector<test::RecordingDialogs::ErrorReport>;
  std::string widest;  // 2048 characters of four bytes each: the readers' 8192 bytes
  for (int i = 0; i < 2048; ++i) widest += "\U0010FFFD";
  // The limit counts characters, not bytes: 2049 letters n take 2049 bytes and are refused, while
  // 2048 wide characters taking 8192 bytes are accepted.
  const Reports nameTooLong{{"#054", "Имя константы не может быть длиннее 2048 знаков. "}};
  // Shares the code "052" with the report for a full store, so only the longer text tells the two
  // apart.
  const Reports commentTooLong{
      {"052",
       "Не удалось добавить константу. Комментарий к константе не может быть длиннее 2048 "
       "знаков. "}};
  struct Case {
    const char* what;
    std::string name;
    std::string comment;
    Reports errors;
  };
  const Case cases[] = {
      {"the longest", widest, widest, {}},
      {"a name of 2049 characters", std::string(2049, 'n'), "", nameTooLong},
      {"the name of 8200 characters", std::string(8200, 'n'), "", nameTooLong},
      {"a comment of 2049 characters", "x", widest + "к", commentTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calc.constants.Clear();
    Add("g", "9,81");
    fake.dialogs.ClearRecords();
    const bool taken = c.errors.empty();
    EXPECT_EQ(SaveConstant(calc, c.name, "1", c.comment), taken);
    // Compares complete reports, code and message together, and so also proves that nothing
    // further was reported.
    EXPECT_EQ(fake.dialogs.errors, c.errors);
    if (taken) {
      EXPECT_EQ(StoreNames(), (Names{"g", c.name}));
      EXPECT_EQ(calc.constants.CommentAt(1), c.comment);
    } else {
      EXPECT_EQ(StoreNames(), Names{"g"});
    }
  }
}

// ---- the search ----

struct SearchCase {
  const char* text;
  SearchBy by;
  SearchMatch match;
  // Expected names in the order of the store. An empty string in the list stands for the constant
  // without a name, which is stored that way although it is listed as Err.
  Names found;
  const char* status;
};

TEST_F(ConstantCommandsTest, SearchByNameOrValueWholeOrPart) {
  Add("g", "9,81");
  Add("G", "6,67E-11");
  Add("Масса", "19,8");
  Add("масса", "9,810");
  Add("gamma", "0,577");
  Add("", "1");
  // Values are matched as text, not as numbers: "9,81" as a whole field does not find "9,810",
  // though both are the same number. As a part, "9,8" is also found inside "19,8". The exponent
  // letter matches in either case.
  const SearchCase cases[] = {
      // Latin letters match without regard to case, Cyrillic ones exactly.
      {"g", SearchBy::Name, SearchMatch::WholeField, {"g", "G"}, "Поиск завершен. Найдено 2"},
      {"G", SearchBy::Name, SearchMatch::WholeField, {"g", "G"}, "Поиск завершен. Найдено 2"},
      {"Масса", SearchBy::Name, SearchMatch::WholeField, {"Масса"}, "Поиск завершен. Найдено 1"},
      {"масса", SearchBy::Name, SearchMatch::WholeField, {"масса"}, "Поиск завершен. Найдено 1"},
      {"МАССА", SearchBy::Name, SearchMatch::WholeField, {}, "Поиск не дал результатов"},
      {"ма", SearchBy::Name, SearchMatch::PartOfField, {"масса"}, "Поиск завершен. Найдено 1"},
      {"G",
       SearchBy::Name,
       SearchMatch::PartOfField,
       {"g", "G", "gamma"},
       "Поиск завершен. Найдено 3"},
      // A constant without a name goes by the name the list shows for it.
      {"err", SearchBy::Name, SearchMatch::WholeField, {""}, "Поиск завершен. Найдено 1"},
      {"9,81", SearchBy::Value, SearchMatch::WholeField, {"g"}, "Поиск завершен. Найдено 1"},
      {"9,8",
       SearchBy::Value,
       SearchMatch::PartOfField,
       {"g", "Масса", "масса"},
       "Поиск завершен. Найдено 3"},
      {"6,67e-11", SearchBy::Value, SearchMatch::WholeField, {"G"}, "Поиск завершен. Найдено 1"},
      {"2", SearchBy::Value, SearchMatch::WholeField, {}, "Поиск не дал результатов"},
  };
  for (const SearchCase& c : cases) {
    // Each search replaces the results of the one before, so the cases need no clearing in
    // between.
    FindConstants(calc, c.text, c.by, c.match, nullptr);
    EXPECT_EQ(FoundNames(), c.found) << c.text;
    EXPECT_EQ(calc.search.status, c.status) << c.text;
    // At the end the progress is back at zero, while its maximum keeps the number of constants in
    // the store, six here.
    EXPECT_EQ(calc.search.progress, 0) << c.text;
    EXPECT_EQ(calc.search.progressMax, 6) << c.text;
    EXPECT_TRUE(calc.search.findEnabled) << c.text;
    EXPECT_FALSE(calc.search.stopEnabled) << c.text;
  }
  EXPECT_EQ(fake.dialogs.ErrorCodes(), Codes{});
  // The results are copies: comment and value come along.
  FindConstants(calc, "gamma", SearchBy::Name, SearchMatch::WholeField, nullptr);
  EXPECT_EQ(calc.search.found.ListLine(0), "gamma = 0,577   // ");
}

TEST_F(ConstantCommandsTest, ARefusedOrEmptySearchTextLeavesTheResults) {
  Add("g", "9,81");
  FindConstants(calc, "g", SearchBy::Name, SearchMatch::WholeField, nullptr);
  ASSERT_EQ(FoundNames(), Names{"g"});
  int steps = 0;
  // The counter would show a search that had started. The empty text is passed over silently, and
  // "abc" is refused because a search by value wants a number, so a single code is expected for
  // the two calls.
  FindConstants(calc, "", SearchBy::Name, SearchMatch::WholeField, [&] { ++steps; });
  FindConstants(calc, "abc", SearchBy::Value, SearchMatch::WholeField, [&] { ++steps; });
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(fake.dialogs.ErrorCodes(), Codes{"#015"});
  EXPECT_EQ(FoundNames(), Names{"g"});
  EXPECT_EQ(calc.search.status, "Поиск завершен. Найдено 1");
  ClearFoundConstants(calc.search);
  EXPECT_EQ(FoundNames(), Names{});
}

TEST_F(ConstantCommandsTest, InputHandledBetweenConstantsCanStopTheSearch) {
  // Ten constants with the same name, so that each one examined is a hit and the number found
  // shows how far the search got.
  for (int i = 0; i < 10; ++i) Add("c", std::to_string(i));
  int steps = 0;
  FindConstants(calc, "c", SearchBy::Name, SearchMatch::WholeField, [&] {
    EXPECT_TRUE(calc.search.running);
    EXPECT_TRUE(calc.search.stopEnabled);
    EXPECT_FALSE(calc.search.findEnabled);
    EXPECT_EQ(calc.search.status, "Идет поиск ...");
    // A second search cannot start inside the first.
    FindConstants(calc, "x", SearchBy::Name, SearchMatch::WholeField, nullptr);
    // The callback runs before each constant is examined. Stopping in the fourth call therefore
    // leaves the three hits already made, and the fourth constant is not looked at.
    if (++steps == 4) StopSearch(calc.search);
  });
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(calc.search.found.Count(), 3);
  EXPECT_EQ(calc.search.status, "Поиск остановлен пользователем. Найдено 3");
  EXPECT_EQ(calc.search.progress, 0);
  EXPECT_FALSE(calc.search.running);
  EXPECT_TRUE(calc.search.findEnabled);
  EXPECT_FALSE(calc.search.stopEnabled);
}

TEST_F(ConstantCommandsTest, AStoreThatShrinksDuringTheSearchEndsIt) {
  for (int i = 0; i < 10; ++i) Add("c", std::to_string(i));
  int steps = 0;
  FindConstants(calc, "c", SearchBy::Name, SearchMatch::WholeField, [&] {
    // Emptying the store in the third call leaves the two hits from the first two slots. They
    // survive because the results are held in a store of their own. The status says finished, not
    // stopped by the user.
    if (++steps == 3) calc.constants.Clear();
  });
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(calc.search.found.Count(), 2);
  EXPECT_EQ(calc.search.status, "Поиск завершен. Найдено 2");
}

TEST_F(ConstantCommandsTest, FoundConstantsAreInsertedAndEdited) {
  Add("a", "1");
  Add("", "2");
  Add("b", "3");
  FindConstants(calc, "2", SearchBy::Value, SearchMatch::PartOfField, nullptr);
  // The empty text leaves the previous result in place, and the search for b then replaces it.
  FindConstants(calc, "", SearchBy::Value, SearchMatch::PartOfField, nullptr);
  FindConstants(calc, "b", SearchBy::Name, SearchMatch::WholeField, nullptr);
  ASSERT_EQ(FoundNames(), Names{"b"});
  // Turns a row of the results into a slot of the store: b is the first result but sits in slot 2.
  // Rows -1 and 1 lie outside the single result and give -1.
  EXPECT_EQ(FoundConstantSlot(calc.search, calc.constants, 0), 2);
  EXPECT_EQ(FoundConstantSlot(calc.search, calc.constants, -1), -1);
  EXPECT_EQ(FoundConstantSlot(calc.search, calc.constants, 1), -1);

  calc.constants.PutAt(2, "b", "30", "новое");
  // The arguments are the row in the results, then the slot in the store. Until this call the
  // result still holds the copy made by the search, with the value 3.
  FoundConstantEdited(calc.search, calc.constants, 0, 2);
  EXPECT_EQ(calc.search.found.ListLine(0), "b = 30   // новое");
  FoundConstantEdited(calc.search, calc.constants, 0, 7);  // no such slot: the result stays
  EXPECT_EQ(calc.search.found.ListLine(0), "b = 30   // новое");

  // The constant without a name is found by its stored name.
  FindConstants(calc, "2", SearchBy::Value, SearchMatch::WholeField, nullptr);
  EXPECT_EQ(FoundConstantSlot(calc.search, calc.constants, 0), 1);

  // Insert: nothing without a selection; otherwise the name as a number being typed.
  FindConstants(calc, "b", SearchBy::Name, SearchMatch::WholeField, nullptr);
  // Leaves a finished result on show, so the insertion below has to begin a new sheet instead of
  // continuing the old one.
  test::PressKeys(calc, "2 + 3 =");
  InsertFoundConstant(calc, -1);
  EXPECT_EQ(calc.entry.inputText, "5");
  InsertFoundConstant(calc, 0);
  EXPECT_EQ(calc.entry.inputText, "b");
  EXPECT_EQ(calc.entry.entryState, Typing);
  EXPECT_EQ(calc.sheet.recordCount, 0);  // after a result, a new number starts a new sheet
}

}  // namespace
}  // namespace veltox
