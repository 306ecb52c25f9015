/*
 * Drives a ConstantsStore through a fixture whose dialogs record what they are shown, so a test
 * can check both the stored slots and the errors reported. Slots fill from index 0 upward through
 * PutAt, and the readers answer "Err" for an index outside the slots in use. A refused write or
 * delete reaches the recorder through the gate with code 050 and leaves the list as it was. The
 * recorded errors add up, so loops that expect one error per pass clear them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ConstantsStore.h"
#include "support/RecordingDialogs.h"

namespace veltox {
namespace {

using test::RecordingDialogs;

class ConstantsStoreTest : public ::testing::Test {
 protected:
  // Appends by writing at the current count. When PutAt refuses, ASSERT_TRUE leaves only this
  // helper, and the calling test carries on.
  void Add(const std::string& name, const std::string& value, const std::string& comment = "") {
    ASSERT_TRUE(store.PutAt(store.Count(), name, value, comment));
  }
  // Names the fillers by slot: c0, c1 and so on. The count must not exceed the capacity: a refused
  // Add does not raise Count(), and the loop would not end.
  void FillTo(int count) {
    while (store.Count() < count) Add("c" + std::to_string(store.Count()), "1");
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < store.Count(); ++i) names.push_back(store.NameAt(i));
    return names;
  }

  // Members are initialised in the order they are declared: the gate needs dialogs and sheetLoads,
  // and the store needs the gate and the messages, so the store has to stay last.
  RecordingDialogs dialogs;
  MessageTable messages;
  unsigned sheetLoads = 0;
  DialogGate gate{dialogs, sheetLoads};
  ConstantsStore store{gate, messages};
};

using NameList = std::vector<std::string>;

TEST_F(ConstantsStoreTest, NewStoreIsEmptyAndReadsErr) {
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(store.NameAt(0), "Err");
  EXPECT_EQ(store.ValueAt(0), "Err");
  EXPECT_EQ(store.CommentAt(0), "Err");
  // Reading a whole record differs from the single readers: outside the slots in use only the
  // value says "Err", while name and comment stay empty.
  const Constant record = store.RecordAt(0);
  EXPECT_EQ(record.name, "");
  EXPECT_EQ(record.value, "Err");
  EXPECT_EQ(record.comment, "");
  EXPECT_EQ(store.IndexOfName(""), -1);
  EXPECT_EQ(store.LookupValue("g"), "Err");
}

TEST_F(ConstantsStoreTest, LooksUpNamesExactlyWithTheFirstMatchWinning) {
  Add("g", "9,81");
  Add("G", "6,67E-11");
  Add("g", "10");  // a later duplicate never decides
  Add("h", "g");   // a value that is a name is not looked up again
  EXPECT_EQ(store.LookupValue("G"), "6,67E-11");
  EXPECT_EQ(store.LookupValue("g"), "9,81");
  EXPECT_EQ(store.LookupValue("gg"), "Err");
  EXPECT_EQ(store.LookupValue("g "), "Err");
  EXPECT_EQ(store.LookupValue("h"), "g");
  EXPECT_EQ(store.IndexOfName("g"), 0);
  EXPECT_EQ(store.IndexOfName("G"), 1);
  EXPECT_EQ(store.IndexOfName("H"), -1);
}

TEST_F(ConstantsStoreTest, ReadsEmptyNamesAndValuesOfSlotsInUseAsErr) {
  Add("", "", "note");
  EXPECT_EQ(store.NameAt(0), "Err");
  EXPECT_EQ(store.ValueAt(0), "Err");
  EXPECT_EQ(store.CommentAt(0), "note");
  Add("e", "2,71828");
  EXPECT_EQ(store.CommentAt(1), "");  // an empty comment is not an error
  EXPECT_EQ(store.RecordAt(1).value, "2,71828");
  // With two slots in use, these are an index below the list, the first free slot, the last slot
  // of the capacity and the one past it.
  for (int i : {-1, 2, 699, 700}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store.NameAt(i), "Err");
    EXPECT_EQ(store.ValueAt(i), "Err");
    EXPECT_EQ(store.CommentAt(i), "Err");
    EXPECT_EQ(store.RecordAt(i).value, "Err");
  }
}

TEST_F(ConstantsStoreTest, PutAtAppendsPastTheEndAndReplacesInside) {
  FillTo(3);
  EXPECT_TRUE(store.PutAt(5, "pi", "3,14", ""));  // lowered to the count: slot 3
  EXPECT_EQ(store.Count(), 4);
  EXPECT_EQ(store.NameAt(3), "pi");

  EXPECT_TRUE(store.PutAt(1, "e", "2,71828", "Euler"));
  EXPECT_EQ(store.Count(), 4);
  EXPECT_EQ(store.ListLine(1), "e = 2,71828   // Euler");
  EXPECT_TRUE(dialogs.NothingShown());
}

// A comment may hold line breaks (the dialog's memo gives "\n"); its list line stays one line.
TEST_F(ConstantsStoreTest, ListLineIsOneLineWhateverTheCommentHolds) {
  struct Case {
    const char* comment;
    const char* line;
  };
  // A CR LF pair gives one space but two LFs give two, and a break at the end leaves a trailing
  // space.
  const Case cases[] = {
      {"первая\nвторая", "g = 9,81   // первая вторая"},
      {"первая\r\nвторая", "g = 9,81   // первая вторая"},
      {"первая\rвторая", "g = 9,81   // первая вторая"},
      {"a\n\nb\n", "g = 9,81   // a  b "},
  };
  Add("g", "9,81");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    ASSERT_TRUE(store.PutAt(0, "g", "9,81", c.comment));
    EXPECT_EQ(store.ListLine(0), c.line);
    EXPECT_EQ(store.CommentAt(0), c.comment);  // the comment itself keeps its lines
  }
}

TEST_F(ConstantsStoreTest, FullStoreRefusesAnotherConstantWith050) {
  FillTo(ConstantsStore::kCapacity);
  // An index past the end means append, and with 700 slots in use there is no slot left to append
  // to.
  for (int i : {700, 1000}) {
    SCOPED_TRACE(i);
    dialogs.ClearRecords();
    EXPECT_FALSE(store.PutAt(i, "x", "1", ""));
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].code, "050");
    EXPECT_EQ(dialogs.errors[0].message, messages[Msg::ConstLimit]);
    EXPECT_EQ(store.Count(), 700);
    EXPECT_EQ(store.IndexOfName("x"), -1);
  }
  dialogs.ClearRecords();
  EXPECT_TRUE(store.PutAt(699, "last", "2", ""));  // replacing stays possible
  EXPECT_EQ(store.LookupValue("last"), "2");
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(ConstantsStoreTest, NegativeIndexIsRefusedNotWritten) {
  Add("g", "9,81");
  EXPECT_FALSE(store.PutAt(-1, "x", "1", ""));
  EXPECT_EQ(dialogs.ErrorCodes(), std::vector<std::string>{"050"});
  EXPECT_EQ(Names(), (NameList{"g"}));
}

TEST_F(ConstantsStoreTest, DeleteKeepsTheOrderOfTheRest) {
  Add("a", "1", "first");
  Add("b", "2");
  Add("c", "3", "third");
  store.DeleteAt(1);
  EXPECT_EQ(Names(), (NameList{"a", "c"}));
  EXPECT_EQ(store.ListLine(1), "c = 3   // third");
  EXPECT_EQ(store.NameAt(2), "Err");
  EXPECT_EQ(store.LookupValue("b"), "Err");

  // Deleting b moved c down to slot 1, so removing 1 and then 0 empties the list from the back.
  store.DeleteAt(1);
  store.DeleteAt(0);
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(store.LookupValue("a"), "Err");
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(ConstantsStoreTest, DeleteOutsideTheListReports050AndChangesNothing) {
  Add("a", "1");
  // With one slot in use, 1 equals the count: PutAt would append there, but DeleteAt has nothing
  // to remove.
  for (int i : {-1, 1, 700}) {
    SCOPED_TRACE(i);
    dialogs.ClearRecords();
    store.DeleteAt(i);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].code, "050");
    EXPECT_EQ(dialogs.errors[0].message, messages[Msg::ConstCannotDelete]);
    EXPECT_EQ(Names(), (NameList{"a"}));
  }
}

TEST_F(ConstantsStoreTest, ClearEmptiesTheStoreForReuse) {
  Add("g", "9,81");
  Add("G", "6,67E-11");
  store.Clear();
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(store.LookupValue("g"), "Err");
  Add("k", "1,38E-23");
  EXPECT_EQ(store.ListLine(0), "k = 1,38E-23   // ");
  // Slot 1 held G before the clearing, and it must not show through once the list grows again.
  EXPECT_EQ(store.NameAt(1), "Err");
}

TEST_F(ConstantsStoreTest, SwapExchangesWholeSlotsWithinTheList) {
  Add("a", "1", "one");
  Add("b", "2", "two");
  Add("c", "3", "three");
  store.Swap(0, 2);
  EXPECT_EQ(store.ListLine(0), "c = 3   // three");
  EXPECT_EQ(store.ListLine(2), "a = 1   // one");

  // Moving the first up or the last down: nothing happens.
  store.Swap(0, -1);
  store.Swap(2, 3);
  EXPECT_EQ(Names(), (NameList{"c", "b", "a"}));
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(ConstantsStoreTest, ListLineJoinsNameValueAndComment) {
  Add("g", "9,81", "12.05.2004 || 14:30:00");
  Add("G", "6,67E-11");
  Add("m", "5", "line one\nline two");
  EXPECT_EQ(store.ListLine(0), "g = 9,81   // 12.05.2004 || 14:30:00");
  EXPECT_EQ(store.ListLine(1), "G = 6,67E-11   // ");
  EXPECT_EQ(store.ListLine(2), "m = 5   // line one line two");
  // Past the end the line is joined from three "Err" readings, with the usual separators.
  EXPECT_EQ(store.ListLine(3), "Err = Err   // Err");
}

}  // namespace
}  // namespace veltox
