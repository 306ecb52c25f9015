// The settings file in QSettings' INI syntax: files as QSettings and earlier versions wrote them,
// the escapes and quotes written, what the program does not know kept, the size bounds, and
// failed saves that keep the old file.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/SettingsIniFile.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

#ifdef _WIN32
constexpr const char* kEol = "\r\n";
#else
constexpr const char* kEol = "\n";
#endif

// Line ends as this system's QSettings writes them.
std::string Lines(std::string text) {
  // Expected texts can use a bare \n on both systems. A text that already holds \r\n must not be
  // passed: on Windows it would become \r\r\n.
  std::string out;
  for (const char c : text) {
    if (c == '\n')
      out += kEol;
    else
      out += c;
  }
  return out;
}

// An empty optional stands for a missing key, which differs from a key with an empty text:
// Font/Name expects "" where Pos/Top expects nullopt.
struct ReadCase {
  const char* key;
  std::optional<std::string> value;
};

void ExpectReads(const SettingsIniFile& file, const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) EXPECT_EQ(file.Read(c.key), c.value) << c.key;
}

// The first part of a path names the section and the rest the key, with each further slash stored
// as a backslash: List\Left under [Pos] is Pos/List/Left. [General] holds the keys without a
// section, so Rooty has no prefix, and a section really called General is stored as [%General]. In
// names, %E9 is a character in two hex digits and %U041E one in four.
TEST(SettingsIniFileTest, ReadsWhatQSettingsWrote) {
  // Written by QSettings 6.4 from setValue() with these texts.
  const SettingsIniFile file = SettingsIniFile::FromBytes(
      "[General]\n"
      "Rooty=r\n"
      "\n"
      "[Font]\n"
      "Name=\n"
      "\n"
      "[Other]\n"
      "At=@@foo\n"
      "Ctl=\\x1\\x66\n"
      "FNC=\"/home/Схема \\\"q\\\" \\\\x\\t\\n\\r@ \xF0\x9F\x98\x80 end \"\n"
      "Nul=@String(a\\0\\x31\\x62)\n"
      "\n"
      "[Pos]\n"
      "Left=\" lead\"\n"
      "List\\Left=5\n"
      "\n"
      "[Settings]\n"
      "Tocnost\\kolvo=\"a,b;c=d\"\n"
      "\n"
      "[%General]\n"
      "x=g\n"
      "\n"
      "[%U041E%U0431%20%U0449]\n"
      "%U041A%U043B%U044E%U0447%20%25%E9=k\n");
  // Other/Nul gets its length of 4 explicitly, since a string built from the bare literal would
  // end at the NUL after "a". Pos alone is a section and no key, and List/Left without its section
  // finds nothing.
  ExpectReads(file, {
                        {"Rooty", "r"},
                        {"Font/Name", ""},
                        {"Other/At", "@foo"},
                        {"Other/Ctl",
                         "\x01"
                         "f"},
                        {"Other/FNC", "/home/Схема \"q\" \\x\t\n\r@ \xF0\x9F\x98\x80 end "},
                        {"Other/Nul", std::string("a\0"
                                                  "1b",
                                                  4)},
                        {"Pos/Left", " lead"},
                        {"Pos/List/Left", "5"},
                        {"Settings/Tocnost/kolvo", "a,b;c=d"},
                        {"General/x", "g"},
                        {"Об щ/Ключ %é", "k"},
                        {"Pos/Top", std::nullopt},
                        {"Pos", std::nullopt},
                        {"List/Left", std::nullopt},
                    });
#ifndef _WIN32
  EXPECT_EQ(file.Read("pos/left"), std::nullopt);  // as QSettings matches names here
#else
  // Names match here without regard to letter case, so this spelling finds Left under [Pos].
  EXPECT_EQ(file.Read("pos/left"), " lead");
#endif
}

// One input mixes a byte order mark, \r\n, a lone \r and \n, so every line end has to be
// recognised within the same file. The lines without a key or an equals sign stand between good
// ones, and the entries around them must still read.
TEST(SettingsIniFileTest, ReadsOlderAndHandEditedFilesAsQSettingsDoes) {
  const SettingsIniFile file = SettingsIniFile::FromBytes(
      "\xEF\xBB\xBF; a comment\r\n"
      "Root=r\r\n"
      "[Pos]\r\n"
      "  Left = 12   \r\n"
      "Top=7 ; after the value\r\n"
      "[Pos\\List]\r\n"
      "Left=3\r"
      "[Other]\n"
      // Qt 5 wrote every character beyond ASCII as a hex escape, pairs of surrogates too.
      "FNC=\\x441\\x445\\x435\\x43c\\x430 \\xd83d\\xde00\n"
      "Quoted=\"a b\" c \n"
      "Octal=\\101\\102\n"
      "Joined=ab\\\ncd\n"
      "Multi=\"one\ntwo\"\n"
      "Kept=x\\ \n"
      "Twice=1\n"
      "Twice=2\n"
      "no equals sign\n"
      "=no key\n"
      "[Typed]\n"
      "List=a, b\n"
      "Invalid=@Invalid()\n"
      "Rect=@Rect(1 2 3 4)\n"
      "Variant=@Variant(\\0\\0\\0\\x7f)\n"
      "Bytes=@ByteArray(zz)\n"
      "At=@plain\n"
      "QuotedComma=\"a, b\"\n");
  // Spaces outside quotes are trimmed, but not once a quoted part has been read: "a b" c with a
  // space at its end gives "a bc ", losing the space after the closing quote and keeping the last
  // one. \101 and \102 are octal 65 and 66, thus AB. \xd83d\xde00 is a surrogate pair that joins
  // to the single character U+1F600. Of two equal keys the later wins. A bare comma makes a list,
  // a quoted one stays text.
  ExpectReads(file, {
                        {"Root", "r"},
                        {"Pos/Left", "12"},
                        {"Pos/Top", "7"},
                        {"Pos/List/Left", "3"},
                        {"Other/FNC", "схема \xF0\x9F\x98\x80"},
                        {"Other/Quoted", "a bc "},
                        {"Other/Octal", "AB"},
                        {"Other/Joined", "abcd"},
                        {"Other/Multi", "one\ntwo"},
                        {"Other/Kept", "x"},
                        {"Other/Twice", "2"},
                        // Values that are no texts read as missing.
                        {"Typed/List", std::nullopt},
                        {"Typed/Invalid", std::nullopt},
                        {"Typed/Rect", std::nullopt},
                        {"Typed/Variant", std::nullopt},
                        {"Typed/Bytes", "zz"},
                        {"Typed/At", "@plain"},
                        {"Typed/QuotedComma", "a, b"},
                    });
}

TEST(SettingsIniFileTest, WritesValuesInQSettingsForm) {
  struct Case {
    std::string value;
    std::string line;
  };
  // A comma, semicolon, equals sign or outer space puts the value in quotes, while a tab, quote or
  // backslash is just escaped. After \x1 a plain f would be read as one more hex digit, giving
  // \x1f, so it is written \x66; after \0 the 1 becomes \x31, but z is no hex digit and stays. A
  // leading @ is doubled because it marks typed values. A byte that is not valid UTF-8 turns into
  // U+FFFD. The C++ literals are split for the same reason: "\x01f" would be one character.
  const Case cases[] = {
      {"", "k="},
      {"plain text", "k=plain text"},
      {"a,b", "k=\"a,b\""},
      {"a;b", "k=\"a;b\""},
      {"a=b", "k=\"a=b\""},
      {" lead", "k=\" lead\""},
      {"trail ", "k=\"trail \""},
      {"\ttab", "k=\\ttab"},
      {"q\"q", "k=q\\\"q"},
      {"back\\slash", "k=back\\\\slash"},
      {"@at", "k=@@at"},
      {"x@", "k=x@"},
      {"\x01"
       "f",
       "k=\\x1\\x66"},
      {"a\nb\rc\x0B", "k=a\\nb\\rc\\v"},
      {std::string("\0"
                   "1z",
                   3),
       "k=\\0\\x31z"},
      {"Схема \xF0\x9F\x98\x80", "k=Схема \xF0\x9F\x98\x80"},
      {"\x7F", "k=\x7F"},
      {"bad \xFF byte", "k=bad \xEF\xBF\xBD byte"},
  };
  for (const Case& c : cases) {
    // A fresh file for each case leaves exactly one section and one line to compare.
    SettingsIniFile file;
    // Adding a key counts as a change even when its value is empty, as in the first case.
    EXPECT_TRUE(file.Write("S/k", c.value));
    EXPECT_EQ(file.ToBytes(), Lines("[S]\n" + c.line + "\n")) << c.line;
  }
}

TEST(SettingsIniFileTest, WritesSectionsAndKeysInQSettingsForm) {
  struct Case {
    const char* key;
    const char* file;
  };
  // Just the first slash splits section from key. Letters and digits of ASCII, and the characters
  // . _ - stay as they are; others become %XX up to U+00FF and %UXXXX per UTF-16 unit above it, so
  // the last character of the é case takes two units, D83D and DE00.
  const Case cases[] = {
      {"Pos/List/Left", "[Pos]\nList\\Left=v\n"},
      {"Root", "[General]\nRoot=v\n"},
      {"General/x", "[%General]\nx=v\n"},
      {"Об/Ключ 1", "[%U041E%U0431]\n%U041A%U043B%U044E%U0447%201=v\n"},
      {"é/\xF0\x9F\x98\x80", "[%E9]\n%UD83D%UDE00=v\n"},
      {"a.b_c-d/[;=%]", "[a.b_c-d]\n%5B%3B%3D%25%5D=v\n"},
  };
  for (const Case& c : cases) {
    SettingsIniFile file;
    file.Write(c.key, "v");
    EXPECT_EQ(file.ToBytes(), Lines(c.file)) << c.key;
    // Reading back shows that the encoding of names loses nothing, which the comparison of bytes
    // alone would not.
    EXPECT_EQ(SettingsIniFile::FromBytes(file.ToBytes()).Read(c.key), "v") << c.key;
  }
  // Keys with an empty name could not be read back.
  SettingsIniFile file;
  for (const char* key : {"", "/a", "a/", "a//b"}) EXPECT_FALSE(file.Write(key, "v")) << key;
  // A refused write must not leave an empty section header behind either.
  EXPECT_EQ(file.ToBytes(), "");

  // Pos/Top comes after another section was started, yet must join the existing [Pos] behind its
  // last key rather than open a second [Pos]. A blank line stands between sections and none after
  // the last.
  SettingsIniFile layout;
  layout.Write("Pos/Left", "1");
  layout.Write("Pos/List/Left", "2");
  layout.Write("Settings/Tocnost/kolvo", "3");
  layout.Write("Pos/Top", "4");
  EXPECT_EQ(layout.ToBytes(),
            Lines("[Pos]\nLeft=1\nList\\Left=2\nTop=4\n\n[Settings]\nTocnost\\kolvo=3\n"));
}

// Texts and names of the characters the syntax treats specially, read back after a write.
TEST(SettingsIniFileTest, RandomNastyTextsReadBack) {
  // 0, a and F are here as hex digits, which become ambiguous right after an escape such as \x1 or
  // \0. The NUL is built with a count because the literal "\0" would convert to an empty string.
  const std::vector<std::string> pieces = {",",
                                           "\"",
                                           " ",
                                           "\\",
                                           "Я",
                                           "ё",
                                           "@",
                                           ";",
                                           "=",
                                           "\n",
                                           "\r",
                                           "\t",
                                           "\x01",
                                           std::string(1, '\0'),
                                           "0",
                                           "a",
                                           "F",
                                           "x",
                                           "%",
                                           "[",
                                           "]",
                                           "#",
                                           "\xF0\x9F\x98\x80",
                                           "/"};
  // The fixed seed makes a failure repeat on the next run.
  std::mt19937 random(15);
  // Builds a text of 0 to 11 pieces. For a name a drawn slash is skipped, since a key such as
  // s//k1 has an empty part and Write would refuse it.
  const auto text = [&](bool name) {
    std::string t;
    const std::size_t length = random() % 12;
    for (std::size_t i = 0; i < length; ++i) {
      const std::string& piece = pieces[random() % pieces.size()];
      if (!name || piece != "/") t += piece;
    }
    return t;
  };
  SettingsIniFile file;
  std::vector<std::pair<std::string, std::string>> written;
  for (int i = 0; i < 2000; ++i) {
    // The number keeps names apart also where letter case does not.
    const std::string key = "s" + text(true) + "/k" + std::to_string(i) + text(true);
    written.emplace_back(key, text(false));
    // Every key is new, so each write must report a change.
    ASSERT_TRUE(file.Write(key, written.back().second));
  }
  // All entries share one file, so a value whose quotes or line ends were written wrongly would
  // also damage the entries after it.
  const SettingsIniFile reread = SettingsIniFile::FromBytes(file.ToBytes());
  // ASSERT stops at the first mismatch, where EXPECT could print up to 2000 of them.
  for (const auto& [key, value] : written) ASSERT_EQ(reread.Read(key), value) << key;
}

TEST(SettingsIniFileTest, KeepsWhatTheProgramDoesNotKnow) {
  SettingsIniFile file = SettingsIniFile::FromBytes(
      "; gone, as QSettings drops comments\n"
      "[Pos]\n"
      "Left=5\n"
      "Top=\\x31\\x30\n"
      "[Other]\n"
      "List=a, b\n"
      "Variant=@Variant(\\0\\0\\0\\x7f)\n"
      "Mine=x\n");
  EXPECT_FALSE(file.Write("Pos/Top", "10"));  // the same text, however escaped
  EXPECT_TRUE(file.Write("Pos/Left", "6"));
  // The result tells whether the stored text changed, so repeating a write gives false.
  EXPECT_FALSE(file.Write("Pos/Left", "6"));
  EXPECT_TRUE(file.Write("Pos/rfp", "0"));
  // The old value is a list, which Read reports as missing, but a write still replaces it in its
  // place.
  EXPECT_TRUE(file.Write("Other/List", "c"));
  EXPECT_TRUE(file.Write("Font/Name", "Tahoma"));
  // Entries that were not changed keep their raw spelling: Top stays \x31\x30 although the same
  // text was offered as 10, and the variant that cannot be read as text survives. New keys go to
  // the end of their section and new sections to the end of the file.
  EXPECT_EQ(file.ToBytes(), Lines("[Pos]\n"
                                  "Left=6\n"
                                  "Top=\\x31\\x30\n"
                                  "rfp=0\n"
                                  "\n"
                                  "[Other]\n"
                                  "List=c\n"
                                  "Variant=@Variant(\\0\\0\\0\\x7f)\n"
                                  "Mine=x\n"
                                  "\n"
                                  "[Font]\n"
                                  "Name=Tahoma\n"));
}

TEST(SettingsIniFileTest, AnOverlongTextReadsAsMissingAndStaysInTheFile) {
  // The limit counts characters, not bytes: this letter takes two bytes in UTF-8, so the text is
  // twice kMaxTextChars bytes long and must still read.
  std::string atLimit;
  for (std::size_t i = 0; i < SettingsIniFile::kMaxTextChars; ++i) atLimit += "я";
  SettingsIniFile file;
  file.Write("Other/FNC", atLimit);
  file.Write("Other/SupportMail", atLimit + "x");
  // One character over the limit in plain ASCII: about half the bytes of the first text, yet too
  // long.
  file.Write("Font/Name", std::string(SettingsIniFile::kMaxTextChars + 1, 'a'));
  const SettingsIniFile reread = SettingsIniFile::FromBytes(file.ToBytes());
  // Not compared with EXPECT_EQ: a failure would print the texts whole.
  EXPECT_TRUE(reread.Read("Other/FNC") == atLimit);
  EXPECT_FALSE(reread.Read("Other/SupportMail").has_value());
  EXPECT_FALSE(reread.Read("Font/Name").has_value());
  // Overlong texts are hidden from Read but not dropped, so loading and saving again does not lose
  // them.
  EXPECT_TRUE(reread.ToBytes() == file.ToBytes());
}

class SettingsIniFileOnDiskTest : public ::testing::Test {
 protected:
  // Must be declared before path_, whose initializer uses it; members are initialized in the order
  // of declaration.
  TempFolder folder_;
  const std::string path_ = folder_.File("settings.ini");
};

TEST_F(SettingsIniFileOnDiskTest, AFileOverTheSizeLimitLoadsAsEmpty) {
  const std::string head = "[Pos]\nLeft=5\n[Other]\nPadding=";
  // Pads the file to exactly kMaxFileBytes, the largest size that still loads; the write further
  // down adds one byte to cross the limit.
  std::string bytes = head + std::string(SettingsIniFile::kMaxFileBytes - head.size(), 'a');
  TempFolder::Write(path_, bytes);
  SettingsIniFile file;
  EXPECT_EQ(SettingsIniFile::Load(path_, file), SettingsIniFile::LoadStatus::Ok);
  EXPECT_EQ(file.Read("Pos/Left"), "5");

  TempFolder::Write(path_, bytes + "a");
  // The same object still holds the entries of the first load, so the checks below show that a
  // refused load empties it instead of leaving old settings in place.
  EXPECT_EQ(SettingsIniFile::Load(path_, file), SettingsIniFile::LoadStatus::TooLarge);
  EXPECT_EQ(file.Read("Pos/Left"), std::nullopt);
  EXPECT_EQ(file.ToBytes(), "");
}

TEST_F(SettingsIniFileOnDiskTest, SavesLoadsAndRefusesWhatIsNoFile) {
  SettingsIniFile file;
  // A file that does not exist has its own status, so a caller can tell a first start from a file
  // that cannot be read.
  EXPECT_EQ(SettingsIniFile::Load(path_, file), SettingsIniFile::LoadStatus::Missing);
  file.Write("Other/FNC", "/home/u/Схема.vxcl");
  ASSERT_TRUE(file.Save(path_));
  SettingsIniFile loaded;
  EXPECT_EQ(SettingsIniFile::Load(path_, loaded), SettingsIniFile::LoadStatus::Ok);
  EXPECT_EQ(loaded.Read("Other/FNC"), "/home/u/Схема.vxcl");

  const std::string folder = folder_.File("folder.ini");
  // A folder in the file's place makes both directions fail: Load must clear what the object held
  // from the good file, and Save must neither replace the folder nor leave a file of its own
  // inside it.
  fs::create_directory(TempFolder::Fs(folder));
  EXPECT_EQ(SettingsIniFile::Load(folder, loaded), SettingsIniFile::LoadStatus::Unreadable);
  EXPECT_EQ(loaded.Read("Other/FNC"), std::nullopt);
  EXPECT_FALSE(file.Save(folder));
  EXPECT_TRUE(fs::is_directory(TempFolder::Fs(folder)));
  EXPECT_TRUE(fs::is_empty(TempFolder::Fs(folder)));
}

}  // namespace
}  // namespace veltox
