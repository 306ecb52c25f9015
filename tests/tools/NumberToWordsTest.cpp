// Numbers in words: the conversion table, and the window's handlers against the calculator.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/CalcFailure.h"
#include "core/Calculator.h"
#include "operations/EvaluationStep.h"
#include "support/FakePorts.h"
#include "tools/NumberInWords.h"
#include "tools/NumberToWords.h"

namespace veltox {
namespace {

// Checks the spelling of numbers as Russian words at two levels. Tables of number and expected
// text go straight through NumberToWords, and texts it can't read must raise a CalcFailure of kind
// Conversion. The fixture tests then drive a NumberInWords window against a Calculator built on
// fake ports, and compare the window's two texts, the recorded error reports and the clipboard.
// Several of these tests run handlers in sequence on one window, so later expectations depend on
// the words and errors left by earlier calls.
struct WordsCase {
  // Written as a user types it: a comma is the decimal mark, an exponent such as 1E2 is accepted,
  // and blanks around the digits are ignored. An empty text counts as zero.
  const char* number;
  const char* words;
};

// The reference table of the conversion, every word followed by one blank.
const WordsCase kReference[] = {
    {"0", "ноль "},
    {"", "ноль "},
    {"1", "один "},
    {"16", "шестьнадцать "},
    {"21", "двадцать один "},
    {"115", "сто пятнадцать "},
    {"1000", "одна тысяча "},
    {"1001", "одна тысяча один "},
    {"2000", "две тысячи "},
    {"5000", "пять тысяч "},
    {"11000", "одиннадцать тысяч "},
    {"21000", "двадцать одна тысяча "},
    {"1050000", "один миллион пятьдесят тысяч "},
    {"10045678", "десять миллионов сорок пять тысяч шестьсот семьдесят восемь "},
    {"2000000000", "два миллиарда "},
    {"0,5", "ноль целых пять десятых "},
    {"0,1", "ноль целых одна десятая "},
    {"0,01", "ноль целых одна сотая "},
    {"0,02", "ноль целых две сотых "},
    {"0,11", "ноль целых одиннадцать сотых "},
    {"0,21", "ноль целых двадцать одна сотая "},
    {"0,125", "ноль целых тринадцать сотых "},
    {"1,5", "один целых пять десятых "},
    {"2,25", "два целых двадцать пять сотых "},
    {"9000,01", "девять тысяч целых одна сотая "},
    {"100000,34", "сто тысяч целых тридцать четыре сотых "},
    {"-3", "минус три "},
    {"-12,5", "минус двенадцать целых пять десятых "},
    {"-0,5", "минус ноль целых пять десятых "},
    {"999999999999999999",
     "девятьсот девяносто девять триллиардов девятьсот девяносто девять триллионов девятьсот "
     "девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот девяносто девять "
     "тысяч девятьсот девяносто девять "},
};

// Every group name in each of its forms, counts above 999 in the top group, and the rounding
// to hundredths on 18 significant digits.
const WordsCase kMore[] = {
    {"101", "сто один "},
    {"40", "сорок "},
    {"512", "пятьсот двенадцать "},
    {"22000", "двадцать две тысячи "},
    {"1000000", "один миллион "},
    {"2000000", "два миллиона "},
    {"5000000000000", "пять триллионов "},
    {"1000000000000000", "один триллиард "},
    {"3000000000000000", "три триллиарда "},
    {"123456789012345678",
     "сто двадцать три триллиарда четыреста пятьдесят шесть триллионов семьсот восемьдесят девять "
     "миллиардов двенадцать миллионов триста сорок пять тысяч шестьсот семьдесят восемь "},
    {"0,2", "ноль целых две десятых "},
    {"0,9", "ноль целых девять десятых "},
    {"0,99", "ноль целых девяносто девять сотых "},
    {"1,07", "один целых семь сотых "},
    {" 7 ", "семь "},
    {"1E2", "сто "},
    {"-1E3", "минус одна тысяча "},
    {"0,995", "один "},
    {"1234567890123456,789",
     "один триллиард двести тридцать четыре триллиона пятьсот шестьдесят семь миллиардов восемьсот "
     "девяносто миллионов сто двадцать три тысячи четыреста пятьдесят шесть целых семьдесят девять "
     "сотых "},
    {"12345678901234567,891",
     "двенадцать триллиардов триста сорок пять триллионов шестьсот семьдесят восемь миллиардов "
     "девятьсот один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь целых девять "
     "десятых "},
};

// Beyond the word table: what a number of 10^18 and more, or one below 0,005, gives.
const WordsCase kBeyondTheTable[] = {
    {"0,004", "ноль "},
    {"-0,004", "ноль "},
    {"0,005", "ноль целых одна сотая "},
    {"1E18", "одна тысяча триллиардов "},
    {"2E18", "две тысячи триллиардов "},
    {"2,5E21", "два миллиона пятьсот тысяч триллиардов "},
    {"1001E15", "одна тысяча один триллиард "},
    {"-1E30", "минус один триллиард триллиардов "},
};

// A mismatch is recorded without ending the test, so one run reports each wrong row, and the
// number in the message tells which row it was.
void ExpectWords(const WordsCase& c) {
  EXPECT_EQ(NumberToWords(c.number), c.words) << "number \"" << c.number << "\"";
}

// Rows differ where the grammar does: 21000 takes the feminine singular "одна тысяча", while 11000
// takes the plural although it also ends in 1 before the zeros. The fraction is read in tenths or
// hundredths, so 0,125 becomes 0,13 and gives "тринадцать сотых".
TEST(NumberToWordsTest, ReferenceTable) {
  for (const WordsCase& c : kReference) ExpectWords(c);
}

// Rounding can carry into the whole part: 0,995 becomes 1,00 and reads "один" with no fraction.
// With 18 significant digits, 1234567890123456,789 has 16 whole digits and keeps two decimals
// (,79), while 12345678901234567,891 has 17 and keeps one (,9).
TEST(NumberToWordsTest, GroupFormsAndRounding) {
  for (const WordsCase& c : kMore) ExpectWords(c);
}

// The largest group name stands for 10^15 and its count is itself spelled in groups: 1E18 is 1000
// times 10^15, hence "одна тысяча триллиардов". A value that rounds to zero loses its minus, as
// -0,004 shows.
TEST(NumberToWordsTest, BeyondTheWordTable) {
  for (const WordsCase& c : kBeyondTheTable) ExpectWords(c);
}

// The point in 1.5 is refused because only the comma separates decimals. An exponent out of range,
// 1E5000, is a Conversion failure here too; the window reports such a number under a code of its
// own, #011.
TEST(NumberToWordsTest, TextThatIsNoNumberThrows) {
  for (const char* text : {"abc", "-", "1,,", "1.5", "1E5000"}) {
    try {
      NumberToWords(text);
      // Reached only if nothing was thrown. It records the failure and lets the loop go on to the
      // next text.
      ADD_FAILURE() << text;
    } catch (const CalcFailure& failure) {
      EXPECT_EQ(failure.Kind(), FailureKind::Conversion) << text;
    }
  }
}

// GoogleTest builds a new fixture for each test, so constants, recorded errors and the window's
// texts never carry over from one test to another.
class NumberInWordsTest : public ::testing::Test {
 protected:
  test::FakePorts fakes;
  MessageTable messages;
  // Must stay below fakes and messages: members are constructed in declaration order, and calc is
  // built from both.
  Calculator calc{fakes.ports(), messages};
  NumberInWords window;
};

TEST_F(NumberInWordsTest, NapisatConvertsTheField) {
  window.numberText = "2000";
  window.Convert(calc);
  EXPECT_EQ(window.wordsText, "две тысячи ");
  EXPECT_TRUE(fakes.dialogs.NothingShown());

  // An empty field is converted as zero, and the handler also writes the "0" back into the field.
  window.numberText.clear();
  window.Convert(calc);
  EXPECT_EQ(window.numberText, "0");
  EXPECT_EQ(window.wordsText, "ноль ");
}

TEST_F(NumberInWordsTest, TextThatIsNoNumberKeepsTheWords) {
  window.numberText = "16";
  window.Convert(calc);
  // A copy, so that the later comparisons see the words as they were before the refused texts.
  const std::string before = window.wordsText;

  struct ErrorCase {
    const char* text;
    const char* code;
    std::string message;
  };
  const ErrorCase cases[] = {
      {"abc", "#015", messages[Msg::ErrorPrefix] + messages[Msg::NotNumeric]},
      {"-", "#015", messages[Msg::ErrorPrefix] + messages[Msg::NotNumeric]},
      {"1E4933", "#011", messages[Msg::Overflow]},
  };
  for (const ErrorCase& c : cases) {
    // Without this the reports of earlier cases would add up and the size check below would fail
    // from the second case on.
    fakes.dialogs.ClearRecords();
    window.numberText = c.text;
    window.Convert(calc);
    // ASSERT rather than EXPECT, because the next lines index errors[0] and must not run on an
    // empty list.
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u) << c.text;
    EXPECT_EQ(fakes.dialogs.errors[0].code, c.code) << c.text;
    EXPECT_EQ(fakes.dialogs.errors[0].message, c.message) << c.text;
    EXPECT_EQ(window.numberText, c.text);
    EXPECT_EQ(window.wordsText, before) << c.text;
  }
}

// Convert reads the field as a plain number and doesn't look up constants, so "g" is refused even
// though it is defined. ConvertInputNumber, tested next, does resolve it.
TEST_F(NumberInWordsTest, ConstantNamesAreNoNumbersInTheField) {
  calc.constants.PutAt(0, "g", "9,81", "");
  window.numberText = "g";
  window.Convert(calc);
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#015"});
  EXPECT_EQ(window.wordsText, "");
}

TEST_F(NumberInWordsTest, PropTakesTheMainWindowsNumberOrConstant) {
  calc.entry.inputText = "-12,5";
  window.ConvertInputNumber(calc);
  EXPECT_EQ(window.numberText, "-12,5");
  EXPECT_EQ(window.wordsText, "минус двенадцать целых пять десятых ");

  calc.constants.PutAt(0, "g", "9,81", "");
  calc.entry.inputText = "g";
  window.ConvertInputNumber(calc);
  EXPECT_EQ(window.numberText, "9,81");
  EXPECT_EQ(window.wordsText, "девять целых восемьдесят одна сотая ");
  // Covers both conversions above, since the records haven't been cleared in between.
  EXPECT_TRUE(fakes.dialogs.NothingShown());
  // The constant's value goes to this window's field only; the calculator's own entry keeps the
  // name.
  EXPECT_EQ(calc.entry.inputText, "g");

  // An unknown name resolves to "Err", which the check refuses.
  calc.entry.inputText = "h";
  window.ConvertInputNumber(calc);
  // The resolved text reaches the field before it is checked, so the field shows "Err" while the
  // words still belong to 9,81.
  EXPECT_EQ(window.numberText, "Err");
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#015"});
  EXPECT_EQ(window.wordsText, "девять целых восемьдесят одна сотая ");
}

TEST_F(NumberInWordsTest, CopyPutsTheWordsOnTheClipboard) {
  fakes.clipboard.text = "before";
  window.CopyWords(calc);
  EXPECT_EQ(fakes.clipboard.text, "before");  // nothing to copy yet

  window.numberText = "21";
  window.Convert(calc);
  window.CopyWords(calc);
  // The words are copied exactly as shown, including the blank that ends them.
  EXPECT_EQ(fakes.clipboard.text, "двадцать один ");
}

// An exception thrown while an error is being reported must not leave ConvertInputNumber; it ends
// in a second report, #001 with the restart message.
TEST_F(NumberInWordsTest, FailureInsideIsReportedAsRestart) {
  calc.entry.inputText = "abc";
  // The error window fails once, while it reports the text.
  bool failed = false;
  // The hook runs for the second report as well, so the flag is set before the throw; otherwise
  // reporting the restart would fail in the same way.
  fakes.dialogs.onShowError = [&failed](const test::RecordingDialogs::ErrorReport&) {
    if (failed) return;
    failed = true;
    throw std::runtime_error("error window failed");
  };
  window.ConvertInputNumber(calc);
  // Both codes are expected, so the report whose window failed is still on record. The extra
  // parentheses keep the macro from splitting its argument at the comma inside the braces.
  ASSERT_EQ(fakes.dialogs.ErrorCodes(), (std::vector<std::string>{"#015", "#001"}));
  EXPECT_EQ(fakes.dialogs.errors[1].message, messages[Msg::Restart]);
}

}  // namespace
}  // namespace veltox
