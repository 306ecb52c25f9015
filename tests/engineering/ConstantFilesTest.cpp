// Constant files: the saved sections, the merge question, the limit, and the name collisions.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engineering/ConstantFiles.h"
#include "files/IniFile.h"
#include "support/RecordingDialogs.h"

namespace veltox {
namespace {

using test::RecordingDialogs;

// Compared as a whole with the text of the dialog. Its buttons mean: Yes adds the file's list, No
// leaves it out, Cancel deletes the present list and then adds the file's.
constexpr const char* kMergeQuestion =
    "Вы загружаете файл, в котором есть собственный список констант. Вы желаете добавить данный "
    "список к существующему? \n\"Да\" - добавить данный список\n\"Нет\" - не добавлять данный "
    "список констант\n\"Отмена\" - удалить предыдущий, добавить данный\n";
constexpr const char* kRenamePrompt = "Введите новое имя константы";

struct Entry {
  std::string name;
  std::string value;
  std::string comment;
  bool operator==(const Entry&) const = default;
};
using Entries = std::vector<Entry>;

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Entry.
void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{" << e.name << ", " << e.value << ", " << e.comment << "}";
}

// A file as another copy of the program would have written it.
IniFile FileOf(const Entries& entries, long long maxnumber) {
  // The count is passed apart from the entries so that a test can write one that disagrees with
  // the sections, as in a damaged file. Sections are numbered from 0, while maxnumber is a count,
  // not the last index.
  IniFile file;
  for (size_t k = 0; k < entries.size(); ++k) {
    const std::string section = "Const_" + std::to_string(k);
    file.WriteString(section, "name", entries[k].name);
    file.WriteString(section, "znach", entries[k].value);
    file.WriteString(section, "koment", entries[k].comment);
  }
  file.WriteInteger("Main", "maxnumber", maxnumber);
  return file;
}
IniFile FileOf(const Entries& entries) {
  return FileOf(entries, static_cast<long long>(entries.size()));
}

// Holds a store whose dialogs are recorded instead of shown: a test queues answers and inputs,
// runs the load or the collision scan, and then looks at the store and at what was asked.
class ConstantFilesTest : public ::testing::Test {
 protected:
  void Fill(const Entries& entries) {
    for (const Entry& e : entries)
      ASSERT_TRUE(store.PutAt(store.Count(), e.name, e.value, e.comment));
  }
  // The names c0, c1 and so on differ from each other and from the f0, f1 of the file in the limit
  // test, so no collision question gets mixed in.
  void FillTo(int count) {
    while (store.Count() < count) {
      const std::string name = "c" + std::to_string(store.Count());
      ASSERT_TRUE(store.PutAt(store.Count(), name, "1", ""));
    }
  }
  Entries Contents() const {
    Entries out;
    for (int i = 0; i < store.Count(); ++i) {
      const Constant c = store.RecordAt(i);
      out.push_back({c.name, c.value, c.comment});
    }
    return out;
  }
  bool Load(const IniFile& file) {
    return LoadConstants(store, file, gate, messages) == ConstantsLoad::Read;
  }
  // Through the bytes on disk, as a saved file is read again.
  static IniFile Reread(const IniFile& file) { return IniFile::FromBytes(file.ToBytes()); }

  // Members are built in the order they are declared: gate takes dialogs and sheetLoads, store
  // takes gate and messages. Moving store or gate up would hand them objects not yet constructed.
  RecordingDialogs dialogs;
  MessageTable messages;
  unsigned sheetLoads = 0;
  DialogGate gate{dialogs, sheetLoads};
  ConstantsStore store{gate, messages};
};

// Where each text starts in the file, to check the order of sections and keys.
size_t At(const std::string& bytes, const std::string& text) {
  // An EXPECT, since a function that returns a value cannot use ASSERT. A missing text gives npos,
  // the largest size_t, and is reported here even where the later order check would hold.
  const size_t at = bytes.find(text);
  EXPECT_NE(at, std::string::npos) << text;
  return at;
}

TEST_F(ConstantFilesTest, SaveWritesParametersConstantsAndCountInOrder) {
  Fill({{"g", "9,81", "ускорение"}, {"Пи", "3,14", ""}});
  IniFile file;
  SaveConstants(store, file, "14.04.2004");
  const IniFile saved = Reread(file);
  struct Key {
    const char* section;
    const char* key;
    std::string value;
  };
  const Key keys[] = {
      {"Parameters", "version", "1.4"},
      {"Parameters", "Date", "14.04.2004"},
      {"Parameters", "type_const", "constsT1"},
      {"Const_0", "name", "g"},
      {"Const_0", "znach", "9,81"},
      {"Const_0", "koment", "ускорение"},
      {"Const_1", "name", "Пи"},
      {"Const_1", "znach", "3,14"},
      {"Const_1", "koment", ""},
      {"Main", "maxnumber", "2"},
  };
  for (const Key& k : keys)
    EXPECT_EQ(saved.Read(k.section, k.key), std::optional<std::string>(k.value))
        << k.section << "/" << k.key;
  EXPECT_FALSE(saved.HasSection("Const_2"));

  const std::string bytes = file.ToBytes();
  EXPECT_LT(At(bytes, "[Parameters]"), At(bytes, "version="));
  EXPECT_LT(At(bytes, "version="), At(bytes, "Date="));
  EXPECT_LT(At(bytes, "Date="), At(bytes, "type_const="));
  EXPECT_LT(At(bytes, "type_const="), At(bytes, "[Const_0]"));
  EXPECT_LT(At(bytes, "[Const_0]"), At(bytes, "[Const_1]"));
  EXPECT_LT(At(bytes, "[Const_1]"), At(bytes, "[Main]"));
  EXPECT_LT(At(bytes, "[Main]"), At(bytes, "maxnumber="));
}

TEST_F(ConstantFilesTest, SaveIntoASheetFileRewritesVersionAndDateInPlace) {
  // Stands for a sheet file that already has both sections. Saving must overwrite version and Date
  // where they stand and add new keys after the old ones, so type, which is not its own, keeps its
  // place, and [Main] stays ahead of the new Const_ sections.
  IniFile file;
  file.WriteString("Parameters", "version", "1.4");
  file.WriteString("Parameters", "Date", "01.01.2000");
  file.WriteString("Parameters", "type", "SLD+M");
  file.WriteInteger("Main", "maxhd", 0);
  Fill({{"g", "9,81", ""}});
  SaveConstants(store, file, "14.04.2004");

  EXPECT_EQ(file.Read("Parameters", "Date"), std::optional<std::string>("14.04.2004"));
  const std::string bytes = file.ToBytes();
  // A second search from one character past the first hit shows that the old date line was
  // replaced and not doubled. "type=" below cannot match type_const, because the equals sign is
  // part of the search.
  EXPECT_EQ(bytes.find("Date=", At(bytes, "Date=") + 1), std::string::npos);
  EXPECT_LT(At(bytes, "Date="), At(bytes, "type="));
  EXPECT_LT(At(bytes, "type="), At(bytes, "type_const="));
  EXPECT_LT(At(bytes, "maxhd="), At(bytes, "maxnumber="));
  EXPECT_LT(At(bytes, "[Main]"), At(bytes, "[Const_0]"));
}

TEST_F(ConstantFilesTest, EmptyStoreSavesNoConstantsAndLoadingThatChangesNothing) {
  IniFile file;
  SaveConstants(store, file, "14.04.2004");
  const IniFile saved = Reread(file);
  EXPECT_TRUE(saved.HasSection("Parameters"));
  EXPECT_EQ(saved.Read("Main", "maxnumber"), std::optional<std::string>("0"));
  EXPECT_FALSE(saved.HasSection("Const_0"));

  // With constants in the store a load that went ahead would have to ask; silence shows that a
  // count of 0 ends it before the merge question.
  Fill({{"a", "1", ""}, {"b", "2", ""}});
  EXPECT_FALSE(Load(saved));
  EXPECT_EQ(store.Count(), 2);
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(ConstantFilesTest, FilesWithoutConstantsAreIgnoredSilently) {
  IniFile noCount;
  noCount.WriteString("Const_0", "name", "x");
  // Zero, negative and missing counts mean no constants, even if a section exists. The last number
  // is written as a subtraction because 9223372036854775808 does not fit in long long before the
  // minus is applied.
  const IniFile files[] = {IniFile(),
                           std::move(noCount),
                           FileOf({}, 0),
                           FileOf({{"x", "1", ""}}, -1),
                           FileOf({{"x", "1", ""}}, -2147483648LL),
                           FileOf({{"x", "1", ""}}, -5000000000LL),
                           FileOf({{"x", "1", ""}}, -9223372036854775807LL - 1)};
  Fill({{"a", "1", ""}, {"b", "2", ""}});
  for (const IniFile& file : files) {
    EXPECT_FALSE(Load(file));
    EXPECT_EQ(Contents(), (Entries{{"a", "1", ""}, {"b", "2", ""}}));
  }
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(ConstantFilesTest, SavedConstantsComeBackIntoAnEmptyStoreWithoutAQuestion) {
  Fill({{"g", "9,81", "ускорение свободного падения"}, {"Пи", "3,14", ""}, {"e", "2,72", "e"}});
  IniFile file;
  SaveConstants(store, file, "14.04.2004");
  const Entries before = Contents();
  // Emptying the store is what keeps the load quiet: with nothing to merge into there is no
  // question.
  store.Clear();

  EXPECT_TRUE(Load(Reread(file)));
  EXPECT_EQ(Contents(), before);
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(ConstantFilesTest, ACommentOfTwoLinesKeepsItsFirstLine) {
  // An INI value ends with its line, so the part after the line break does not come back from the
  // file.
  Fill({{"g", "9,81", "первая строка\nвторая строка"}});
  IniFile file;
  SaveConstants(store, file, "14.04.2004");
  store.Clear();
  ASSERT_TRUE(Load(Reread(file)));
  EXPECT_EQ(Contents(), (Entries{{"g", "9,81", "первая строка"}}));
}

TEST_F(ConstantFilesTest, MergeQuestionAddsSkipsOrReplaces) {
  struct Case {
    Answer answer;
    bool read;
    Entries expected;
  };
  const Entries old = {{"a", "1", ""}, {"b", "2", ""}};
  const Entries fromFile = {{"x", "7", "k"}, {"y", "8", ""}, {"z", "9", ""}};
  // Cancel does not call the load off: it empties the store and reads the file, so the old a and b
  // are gone. No is the answer that leaves the store as it was.
  const Case cases[] = {
      {Answer::Yes,
       true,
       {{"a", "1", ""}, {"b", "2", ""}, {"x", "7", "k"}, {"y", "8", ""}, {"z", "9", ""}}},
      {Answer::No, false, old},
      {Answer::Cancel, true, fromFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    store.Clear();
    Fill(old);
    dialogs.ClearRecords();
    dialogs.QueueAnswer(c.answer);
    EXPECT_EQ(Load(FileOf(fromFile)), c.read);
    EXPECT_EQ(Contents(), c.expected);
    ASSERT_EQ(dialogs.asks.size(), 1u);
    EXPECT_EQ(dialogs.asks[0].text, kMergeQuestion);
    EXPECT_EQ(dialogs.asks[0].kind, Question::YesNoCancel);
    EXPECT_EQ(dialogs.asks[0].title, "Загрузка констант");
    EXPECT_TRUE(dialogs.errors.empty());
  }
}

TEST_F(ConstantFilesTest, ALoadNeverReachesSevenHundred) {
  struct Case {
    int old;
    std::optional<Answer> answer;  // none: the store is empty, nothing is asked
    long long inFile;
    bool refused;
    int count;
  };
  // Old and new together must stay below 700, and a load is refused as a whole: 689 + 10 = 699
  // passes, 690 + 10 = 700 leaves the 690 alone. Large counts probe the arithmetic: 4294967296 + 5
  // would look like an acceptable 5 if cut to 32 bits, and 699 added to 9223372036854775807 would
  // pass the end of 64.
  const Case cases[] = {
      {690, Answer::Yes, 10, true, 690},
      {689, Answer::Yes, 10, false, 699},
      {0, std::nullopt, 699, false, 699},
      {0, std::nullopt, 700, true, 0},
      {1, Answer::Yes, 5000000000LL, true, 1},
      // Counts of a damaged file, near the limits of 32- and 64-bit integers.
      {1, Answer::Yes, 2147483647LL, true, 1},
      {1, Answer::Yes, 2147483648LL, true, 1},
      {0, std::nullopt, 4294967296LL + 5, true, 0},
      {1, Answer::Yes, 9223372036854775807LL, true, 1},
      {699, Answer::Yes, 9223372036854775807LL, true, 699},
      {1, Answer::Yes, 9223372036854775807LL - 698, true, 1},
      // Cancel has emptied the store before the limit is checked.
      {695, Answer::Cancel, 10, false, 10},
      {5, Answer::Cancel, 700, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.old << " + " << c.inFile);
    store.Clear();
    FillTo(c.old);
    dialogs.ClearRecords();
    if (c.answer) dialogs.QueueAnswer(*c.answer);
    Entries entries;
    // At most 700 sections are really written, enough for the rows that load; the claimed count
    // goes in separately, so 5000000000 costs no memory.
    for (long long k = 0; k < std::min<long long>(c.inFile, 700); ++k)
      entries.push_back({"f" + std::to_string(k), "2", ""});
    EXPECT_EQ(Load(FileOf(entries, c.inFile)), !c.refused);
    EXPECT_EQ(store.Count(), c.count);
    EXPECT_EQ(dialogs.asks.size(), c.answer ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(dialogs.errors,
                (std::vector<RecordingDialogs::ErrorReport>{{"#050", messages[Msg::ConstLimit]}}));
    } else {
      EXPECT_TRUE(dialogs.errors.empty());
      EXPECT_EQ(store.NameAt(c.count - 1), "f" + std::to_string(c.inFile - 1));
    }
  }
}

TEST_F(ConstantFilesTest, ACountBeyondThe64BitRangeIsTooManyConstants) {
  Fill({{"a", "1", ""}});
  // The first is 2^63, one more than a signed 64-bit integer holds. Such a count has to be
  // reported as too many, not taken for an unreadable one, which would pass in silence.
  for (const char* count : {"9223372036854775808", "+99999999999999999999999"}) {
    SCOPED_TRACE(count);
    IniFile file = FileOf({{"x", "1", ""}});
    file.WriteString("Main", "maxnumber", count);
    dialogs.ClearRecords();
    dialogs.QueueAnswer(Answer::Yes);
    EXPECT_FALSE(Load(file));
    EXPECT_EQ(Contents(), (Entries{{"a", "1", ""}}));
    EXPECT_EQ(dialogs.errors,
              (std::vector<RecordingDialogs::ErrorReport>{{"#050", messages[Msg::ConstLimit]}}));
  }
  // Beyond the range below zero, or not digits at all: a file without constants.
  for (const char* count : {"-9223372036854775809", "1E30", "12abc"}) {
    SCOPED_TRACE(count);
    IniFile file = FileOf({{"x", "1", ""}});
    file.WriteString("Main", "maxnumber", count);
    dialogs.ClearRecords();
    EXPECT_FALSE(Load(file));
    EXPECT_TRUE(dialogs.NothingShown());
  }
}

TEST_F(ConstantFilesTest, MissingKeysReadAsErr) {
  IniFile file;
  file.WriteString("Const_0", "name", "g");
  file.WriteString("Const_0", "znach", "9,81");
  // The count is 2 but only Const_0 exists, and it has no koment. The load still makes two
  // records, and the second takes Err for its name, value and comment.
  file.WriteInteger("Main", "maxnumber", 2);
  EXPECT_TRUE(Load(file));
  EXPECT_EQ(Contents(), (Entries{{"g", "9,81", "Err"}, {"Err", "Err", "Err"}}));
}

TEST_F(ConstantFilesTest, CollisionAnsweredYesKeepsTheFilesConstantInTheEarlierSlot) {
  // Loaded behind the old constants, the list is g, h, a, g. Yes to the second question puts the
  // last g into slot 0 and removes its own slot, so h and a keep their order.
  Fill({{"g", "9,81", "old"}, {"h", "1", ""}});
  dialogs.QueueAnswer(Answer::Yes);  // add the list
  dialogs.QueueAnswer(Answer::Yes);  // replace
  EXPECT_TRUE(Load(FileOf({{"a", "5", ""}, {"g", "9,8", "new"}})));
  EXPECT_EQ(Contents(), (Entries{{"g", "9,8", "new"}, {"h", "1", ""}, {"a", "5", ""}}));
  ASSERT_EQ(dialogs.asks.size(), 2u);
  EXPECT_EQ(dialogs.asks[1].text,
            "Имена констант совпадают ( g=9,81 и g=9,8 ) Заменить первую константу второй?\n\"Да\" "
            "- Заменить\n\"Нет\" - Переименовать вторую константу");
  EXPECT_EQ(dialogs.asks[1].kind, Question::YesNo);
  EXPECT_EQ(dialogs.asks[1].title, "Совпадение имен");
  EXPECT_TRUE(dialogs.inputs.empty());
}

TEST_F(ConstantFilesTest, CollisionAnsweredNoRenamesTheLaterConstant) {
  Fill({{"g", "9,81", "old"}});
  dialogs.QueueAnswer(Answer::Yes);
  dialogs.QueueAnswer(Answer::No);
  dialogs.QueueInput("g2");
  EXPECT_TRUE(Load(FileOf({{"g", "9,8", "new"}})));
  EXPECT_EQ(Contents(), (Entries{{"g", "9,81", "old"}, {"g2", "9,8", "new"}}));
  ASSERT_EQ(dialogs.inputs.size(), 1u);
  EXPECT_EQ(dialogs.inputs[0].title, "Переименование g=9,8 // new");
  EXPECT_EQ(dialogs.inputs[0].prompt, kRenamePrompt);
  EXPECT_EQ(dialogs.inputs[0].initial, "g");
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ConstantFilesTest, ANumericNewNameIsRefusedAndTheDialogReappears) {
  Fill({{"g", "1", ""}, {"g", "2", ""}});
  // One No leads to three inputs: a refused name brings back the input box, not the question. Both
  // "3,14" and " -5 " read as numbers, the blanks notwithstanding.
  dialogs.QueueAnswer(Answer::No);
  dialogs.QueueInput("3,14");
  dialogs.QueueInput(" -5 ");
  dialogs.QueueInput("g2");
  ResolveNameCollisions(store, gate, messages);
  EXPECT_EQ(Contents(), (Entries{{"g", "1", ""}, {"g2", "2", ""}}));
  const RecordingDialogs::ErrorReport refused{"#054", messages[Msg::ConstIsNumber]};
  EXPECT_EQ(dialogs.errors, (std::vector<RecordingDialogs::ErrorReport>{refused, refused}));
  ASSERT_EQ(dialogs.inputs.size(), 3u);
  // The refused text stays in the field.
  EXPECT_EQ(dialogs.inputs[1].initial, "3,14");
  EXPECT_EQ(dialogs.inputs[2].initial, " -5 ");
  EXPECT_EQ(dialogs.inputs[2].title, dialogs.inputs[0].title);
}

// A new name is held to the same length as the add dialog's.
TEST_F(ConstantFilesTest, ATooLongNewNameIsRefusedAndTheDialogReappears) {
  Fill({{"g", "1", ""}, {"g", "2", ""}});
  // 2048 characters is the longest name accepted; 2049 is refused with a message of its own, under
  // the same #054 code as a numeric name.
  const std::string longest(2048, 'n');
  dialogs.QueueAnswer(Answer::No);
  dialogs.QueueInput(longest + "n");
  dialogs.QueueInput(longest);
  ResolveNameCollisions(store, gate, messages);
  EXPECT_EQ(Contents(), (Entries{{"g", "1", ""}, {longest, "2", ""}}));
  EXPECT_EQ(dialogs.errors, (std::vector<RecordingDialogs::ErrorReport>{
                                {"#054", "Имя константы не может быть длиннее 2048 знаков. "}}));
  ASSERT_EQ(dialogs.inputs.size(), 2u);
  EXPECT_EQ(dialogs.inputs[1].initial, longest + "n");
}

TEST_F(ConstantFilesTest, DecliningTheRenameEndsTheCheckAndKeepsTheNames) {
  Fill({{"g", "1", ""}, {"g", "2", ""}, {"h", "3", ""}, {"h", "4", ""}});
  // An input of nullopt is the rename declined. It ends the whole scan, so the h pair further on
  // is not asked about.
  dialogs.QueueAnswer(Answer::No);
  dialogs.QueueInput(std::nullopt);
  ResolveNameCollisions(store, gate, messages);
  EXPECT_EQ(Contents(), (Entries{{"g", "1", ""}, {"g", "2", ""}, {"h", "3", ""}, {"h", "4", ""}}));
  EXPECT_EQ(dialogs.asks.size(), 1u);
  EXPECT_EQ(dialogs.inputs.size(), 1u);
}

// A damaged file (a count with no sections behind it) must not turn into a flood of
// questions: no load asks about more collisions than it brought constants.
TEST_F(ConstantFilesTest, ALoadAsksNoMoreQuestionsThanItLoadedConstants) {
  struct Case {
    const char* what;
    int inFile;
    std::optional<std::string> newName;  // the answer to every rename; none declines
    size_t asks;
  };
  // A count of 30 gives slots 0 to 29 all named Err. Renaming to distinct names takes 29
  // questions, one for each slot after the first. Renaming back to Err settles nothing, so the
  // scan stops at its bound, 30, one per constant loaded.
  const Case cases[] = {
      {"every rename declined", 699, std::nullopt, 1},
      {"every rename back to the same name", 30, "Err", 30},
      {"every rename to a distinct name", 30, "", 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.Clear();
    dialogs = RecordingDialogs();
    // An empty newName stands for n0, n1 and so on. A thousand inputs are more than any row can
    // use, so it is not an empty queue that ends the scan.
    for (int k = 0; k < 1000; ++k)
      dialogs.QueueInput(c.newName && c.newName->empty() ? "n" + std::to_string(k) : c.newName);
    IniFile file;
    file.WriteInteger("Main", "maxnumber", c.inFile);  // no Const_ sections: every name is Err
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(store.Count(), c.inFile);
    EXPECT_EQ(dialogs.asks.size(), c.asks);
    EXPECT_LE(dialogs.inputs.size(), dialogs.asks.size());
  }
}

TEST_F(ConstantFilesTest, CollisionScanAfterReplaceAndRename) {
  struct Case {
    const char* what;
    Entries before;
    std::vector<Answer> answers;
    std::vector<std::optional<std::string>> inputs;
    Entries after;
  };
  // After a Yes the later constant overwrites the earlier slot and is taken out, and the next one
  // slides into its place. In the second row g=3 thus arrives where g=2 stood, and must be
  // compared there and not skipped. In the fourth row the first x has already been passed when the
  // third constant becomes x, so the two stay side by side.
  const Case cases[] = {
      {"three equal names, Yes twice",
       {{"g", "1", "a"}, {"g", "2", "b"}, {"g", "3", "c"}},
       {Answer::Yes, Answer::Yes},
       {},
       {{"g", "3", "c"}}},
      {"the slot moved into j is compared next",
       {{"g", "1", ""}, {"g", "2", ""}, {"g", "3", ""}, {"x", "0", ""}},
       {Answer::Yes, Answer::No},
       {"k"},
       {{"g", "2", ""}, {"k", "3", ""}, {"x", "0", ""}}},
      {"a moved slot of another name is passed",
       {{"g", "1", ""}, {"g", "2", ""}, {"x", "0", ""}, {"g", "3", ""}},
       {Answer::Yes, Answer::Yes},
       {},
       {{"g", "3", ""}, {"x", "0", ""}}},
      {"a new name is not compared with the names passed",
       {{"x", "1", ""}, {"g", "2", ""}, {"g", "3", ""}},
       {Answer::No},
       {"x"},
       {{"x", "1", ""}, {"g", "2", ""}, {"x", "3", ""}}},
      {"names differ in case only",
       {{"g", "1", ""}, {"G", "2", ""}},
       {},
       {},
       {{"g", "1", ""}, {"G", "2", ""}}},
      {"two empty names collide",
       {{"", "1", ""}, {"", "2", ""}},
       {Answer::Yes},
       {},
       {{"", "2", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.Clear();
    Fill(c.before);
    dialogs = RecordingDialogs();
    for (Answer a : c.answers) dialogs.QueueAnswer(a);
    for (const auto& t : c.inputs) dialogs.QueueInput(t);
    ResolveNameCollisions(store, gate, messages);
    EXPECT_EQ(Contents(), c.after);
    EXPECT_EQ(dialogs.asks.size(), c.answers.size());
    EXPECT_EQ(dialogs.inputs.size(), c.inputs.size());
  }
}

TEST_F(ConstantFilesTest, AFullStoreOfOneNameShrinksToOne) {
  // 699 equal names need 698 replacements, and each puts the later value into slot 0, so the value
  // of the last one, 698, remains.
  for (int k = 0; k < 699; ++k) ASSERT_TRUE(store.PutAt(k, "g", std::to_string(k), ""));
  for (int k = 0; k < 698; ++k) dialogs.QueueAnswer(Answer::Yes);
  ResolveNameCollisions(store, gate, messages);
  EXPECT_EQ(Contents(), (Entries{{"g", "698", ""}}));
  EXPECT_EQ(dialogs.asks.size(), 698u);
}

TEST_F(ConstantFilesTest, DistinctNamesAskNothing) {
  FillTo(699);
  ResolveNameCollisions(store, gate, messages);
  EXPECT_EQ(store.Count(), 699);
  EXPECT_TRUE(dialogs.NothingShown());
}

TEST_F(ConstantFilesTest, NamesThatReadAsNumbersAreRefused) {
  struct Case {
    const char* name;
    bool valid;
  };
  // A name is refused when it reads as a number text: "," counts as 0 and " 5 " as 5, while "1.5"
  // with its dot and "1,," do not read and may be names. The empty name passes as well.
  const Case cases[] = {
      {"3,14", false},
      {"-2", false},
      {" 5 ", false},
      {",", false},
      {"1E500", false},
      {"6,67E-11", false},
      {"pi", true},
      {"", true},
      {"-", true},
      {"1.5", true},
      {"1,,", true},
      {"Пи", true},
      {"g2", true},
      // Too large for the number format: not a number, so it can only be a name.
      {"1E5000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.ClearRecords();
    EXPECT_EQ(IsValidConstantName(c.name, gate, messages), c.valid);
    if (c.valid)
      EXPECT_TRUE(dialogs.NothingShown());
    else
      EXPECT_EQ(
          dialogs.errors,
          (std::vector<RecordingDialogs::ErrorReport>{{"#054", messages[Msg::ConstIsNumber]}}));
  }
}

// The load walks the file once: whatever the file holds, it reads what lookups of "Const_k" and
// its keys read.
TEST_F(ConstantFilesTest, TheLoadReadsWhatLookupsOfEveryKeyRead) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // A walk that turned the text after Const_ into an integer would take Const_00 and Const_+1 for
  // 0 and 1, which the third row probes. Const_7 in the second lies beyond the count of 3.
  const std::vector<Case> cases = {
      {"letters in either case",
       "[CONST_0]\r\nNAME=a\r\nZnach=1\r\nKOMENT=x\r\n[const_1]\r\nname=b\r\n"},
      {"sections missing and out of order",
       "[Const_2]\r\nname=c\r\n[Const_0]\r\nznach=5\r\n[Const_7]\r\nname=beyond\r\n"},
      {"names not as written",
       "[Const_00]\r\nname=z\r\n[Const_+1]\r\nname=p\r\n[Const_1 ]\r\nname=t\r\n[Const_01]\r\n"
       "name=q\r\n[Const_1x]\r\nname=r\r\n"},
      {"a key twice, a section twice",
       "[Const_0]\r\nname=first\r\nName=second\r\n[const_0]\r\nkoment=late\r\nname=third\r\n"},
      {"other keys and sections", "[Const_0]\r\nnames=no\r\nznach =7\r\n[Main2]\r\nname=no\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const IniFile file = IniFile::FromBytes(c.bytes + "[Main]\r\nmaxnumber=3\r\n");
    store.Clear();
    ASSERT_TRUE(Load(file));
    // The lookups themselves give the expected records, so the test does not settle which of two
    // equal keys wins, just that both ways agree. Several rows leave more than one name at Err,
    // and those names are expected to stay.
    Entries expected;
    for (int k = 0; k < 3; ++k) {
      const std::string section = "Const_" + std::to_string(k);
      expected.push_back({file.ReadString(section, "name", "Err"),
                          file.ReadString(section, "znach", "Err"),
                          file.ReadString(section, "koment", "Err")});
    }
    EXPECT_EQ(Contents(), expected);
  }
}

}  // namespace
}  // namespace veltox
