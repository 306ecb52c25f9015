// The memory keys and the memory file.

#include <gtest/gtest.h>

#include "core/Calculator.h"
#include "core/NumberText.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "sheet/Memory.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

// GoogleTest builds a new fixture for each test, so no slot, dialog record or memory file carries
// over from one test to the next.
class MemoryTest : public ::testing::Test {
 protected:
  MemoryTest() { calc.dataFolder = folder.Slash(); }
  // Sets the entry directly instead of through digit keys, so a test can enter text such as "abc"
  // or "1,18E4932" in one step.
  void Type(const std::string& text) {
    calc.entry.inputText = text;
    calc.entry.entryState = Typing;
  }
  // A file that cannot be opened reads as empty text, so the tests check for a missing file with
  // exists instead.
  std::string MemoryFile() const { return TempFolder::Read(folder.File(kMemoryFile)); }

  // Members are destroyed in reverse order, so the folder is removed only after the calculator is
  // gone. The fakes and messages must also stand above calc, which is built from them.
  TempFolder folder;
  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
};

struct SlotStep {
  char key;  // '+' m+, '-' m-, 'c' clear
  const char* input;
  const char* slot;
};

TEST_F(MemoryTest, AddSubtractAndClearTheSelectedSlot) {
  // The steps form one chain in slot 0, where each result is the next start: 5 + 2,5 = 7,5, then
  // 7,5 - 10 = -2,5. A cleared slot counts as 0, so subtracting 3 gives -3. Moving a row changes
  // the texts expected after it.
  const SlotStep steps[] = {
      {'+', "5", "5"},  {'+', "2,5", "7,5"},  {'-', "10", "-2,5"},   {'c', "1", "Слот #1"},
      {'-', "3", "-3"}, {'+', "0,1", "-2,9"}, {'c', "0", "Слот #1"}, {'+', "1E20", "1E20"},
  };
  for (const SlotStep& s : steps) {
    SCOPED_TRACE(std::string(1, s.key) + s.input);
    Type(s.input);
    if (s.key == '+') MemoryAdd(calc);
    if (s.key == '-') MemorySubtract(calc);
    if (s.key == 'c') MemoryClear(calc);
    EXPECT_EQ(calc.memory.texts[0], s.slot);
  }
  EXPECT_TRUE(fakes.dialogs.errors.empty());
}

TEST_F(MemoryTest, ClearTouchesOnlyTheSelectedSlot) {
  for (int i = 0; i < 5; ++i) calc.memory.texts[i] = std::to_string(i + 1);
  // The selection counts from 0 but the slot's label from 1, so index 3 clears to #4. The
  // neighbours 2 and 4 would show an index that is off by one.
  calc.memory.selected = 3;
  MemoryClear(calc);
  EXPECT_EQ(calc.memory.texts[3], "Слот #4");
  EXPECT_EQ(calc.memory.texts[2], "3");
  EXPECT_EQ(calc.memory.texts[4], "5");
}

TEST_F(MemoryTest, RecallPutsTheSlotIntoTheInputFieldOnly) {
  Type("12");
  MemoryRecall(calc);  // empty slot: nothing changes
  EXPECT_EQ(calc.entry.inputText, "12");
  calc.memory.texts[1] = "3,5";
  calc.memory.selected = 1;
  // The state now differs from the Typing that Type set, so a recall that went back to Typing or
  // dropped the pending action would show.
  calc.entry.pendingAction = "+";
  calc.entry.entryState = WaitingForNumber;
  MemoryRecall(calc);
  EXPECT_EQ(calc.entry.inputText, "3,5");
  EXPECT_EQ(calc.entry.pendingAction, "+");
  EXPECT_EQ(calc.entry.entryState, WaitingForNumber);
  EXPECT_FALSE(std::filesystem::exists(folder.File(kMemoryFile)));  // no file written
}

TEST_F(MemoryTest, EveryChangeWritesAllFiveSlots) {
  Type("5");
  MemoryAdd(calc);
  // An empty slot is written with its label, not left out, and the label's letters take one byte
  // each in the file.
  EXPECT_EQ(MemoryFile(),
            "[Parameters]\r\nversion=1.4\r\n[MSlots]\r\nslot#1=5\r\n"
            "slot#2=\xD1\xEB\xEE\xF2 #2\r\nslot#3=\xD1\xEB\xEE\xF2 #3\r\n"
            "slot#4=\xD1\xEB\xEE\xF2 #4\r\nslot#5=\xD1\xEB\xEE\xF2 #5\r\n");
  MemoryClear(calc);
  EXPECT_NE(MemoryFile().find("slot#1=\xD1\xEB\xEE\xF2 #1\r\n"), std::string::npos);
}

TEST_F(MemoryTest, InputThatIsNotANumberChangesNothing) {
  Type("abc");
  MemoryAdd(calc);
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#015"});
  EXPECT_TRUE(calc.memory.IsEmpty(0));
  EXPECT_FALSE(std::filesystem::exists(folder.File(kMemoryFile)));
}

TEST_F(MemoryTest, ASlotTextFromAFileThatIsNotANumberReports004) {
  calc.memory.texts[0] = "мусор";
  // The input is a valid number, so the error can come only from the slot text; bad input gives
  // #015 instead.
  Type("1");
  MemoryAdd(calc);
  ASSERT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#004"});
  EXPECT_EQ(fakes.dialogs.errors[0].message, messages[Msg::Restart]);
  EXPECT_EQ(calc.memory.texts[0], "мусор");
  EXPECT_FALSE(std::filesystem::exists(folder.File(kMemoryFile)));
}

TEST_F(MemoryTest, AnOverflowingSumReports004AndKeepsTheSlot) {
  // Each operand fits an 80-bit long double, whose largest value is about 1,19E4932, but the sum
  // 2,36E4932 does not.
  calc.memory.texts[0] = "1,18E4932";
  Type("1,18E4932");
  MemoryAdd(calc);
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#004"});
  EXPECT_EQ(calc.memory.texts[0], "1,18E4932");
  EXPECT_FALSE(std::filesystem::exists(folder.File(kMemoryFile)));
}

TEST_F(MemoryTest, StartUpReadsTheFileOnlyWhenTheSettingAsks) {
  TempFolder::Write(folder.File(kMemoryFile),
                    "[MSlots]\r\nslot#1=4\r\nslot#2=\xD1\xEB\xEE\xF2 #2\r\nslot#4=8,5\r\n");
  calc.memory.texts[2] = "33";
  calc.settings.keepMemory = false;
  ReadMemoryAtStartup(calc);
  EXPECT_TRUE(calc.memory.IsEmpty(0));
  calc.settings.keepMemory = true;
  ReadMemoryAtStartup(calc);
  EXPECT_EQ(calc.memory.texts[0], "4");
  EXPECT_EQ(calc.memory.texts[1], "Слот #2");
  EXPECT_EQ(calc.memory.texts[2], "33");  // no slot#3: kept
  EXPECT_EQ(calc.memory.texts[3], "8,5");
  EXPECT_TRUE(fakes.dialogs.errors.empty());
}

// Slot texts are taken as they stand, however odd; only a file no program wrote is refused.
TEST_F(MemoryTest, DamagedMemoryFilesGiveAClearResult) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> codes;
    std::string slot1;  // after the read
  };
  // Some slot numbers would hit a real slot if cut to 32 bits: 4294967297 is 2^32 + 1 and would
  // become slot 1.
  const Case cases[] = {
      {"32-bit limit", "[MSlots]\r\nslot#1=2147483647\r\n", {}, "2147483647"},
      {"past it", "[MSlots]\r\nslot#1=2147483648\r\n", {}, "2147483648"},
      {"64-bit limit", "[MSlots]\r\nslot#1=9223372036854775807\r\n", {}, "9223372036854775807"},
      {"lowest 64-bit", "[MSlots]\r\nslot#1=-9223372036854775808\r\n", {}, "-9223372036854775808"},
      {"negative", "[MSlots]\r\nslot#1=-1\r\n", {}, "-1"},
      {"slot numbers out of range",
       "[MSlots]\r\nslot#0=1\r\nslot#-1=2\r\nslot#6=3\r\nslot#2147483648=4\r\n"
       "slot#9223372036854775807=5\r\nslot#4294967297=6\r\n",
       {},
       "Слот #1"},
      {"not a number", "[MSlots]\r\nslot#1=\xEC\xF3\xF1\xEE\xF0\r\n", {}, "мусор"},
      {"random bytes", std::string("\x01\xFF\0[MSlots\x80]\r\n\x81=\x82", 18), {}, "Слот #1"},
      {"a 10-million-digit slot",
       "[MSlots]\r\nslot#1=" + std::string(10'000'000, '3'),
       {"#041"},
       "Слот #1"},
      {"one digit past the longest number",
       "[MSlots]\r\nslot#2=1\r\nslot#3=" + std::string(kMaxNumberTextLength + 1, '3'),
       {"#041"},
       "Слот #1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder::Write(folder.File(kMemoryFile), c.bytes);
    // A read keeps the slots that the file does not name, and error records add up, so both are
    // reset before each case.
    calc.memory = MemorySlots();
    fakes.dialogs.ClearRecords();
    ReadMemoryAtStartup(calc);
    EXPECT_EQ(fakes.dialogs.ErrorCodes(), c.codes);
    EXPECT_EQ(calc.memory.texts[0], c.slot1);
    // In the last case slot#2=1 is good in itself, yet slot 2 must stay empty: one text over the
    // limit refuses the whole file.
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(calc.memory.IsEmpty(i)) << i;
  }
}

TEST_F(MemoryTest, AMissingMemoryFileLeavesTheSlotsEmpty) {
  ReadMemoryAtStartup(calc);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(calc.memory.IsEmpty(i));
  EXPECT_TRUE(fakes.dialogs.errors.empty());
}

}  // namespace
}  // namespace veltox
