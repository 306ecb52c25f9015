/*
 * Checks how an IniFile parses, looks up, rewrites and stores ini text, which is UTF-8 in calls
 * and Windows-1251 with CRLF line ends in its bytes. The parsing and rewriting checks need no
 * disk: they build a file with WriteString or FromBytes, compare Read results or the exact output
 * of ToBytes, and often feed those bytes back to FromBytes. The on-disk cases go through Save and
 * Load in a temporary folder and look at the status as well as at what is left there. The
 * damaged-file cases cut a sheet-shaped file at each length or generate garbage. Random input
 * comes from fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/CodePage1251.h"
#include "files/IniFile.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Files of the temporary folder, so a test can see that no temporary file was left behind.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  // A directory iterator gives its entries in no particular order and does not enter subfolders.
  // The names are not sorted here, so the result can be compared directly only while one entry is
  // expected.
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// ---------------------------------------------------------------------------------------------
// Encoding (files/CodePage1251.h has the code page's own tests)

TEST(IniEncodingTest, FileHoldsWindows1251AndReadsBackAsUtf8) {
  // The three characters of the second value take different routes: № and € have bytes of their
  // own in Windows-1251 (B9 and 88), while 中 has none and is stored as the decimal character
  // reference &#20013;, which is U+4E2D.
  IniFile ini;
  ini.WriteString("Const_0", "name", "Ускорение");
  ini.WriteString("Const_0", "koment", "中 № €");
  ini.WriteString("Слоты", "Ключ", "Ёлка");
  const std::string bytes = ini.ToBytes();
  EXPECT_EQ(
      bytes,
      "[Const_0]\r\nname=\xD3\xF1\xEA\xEE\xF0\xE5\xED\xE8\xE5\r\nkoment=&#20013; \xB9 \x88\r\n"
      "[\xD1\xEB\xEE\xF2\xFB]\r\n\xCA\xEB\xFE\xF7=\xA8\xEB\xEA\xE0\r\n");
  // Reading has to undo both steps, the code page and the character reference, and section and key
  // names are converted like values.
  const IniFile back = IniFile::FromBytes(bytes);
  EXPECT_EQ(back.Read("Const_0", "name"), "Ускорение");
  EXPECT_EQ(back.Read("Const_0", "koment"), "中 № €");
  EXPECT_EQ(back.Read("Слоты", "Ключ"), "Ёлка");
}

// ---------------------------------------------------------------------------------------------
// Order and case

TEST(IniOrderTest, KeepsFirstWrittenOrderAndRewritesInPlace) {
  // Sections and keys stay where they were first written. "type" arrives after [Main] exists and
  // still goes to the end of [Parameters], and h1.1 takes its new value 5 without moving behind
  // maxhd.
  IniFile ini;
  ini.WriteString("Parameters", "version", "1.4");
  ini.WriteString("Parameters", "Date", "20.12.2004");
  ini.WriteString("Main", "h1.1", "2");
  ini.WriteString("Parameters", "type", "SLD+M");   // new key after a later section exists
  ini.WriteString("Parameters", "version", "1.4");  // written a second time, same place
  ini.WriteString("Main", "h1.1", "5");             // rewritten
  ini.WriteInteger("Main", "maxhd", 1);
  ini.WriteString("MSlots", "slot#1", "7");
  EXPECT_EQ(ini.ToBytes(),
            "[Parameters]\r\nversion=1.4\r\nDate=20.12.2004\r\ntype=SLD+M\r\n"
            "[Main]\r\nh1.1=5\r\nmaxhd=1\r\n"
            "[MSlots]\r\nslot#1=7\r\n");
}

// The letters are chosen for their places in Windows-1251: А-Я and а-я lie 32 apart, but Ё and ё
// (A8, B8) lie 16 apart and Ґ and ґ (A5, B4) 15 apart, so folding by one fixed offset would miss
// the last two pairs.
TEST(IniOrderTest, MatchesNamesWithoutRegardToCase) {
  IniFile ini;
  ini.WriteString("Main", "MaxHD", "2");
  ini.WriteString("MAIN", "maxhd", "3");  // the same key: rewritten, first spelling kept
  ini.WriteString("Раздел", "Ёмкость", "1");
  ini.WriteString("РАЗДЕЛ", "ёМКОСТЬ", "4");
  ini.WriteString("Ґанок", "Ключ", "5");
  EXPECT_EQ(ini.Read("main", "MAXHD"), "3");
  EXPECT_EQ(ini.Read("раздел", "ЁМКОСТЬ"), "4");
  EXPECT_EQ(ini.Read("ґАНОК", "КЛЮЧ"), "5");
  EXPECT_TRUE(ini.HasSection("mAiN"));
  EXPECT_TRUE(ini.HasSection("рАзДеЛ"));
  // A name has to match in full; "Mai" and, below, "maxh" are prefixes of names that exist and
  // must not be found.
  EXPECT_FALSE(ini.HasSection("Mai"));
  EXPECT_FALSE(ini.Read("Main", "maxh").has_value());
  EXPECT_FALSE(ini.Read("Раздел", "Емкость").has_value());  // Е and Ё are different letters
  EXPECT_EQ(Cp1251ToUtf8(ini.ToBytes()),
            "[Main]\r\nMaxHD=3\r\n[Раздел]\r\nЁмкость=4\r\n[Ґанок]\r\nКлюч=5\r\n");
}

// Here the names come from parsed bytes and not from WriteString, so names taken from a file must
// be matched by the same folding.
TEST(IniOrderTest, ReadFileMatchesCaseToo) {
  // "[ДАННЫЕ]" and "Имя=x" in Windows-1251.
  const IniFile ini = IniFile::FromBytes("[\xC4\xC0\xCD\xCD\xDB\xC5]\r\n\xC8\xEC\xFF=x\r\n");
  EXPECT_EQ(ini.Read("данные", "ИМЯ"), "x");
}

TEST(IniOrderTest, RewritesOfEveryLengthKeepTheRightValues) {
  // Values shrink in place and grow elsewhere; enough rewrites make the file pack its text.
  IniFile ini = IniFile::FromBytes("; comment\r\n[Main]\r\nmaxhd=0\r\n[MSlots]\r\nslot#1=7\r\n");
  // The round number is appended to one of these, so even the empty entry gives a value of one or
  // two characters. With (round + k) % 4 a key steps through the four lengths from round to round,
  // and neighbouring keys differ in length within one round.
  const std::string values[] = {"", "1", "Слот #1 and a much longer text than before", "22"};
  for (int round = 0; round < 40; ++round) {
    for (int k = 0; k < 100; ++k)
      ini.WriteString("Const_" + std::to_string(k), "koment",
                      values[(round + k) % 4] + std::to_string(round));
    ini.WriteInteger("Main", "maxhd", round);
  }
  // The expected file is written once, in the order the names first appeared: [Main] and [MSlots]
  // from the parsed text, then the constants from 0 to 99. The comment line of the parsed text is
  // not written back.
  IniFile expected;
  expected.WriteInteger("Main", "maxhd", 39);
  expected.WriteString("MSlots", "slot#1", "7");
  for (int k = 0; k < 100; ++k)
    expected.WriteString("Const_" + std::to_string(k), "koment", values[(39 + k) % 4] + "39");
  EXPECT_EQ(ini.ToBytes(), expected.ToBytes());
  // In the last round, 39, key 1 picks entry (39 + 1) % 4 = 0, the empty one, so its value is just
  // the round number.
  EXPECT_EQ(ini.Read("Const_1", "koment"), "39");
  EXPECT_EQ(ini.Read("MSlots", "slot#1"), "7");
}

// The standard library promises only a valid but unspecified state for its own moved-from types.
// This asks for more: the source must be empty, and a new section written to it must read back.
TEST(IniOrderTest, MovedFromFileIsEmptyAndUsable) {
  IniFile a;
  a.WriteString("S", "k", "v");
  IniFile b(std::move(a));
  EXPECT_EQ(b.Read("S", "k"), "v");
  EXPECT_FALSE(a.HasSection("S"));  // NOLINT(bugprone-use-after-move): defined as empty
  EXPECT_EQ(a.ToBytes(), "");
  a.WriteString("T", "k", "w");
  EXPECT_EQ(a.Read("T", "k"), "w");
}

// ---------------------------------------------------------------------------------------------
// Reading odd files

struct Expect {
  // An absent value means the key must not be found, while an empty string means it is found with
  // nothing after its equals sign. The two must not be mixed up.
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

struct ReadCase {
  const char* what;
  std::string bytes;
  std::vector<Expect> expect;
};

TEST(IniReadTest, ReadsOddLinesLikeWindows) {
  // Some outcomes are easy to confuse. A key before the first header is dropped, but a key under
  // "[]" belongs to a section with an empty name. In the repeated section, [a] is the same as [A],
  // so its x=9 loses to the earlier x=1 while z=3 joins [A]. After "[Broken" the key b belongs
  // neither to Broken nor to the S before it, and reading resumes at [T].
  const ReadCase cases[] = {
      {"LF only", "[S]\na=1\nb=2\n", {{"S", "a", "1"}, {"S", "b", "2"}}},
      {"CR only", "[S]\ra=1\rb=2", {{"S", "a", "1"}, {"S", "b", "2"}}},
      {"mixed line ends",
       "[S]\r\na=1\nb=2\rc=3",
       {{"S", "a", "1"}, {"S", "b", "2"}, {"S", "c", "3"}}},
      {"blank lines", "\r\n\r\n[S]\r\n\r\n\r\na=1\r\n\r\n", {{"S", "a", "1"}}},
      {"blanks around names and values",
       "  [ S ]  \r\n \t a \t= \t b c \t\r\n",
       {{"S", "a", "b c"}}},
      {"text after ]", "[S] ; comment\r\na=1", {{"S", "a", "1"}}},
      {"= inside a value", "[S]\r\na=b=c", {{"S", "a", "b=c"}}},
      {"empty value", "[S]\r\na=\r\nb= \t", {{"S", "a", ""}, {"S", "b", ""}}},
      {"line without =", "[S]\r\nnothing here\r\na=1", {{"S", "nothing here", std::nullopt}}},
      {"comment line",
       "[S]\r\n;a=1\r\n  ;b=2\r\nc=3",
       {{"S", ";a", std::nullopt},
        {"S", "a", std::nullopt},
        {"S", "b", std::nullopt},
        {"S", "c", "3"}}},
      {"key before any section", "a=1\r\n[S]\r\nb=2", {{"", "a", std::nullopt}, {"S", "b", "2"}}},
      {"empty key", "[S]\r\n=5\r\n \t=6\r\na=1", {{"S", "", std::nullopt}, {"S", "a", "1"}}},
      {"UTF-8 byte-order mark",
       "\xEF\xBB\xBF[Parameters]\r\nversion=1.4",
       {{"Parameters", "version", "1.4"}}},
      {"repeated section merges into the first",
       "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nx=9\r\nz=3",
       {{"A", "x", "1"}, {"A", "z", "3"}, {"B", "y", "2"}}},
      {"repeated key: the first wins", "[S]\r\nk=1\r\nK=2\r\nk=3", {{"S", "k", "1"}}},
      {"header without ] swallows its keys",
       "[S]\r\na=1\r\n[Broken\r\nb=2\r\n[T]\r\nc=3",
       {{"S", "a", "1"}, {"S", "b", std::nullopt}, {"Broken", "b", std::nullopt}, {"T", "c", "3"}}},
      {"empty section name", "[]\r\na=1", {{"", "a", "1"}}},
  };
  for (const auto& c : cases) {
    const IniFile ini = IniFile::FromBytes(c.bytes);
    for (const auto& e : c.expect)
      EXPECT_EQ(ini.Read(e.section, e.key), e.value) << c.what << ": " << e.key;
  }
}

// Readers go through a file in its order, and the lookup tries the entry after the last found
// first: whatever the order of the reads, each gives what a lookup in a fresh file gives.
TEST(IniReadTest, ReadsInAnyOrderGiveWhatAFreshLookupGives) {
  // The text holds repeats that a lookup starting from a remembered position could wrongly return:
  // H1.1, NAME and the second Cyrillic key are duplicates marked "dup", and a later [main]
  // continues the first [Main] and repeats h1.1.
  const std::string bytes =
      "[Main]\r\nh1.1=2\r\ndstv.1=+\r\nH1.1=dup\r\nitg.1=5\r\n"
      "[Const_0]\r\nname=g\r\nznach=9,8\r\nkoment=\xF3\xF1\xEA\r\n"
      "[Const_1]\r\nname=c\r\nNAME=dup\r\nznach=3\r\n"
      "[main]\r\nitg.2=7\r\nh1.1=dup\r\n"
      "[\xC8\xEC\xFF]\r\n\xEA\xEB\xFE\xF7=1\r\n\xCA\xEB\xFE\xF7=dup\r\nk=2\r\n";
  const std::vector<std::pair<std::string, std::string>> names = {
      {"Main", "h1.1"},    {"Main", "dstv.1"},  {"Main", "itg.1"},    {"Main", "itg.2"},
      {"MAIN", "H1.1"},    {"Const_0", "name"}, {"Const_0", "znach"}, {"Const_0", "koment"},
      {"Const_1", "name"}, {"Const_1", "NAME"}, {"Const_1", "znach"}, {"Const_1", "koment"},
      {"Const_2", "name"}, {"Имя", "ключ"},     {"ИМЯ", "Ключ"},      {"имя", "k"},
      {"Main", "missing"}, {"Const_0", "h1.1"},
  };
  // Each expected value comes from a file parsed for that one lookup, so no earlier read can have
  // influenced it.
  std::vector<std::optional<std::string>> fresh;
  for (const auto& [section, key] : names)
    fresh.push_back(IniFile::FromBytes(bytes).Read(section, key));
  // Three fixed answers anchor the comparison, which would otherwise pass if fresh and repeated
  // lookups were wrong in the same way. Each has a later duplicate that must lose.
  EXPECT_EQ(fresh[0], "2");
  EXPECT_EQ(fresh[9], "c");
  EXPECT_EQ(fresh[13], "1");
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::mt19937 random(7);
  // Round 0 reads in the order of the list, round 1 in reverse, and rounds 2 to 5 in shuffled
  // orders.
  for (int round = 0; round < 6; ++round) {
    if (round == 1) std::reverse(order.begin(), order.end());
    if (round > 1) std::shuffle(order.begin(), order.end(), random);
    // One file serves the whole round, so the position left by one read carries over to the next.
    // The second pass starts from where the last name of the first pass left it, not from a new
    // file.
    const IniFile ini = IniFile::FromBytes(bytes);
    for (int pass = 0; pass < 2; ++pass)
      for (const std::size_t i : order)
        EXPECT_EQ(ini.Read(names[i].first, names[i].second), fresh[i])
            << "round " << round << ": " << names[i].first << " " << names[i].second;
  }
}

TEST(IniReadTest, RewritesAReadFileInTheCanonicalLayout) {
  const IniFile ini = IniFile::FromBytes(
      "; header comment\n  [Main] x\n h1.1 = 2 \n\njunk\n[MSlots]\nslot#1=7\n[main]\nmaxhd=1\n");
  // The comment, the text after "]", the blanks around names and values and the line without "="
  // are gone. The second [main] has joined the first, so maxhd now stands before [MSlots].
  EXPECT_EQ(ini.ToBytes(), "[Main]\r\nh1.1=2\r\nmaxhd=1\r\n[MSlots]\r\nslot#1=7\r\n");
}

// A section exists by its header alone. Dropping it for lack of keys would change a file that is
// merely read and written again.
TEST(IniReadTest, KeepsAnEmptySection) {
  const IniFile ini = IniFile::FromBytes("[Empty]\r\n[S]\r\na=1\r\n");
  EXPECT_TRUE(ini.HasSection("Empty"));
  EXPECT_EQ(ini.ToBytes(), "[Empty]\r\n[S]\r\na=1\r\n");
}

// ---------------------------------------------------------------------------------------------
// Names and values that would break the file

struct WriteCase {
  const char* what;
  // These go to WriteString as they are, so they may hold line breaks, brackets and equals signs
  // that mean something else once in a file.
  std::string section, key, value;
  const char* readSection;  // where it reads back, or null when nothing may be written
  const char* readKey;
  const char* readValue;
};

TEST(IniWriteTest, KeepsTheFileParseable) {
  // Names are cut at the character that would end them in a file: a section at "]" or a line
  // break, a key at "=" or a line break, a value at a line break. A key that is then empty, or
  // that begins like a comment or a header, cannot be written at all.
  const WriteCase cases[] = {
      {"value of several lines", "S", "a", "first\r\n[Evil]\r\nk=v", "S", "a", "first"},
      {"value with LF", "S", "b", "one\ntwo", "S", "b", "one"},
      {"value with lone CR", "S", "c", "one\rtwo", "S", "c", "one"},
      {"blanks around a value", "S", "d", " \t padded \t", "S", "d", "padded"},
      {"value with =", "S", "e", "x=y", "S", "e", "x=y"},
      {"key with =", "S", "k=v", "1", "S", "k", "1"},
      {"key with a line break", "S", "f\r\n[Evil]", "2", "S", "f", "2"},
      {"blanks around a key", "S", "  g \t", "3", "S", "g", "3"},
      {"section with ]", "T]x", "a", "4", "T", "a", "4"},
      {"section with a line break", "U\n[Evil]", "a", "5", "U", "a", "5"},
      {"blanks around a section", "  V  ", "a", "6", "V", "a", "6"},
      {"empty key", "S", "", "7", nullptr, nullptr, nullptr},
      {"key that is only =", "S", " = ", "8", nullptr, nullptr, nullptr},
      {"key that reads as a comment", "S", ";x", "9", nullptr, nullptr, nullptr},
      {"key that reads as a section", "S", "[x", "10", nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    IniFile ini;
    ini.WriteString(c.section, c.key, c.value);
    const IniFile back = IniFile::FromBytes(ini.ToBytes());
    // Without the cut at line breaks, the "[Evil]" inside some of the inputs would become a real
    // header here.
    EXPECT_FALSE(back.HasSection("Evil")) << c.what;
    if (!c.readSection) {
      // A refused key must not leave its section behind either, so the output is empty and has no
      // lone [S].
      EXPECT_EQ(ini.ToBytes(), "") << c.what;
      EXPECT_FALSE(ini.Read(c.section, c.key).has_value()) << c.what;
      // The expected names are null for a refused write, so the reads below must not be reached.
      continue;
    }
    // The same before and after the file, under the given and the cleaned names alike.
    EXPECT_EQ(ini.Read(c.readSection, c.readKey), c.readValue) << c.what;
    // Read has to clean its arguments just as WriteString does: after writing under "k=v", asking
    // for "k=v" and asking for "k" both find the value.
    EXPECT_EQ(ini.Read(c.section, c.key), c.readValue) << c.what;
    EXPECT_EQ(back.Read(c.readSection, c.readKey), c.readValue) << c.what;
    EXPECT_EQ(back.ToBytes(), ini.ToBytes()) << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// Integers

TEST(IniIntegerTest, ReadsSignedDecimalOnly) {
  // The fallback passed below is -1, and no valid entry has that value, so -1 means the text was
  // rejected. The limits of long long are read exactly and one step beyond either is refused,
  // neither wrapped nor clamped. Leading zeros stay decimal, and trailing text spoils the whole
  // number: "12abc" does not give 12.
  const std::pair<const char*, long long> cases[] = {
      {"0", 0},
      {"42", 42},
      {"-17", -17},
      {"+5", 5},
      {"007", 7},
      {"  12  ", 12},
      {"9223372036854775807", LLONG_MAX},
      {"-9223372036854775808", LLONG_MIN},
      {"9223372036854775808", -1},  // overflow
      {"-9223372036854775809", -1},
      {"99999999999999999999999", -1},
      {"", -1},
      {"12abc", -1},
      {"1.5", -1},
      {"1,5", -1},
      {"1 2", -1},
      {"0x1A", -1},
      {"$1A", -1},
      {"-", -1},
      {"+", -1},
      {"+-5", -1},
      {"-+5", -1},
      {"--5", -1},
      {"- 5", -1},
      {"١٢", -1},  // Arabic-Indic digits are not decimal digits here
  };
  for (const auto& [text, expected] : cases) {
    IniFile ini;
    ini.WriteString("S", "n", text);
    EXPECT_EQ(ini.ReadInteger("S", "n", -1), expected) << "«" << text << "»";
  }
  IniFile ini;
  EXPECT_EQ(ini.ReadInteger("S", "missing", 77), 77);
}

TEST(IniIntegerTest, WritesIntegersThatReadBack) {
  IniFile ini;
  // LLONG_MIN is included because its magnitude is one more than LLONG_MAX, so code that negates a
  // value before formatting it would overflow.
  const long long values[] = {0, 1, -1, 399, LLONG_MAX, LLONG_MIN};
  for (long long v : values) {
    ini.WriteInteger("Main", "maxhd", v);
    // The fallback 12345 is not among the values, so a missing or unparsable key cannot pass as a
    // success.
    EXPECT_EQ(IniFile::FromBytes(ini.ToBytes()).ReadInteger("Main", "maxhd", 12345), v);
  }
  // The loop rewrote one key each time, so the last value of the list is what remains.
  EXPECT_EQ(ini.Read("Main", "maxhd"), "-9223372036854775808");
  EXPECT_EQ(ini.ReadString("Main", "none", "fallback"), "fallback");
}

// ---------------------------------------------------------------------------------------------
// Files

class IniFileOnDiskTest : public ::testing::Test {
 protected:
  // A file with something in it, to see that Load empties it.
  static IniFile Filled() {
    IniFile ini;
    ini.WriteString("Old", "k", "v");
    return ini;
  }
  // GoogleTest builds a new fixture object for each test, so each starts with a folder of its own
  // and the folder listings below see nothing from other tests.
  TempFolder folder_;
};

TEST_F(IniFileOnDiskTest, SavesAndLoadsTheSameFile) {
  IniFile ini;
  ini.WriteString("Parameters", "version", "1.4");
  ini.WriteString("MSlots", "slot#2", "Слот #2");
  const std::string path = folder_.File("AutoSave.cld");
  ASSERT_TRUE(ini.Save(path));
  EXPECT_EQ(TempFolder::Read(path), ini.ToBytes());
  IniFile back = Filled();
  EXPECT_EQ(IniFile::Load(path, back), IniFile::LoadStatus::Ok);
  EXPECT_EQ(back.Read("mslots", "SLOT#2"), "Слот #2");
  // Load replaces what the object held; it does not merge the file into it.
  EXPECT_FALSE(back.HasSection("Old"));
}

TEST_F(IniFileOnDiskTest, TellsMissingFromUnreadable) {
  const std::string big = folder_.File("big.cld");
  // The file has to exist before it can be resized, hence the empty write first.
  TempFolder::Write(big, "");
  fs::resize_file(big, IniFile::kMaxFileBytes + 1);  // sparse: costs no disk
  const std::string atLimit = folder_.File("limit.cld");
  TempFolder::Write(atLimit, "[S]\r\na=1\r\n");
  fs::resize_file(atLimit, IniFile::kMaxFileBytes);
  // Missing covers paths where nothing can be found, including one that goes through a regular
  // file as if it were a folder. Unreadable covers things that exist but are not accepted: a
  // folder, a device, or a file one byte over the limit.
  const std::pair<std::string, IniFile::LoadStatus> cases[] = {
      {folder_.File("none.cld"), IniFile::LoadStatus::Missing},
      {folder_.File("no-folder/none.cld"), IniFile::LoadStatus::Missing},
      {folder_.File("big.cld/below-a-file"), IniFile::LoadStatus::Missing},
      {folder_.Slash(), IniFile::LoadStatus::Unreadable},
      {big, IniFile::LoadStatus::Unreadable},
#ifndef _WIN32
      {"/dev/null", IniFile::LoadStatus::Unreadable},
#endif
  };
  for (const auto& [path, status] : cases) {
    IniFile ini = Filled();
    EXPECT_EQ(IniFile::Load(path, ini), status) << path;
    // A failed load must still empty the object, or the caller would go on with the names of an
    // earlier file.
    EXPECT_FALSE(ini.HasSection("Old")) << path;
    EXPECT_EQ(ini.ToBytes(), "") << path;
  }
  // A file of exactly the limit is still read (the NUL bytes after it form one ignored line).
  IniFile ini;
  EXPECT_EQ(IniFile::Load(atLimit, ini), IniFile::LoadStatus::Ok);
  EXPECT_EQ(ini.Read("S", "a"), "1");
}

TEST_F(IniFileOnDiskTest, AFileOfTooManyNamesIsRefused) {
  // Sections and keys together; repeated keys, blank and comment lines count for nothing.
  const auto fileOf = [](std::size_t names) {
    // The header counts as one name and the loop adds names - 1 keys, so fileOf(3) holds S, k1 and
    // k2, three names in all.
    std::string bytes = "[S]\r\n";
    for (std::size_t k = 1; k < names; ++k) bytes += "k" + std::to_string(k) + "=\r\n";
    // The tail repeats k1 and the section. If repeats were counted, the file at exactly the limit
    // would be refused.
    return bytes + "k1=again\r\n\r\n; comment\r\n[s]\r\n";
  };
  const std::string path = folder_.File("names.cld");
  TempFolder::Write(path, fileOf(IniFile::kMaxNames));
  IniFile ini;
  EXPECT_EQ(IniFile::Load(path, ini), IniFile::LoadStatus::Ok);
  // The last key is present with an empty value; a missing one would give no value at all. This
  // shows the file was read to its end.
  EXPECT_EQ(ini.Read("S", "k" + std::to_string(IniFile::kMaxNames - 1)), "");
  TempFolder::Write(path, fileOf(IniFile::kMaxNames + 1));
  EXPECT_EQ(IniFile::Load(path, ini), IniFile::LoadStatus::Unreadable);
  EXPECT_EQ(ini.ToBytes(), "");
}

TEST_F(IniFileOnDiskTest, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
  const std::string path = folder_.File("sheet.cld");
  // The old text is longer on purpose: writing over it without shortening the file would leave its
  // tail behind the new bytes.
  TempFolder::Write(path, "old contents, much longer than the new ones");
  IniFile ini;
  ini.WriteString("S", "a", "1");
  ASSERT_TRUE(ini.Save(path));
  // The second save has its own earlier result to replace, and the listing below must still show a
  // single file.
  ASSERT_TRUE(ini.Save(path));
  EXPECT_EQ(TempFolder::Read(path), "[S]\r\na=1\r\n");
  EXPECT_EQ(FilesIn(folder_.Slash()), std::vector<std::string>{"sheet.cld"});
}

TEST_F(IniFileOnDiskTest, FailedSaveLeavesEverythingAsItWas) {
  IniFile ini;
  ini.WriteString("S", "a", "1");
  // The folder does not exist.
  EXPECT_FALSE(ini.Save(folder_.File("missing/sheet.cld")));
  // Save does not create the folders on the way to its target.
  EXPECT_FALSE(fs::exists(folder_.File("missing")));
  // The target is a folder: the rename fails after the temporary file was written.
  const std::string folderTarget = folder_.File("target.cld");
  fs::create_directory(folderTarget);
  // The file inside gives the folder contents that could be lost, so the checks below can tell
  // that it was left untouched.
  TempFolder::Write(folderTarget + "/inside", "x");
  EXPECT_FALSE(ini.Save(folderTarget));
  EXPECT_TRUE(fs::is_directory(folderTarget));
  EXPECT_EQ(TempFolder::Read(folderTarget + "/inside"), "x");
  // Only the target itself is listed, so the temporary file is removed when the rename fails too.
  EXPECT_EQ(FilesIn(folder_.Slash()), std::vector<std::string>{"target.cld"});
}

// ---------------------------------------------------------------------------------------------
// Damaged files

// A sheet-shaped file as the autosave writes it.
IniFile SheetLike(int records, int constants) {
  IniFile ini;
  ini.WriteString("Parameters", "version", "1.4");
  ini.WriteString("Parameters", "Date", "20.12.2004");
  ini.WriteString("Parameters", "type", "SLD+M");
  ini.WriteString("Parameters", "type_const", "constsT1");
  for (int n = 1; n <= records; ++n) {
    const std::string i = std::to_string(n);
    // The numbers add up, with a decimal comma: record 399 has 399 * 7 = 2793, so h1 is "2793,5",
    // h2 is "3" and itg is "2796,5".
    ini.WriteString("Main", "h1." + i, std::to_string(n * 7) + ",5");
    ini.WriteString("Main", "dstv." + i, "+");
    ini.WriteString("Main", "h2." + i, "3");
    ini.WriteString("Main", "itg." + i, std::to_string(n * 7 + 3) + ",5");
    ini.WriteInteger("Main", "grd." + i, n % 2);
  }
  ini.WriteInteger("Main", "maxhd", records);
  ini.WriteInteger("Main", "techd", records);
  ini.WriteInteger("Main", "maxnumber", constants);
  for (int s = 1; s <= 5; ++s) ini.WriteString("MSlots", "slot#" + std::to_string(s), "Слот #1");
  // Constants are numbered from 0 and records from 1, so 699 constants end at Const_698 while 399
  // records end at itg.399.
  for (int k = 0; k < constants; ++k) {
    const std::string section = "Const_" + std::to_string(k);
    ini.WriteString(section, "name", "к" + std::to_string(k));
    ini.WriteString(section, "znach", "9,80665");
    // The last character has no place in Windows-1251, so each constant also carries a character
    // reference through the round trip.
    ini.WriteString(section, "koment", "Ускорение свободного падения 中");
  }
  return ini;
}

TEST(IniDamagedTest, FullSheetRoundTripsByteForByte) {
  const IniFile ini = SheetLike(399, 699);
  const std::string bytes = ini.ToBytes();
  const IniFile back = IniFile::FromBytes(bytes);
  EXPECT_EQ(back.ToBytes(), bytes);
  EXPECT_EQ(back.Read("Main", "itg.399"), "2796,5");
  EXPECT_EQ(back.Read("const_698", "NAME"), "к698");
  EXPECT_EQ(back.ReadInteger("Main", "maxnumber", 0), 699);
}

TEST(IniDamagedTest, EveryTruncationReadsAPrefixOfTheFile) {
  // The sheet is kept small because the loop parses a prefix for each length, so the work grows
  // with the square of the file's size.
  const IniFile full = SheetLike(3, 2);
  const std::string bytes = full.ToBytes();
  const IniFile whole = IniFile::FromBytes(bytes);
  const std::pair<const char*, const char*> keys[] = {
      {"Parameters", "version"}, {"Main", "h1.1"},     {"Main", "itg.3"},
      {"Main", "maxhd"},         {"MSlots", "slot#5"}, {"Const_1", "koment"}};
  // The range includes 0, an empty file, and the full size, where nothing is cut.
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    const IniFile cut = IniFile::FromBytes(std::string_view(bytes).substr(0, length));
    for (const auto& [section, key] : keys) {
      const std::optional<std::string> value = cut.Read(section, key);
      // The cut came before this key was complete, so there is nothing to compare.
      if (!value) continue;
      // A cut inside the last line shortens its value on disk; nothing else changes.
      const std::string expected = Utf8ToCp1251(*whole.Read(section, key));
      // The comparison is made on stored bytes, not on UTF-8: a cut inside koment can leave
      // "&#200" of "&#20013;", which does not begin the character 中 but does begin its stored
      // form. Comparing the first part of the expected text with the value is a starts-with test.
      EXPECT_EQ(expected.compare(0, Utf8ToCp1251(*value).size(), Utf8ToCp1251(*value)), 0)
          << "cut at " << length << ": " << section << "/" << key << " = " << *value;
    }
  }
}

TEST(IniDamagedTest, ParsesGarbageToSomethingSane) {
  std::mt19937 random(20041220);
  std::string binary(1 << 20, '\0');
  for (char& c : binary) c = static_cast<char>(random() % 256);
  std::string structured;  // garbage made of the characters that matter to the parser
  // C0 and E0 are the upper and lower case of one Cyrillic letter in Windows-1251, so names
  // differing only in case turn up here as they do with 'a' and 'A'. The characters '&', '#', '1'
  // and ';' can join into character references. The list has no terminating NUL beyond the one it
  // names, so its size is the number of choices.
  const char alphabet[] = {'[', ']', '=', ';', '\r', '\n', ' ',    '\t',  '\0',
                           'a', 'A', '&', '#', '1',  ';',  '\xC0', '\xE0'};
  for (int i = 0; i < 200000; ++i) structured.push_back(alphabet[random() % sizeof alphabet]);
  const std::string longValue = "[S]\r\nk=" + std::string(1 << 20, 'x') + "\r\nafter=1\r\n";
  const std::string longKey = "[S]\r\n" + std::string(1 << 20, 'k') + "=v\r\nafter=1\r\n";
  const std::string longBrokenHeader = "[S]\r\na=1\r\n[" + std::string(1 << 20, 'h') + "\r\nb=2";
  std::string manySections;
  // The names are all different, so a parser that compared each new header with all the earlier
  // ones would need about five billion comparisons.
  for (int i = 0; i < 100000; ++i) manySections += "[S" + std::to_string(i) + "]\r\nk=v\r\n";
  std::string oneSectionManyTimes;
  // This opens the same section 100000 times with a new key each time, so finding the existing
  // section and appending to it must both stay cheap.
  for (int i = 0; i < 100000; ++i) oneSectionManyTimes += "[S]\r\nk" + std::to_string(i) + "=1\n";

  struct Case {
    const char* what;
    // A reference, so the large strings are not copied; they are declared before the table and
    // outlive it.
    const std::string& bytes;
  };
  const std::string nuls(1000, '\0');
  const std::string brackets = "[[[[]]]]=[=]=\r\n[\r\n]\r\n=\r\n==\r\n[]=\r\n";
  const Case cases[] = {
      {"binary", binary},
      {"parser characters", structured},
      {"1 MB value", longValue},
      {"1 MB key", longKey},
      {"1 MB header without ]", longBrokenHeader},
      {"100k sections", manySections},
      {"one section 100k times", oneSectionManyTimes},
      {"NUL bytes", nuls},
      {"brackets", brackets},
  };
  for (const auto& c : cases) {
    const IniFile ini = IniFile::FromBytes(c.bytes);
    // Whatever was read is written in a layout that reads back to the same thing.
    const std::string written = ini.ToBytes();
    // The written text is compared with its own second pass and not with the input, since
    // comments, junk and repeated keys are lost in the first. After that one pass the layout must
    // no longer change.
    EXPECT_EQ(IniFile::FromBytes(written).ToBytes(), written) << c.what;
  }

  EXPECT_EQ(IniFile::FromBytes(longValue).Read("S", "k")->size(), std::size_t{1} << 20);
  EXPECT_EQ(IniFile::FromBytes(longValue).Read("S", "after"), "1");
  // The key is asked for in the other case, so folding has to hold over its full length of 1048576
  // characters.
  EXPECT_EQ(IniFile::FromBytes(longKey).Read("S", std::string(1 << 20, 'K')), "v");
  EXPECT_FALSE(IniFile::FromBytes(longBrokenHeader).Read("S", "b").has_value());
  const IniFile many = IniFile::FromBytes(manySections);
  EXPECT_TRUE(many.HasSection("s0"));
  EXPECT_EQ(many.Read("S99999", "k"), "v");
  EXPECT_EQ(IniFile::FromBytes(oneSectionManyTimes).ReadInteger("S", "k99999", 0), 1);
  // The NUL bytes form a line without "=" and outside any section, so nothing is kept.
  EXPECT_EQ(IniFile::FromBytes(nuls).ToBytes(), "");
  // The first header ends at its first "]", so its name is "[[[" and it is written back as
  // "[[[[]". The lone "[" never closes, "]" has no "=", and "=" and "==" have empty keys, so they
  // leave nothing. The last line is a header with an empty name.
  EXPECT_EQ(IniFile::FromBytes(brackets).ToBytes(), "[[[[]\r\n[]\r\n");
}

}  // namespace
}  // namespace veltox
