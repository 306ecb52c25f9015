// Colour-scheme files: reading with the standard colours as fallbacks, writing whole, and the
// files that cannot be used.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "core/Calculator.h"
#include "files/FileSystem.h"
#include "files/IniFile.h"
#include "settings/SchemeFile.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

// Drives SchemeFile in both directions on real files in a temporary folder, together with the
// checks that decide whether a path may be written over. Tests either put bytes on disk and read
// colours from them, or set colours and compare the bytes written; failures are looked for in the
// recorded dialogs. A file that is not a scheme keeps its contents and the write is reported,
// while the default file is rewritten whatever state it is in. The text below is what a fresh
// calculator writes, and it also serves as the valid beginning of the files the reader refuses.
constexpr const char* kStandardFile =
    "[Parameters]\r\nversion=1.4\r\nDate=21.12.2026\r\ntype=C1\r\n"
    "[Main]\r\nColor_Main_Window=-2147483633\r\nColor_Button_type1=16711680\r\n"
    "Color_Button_type2=128\r\nColor_Button_type3=32768\r\n";

class SchemeFileTest : public ::testing::Test {
 protected:
  // The arguments follow the order of the keys in the file, main window first.
  ColorScheme Colors(int main, int type1, int type2, int type3) {
    ColorScheme c;
    c.SetColorMainWindow(main);
    c.SetColorButtonType1(type1);
    c.SetColorButtonType2(type2);
    c.SetColorButtonType3(type3);
    return c;
  }
  std::string CannotOpen(const std::string& path) {
    return "Файл " + path + " невозможно открыть! ";
  }
  // A file the INI reader refuses for its size, though it starts as a scheme; sparse, so it
  // costs no disk.
  static void WriteOversized(const std::string& path) {
    TempFolder::Write(path, kStandardFile);
    // Follows the write because resizing needs an existing file. One byte over the limit is enough
    // for a refusal.
    std::filesystem::resize_file(TempFolder::Fs(path), IniFile::kMaxFileBytes + 1);
  }
  // One of more sections than the reader takes.
  static void WriteTooManyNames(const std::string& path) {
    std::string bytes = kStandardFile;
    // The standard text already has two sections, so kMaxNames further distinct ones exceed the
    // limit whether or not keys are counted as well.
    for (std::size_t k = 0; k < IniFile::kMaxNames; ++k) bytes += "[s" + std::to_string(k) + "]\n";
    TempFolder::Write(path, bytes);
  }
  // What is left of a file: its size and first bytes.
  static std::pair<std::uintmax_t, std::string> Trace(const std::string& path) {
    std::ifstream in(TempFolder::Fs(path), std::ios::binary);
    // The first 256 bytes and the size stand for the whole, which spares reading the oversized
    // file. A shorter file ends the read early, and gcount then trims the buffer to what was
    // really read.
    std::string head(256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return {std::filesystem::file_size(TempFolder::Fs(path)), head};
  }

  TempFolder folder;
  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
};

TEST_F(SchemeFileTest, ReadsTheFourColoursWithTheStandardOnesForWhatIsMissing) {
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: no file
    ColorScheme expected;
  };
  // A default-constructed scheme holds the standard colours, which is what a missing or unusable
  // value falls back to.
  const ColorScheme standard;
  // In the hex case both 0x and $ prefixes are taken: 0xFF is 255, and 0X8000000F wraps as a
  // signed 32-bit number to -2147483633, the standard window colour. 1e3 does not count as a
  // number, and the last case shows that section and key names are matched without regard to case.
  const Case cases[] = {
      {"missing", nullptr, standard},
      {"empty", "", standard},
      {"only type2", "[Main]\r\nColor_Button_type2=255\r\n",
       Colors(kButtonFaceColor, kBlue, 255, kGreen)},
      {"hex",
       "[Main]\nColor_Button_type1=0xFF\nColor_Button_type3=$FF00\n"
       "Color_Main_Window=0X8000000F\n",
       Colors(kButtonFaceColor, 255, kMaroon, 0xFF00)},
      {"no numbers",
       "[Main]\r\nColor_Button_type1=blue\r\nColor_Button_type2=\r\n"
       "Color_Main_Window=1e3\r\n",
       standard},
      {"keys of another section", "[Parameters]\r\nColor_Button_type1=5\r\n", standard},
      {"all four",
       "[main]\r\ncolor_main_window=1\r\nColor_Button_type1=2\r\n"
       "Color_Button_type2=-3\r\nColor_Button_type3=4\r\n",
       Colors(1, 2, -3, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("scheme.vxcl");
    // Clears what the previous case wrote, so that a case without bytes really has no file;
    // removing an absent file is no error.
    std::filesystem::remove(path);
    if (c.bytes) TempFolder::Write(path, c.bytes);
    // No case expects a 9, so a colour the read failed to set would be noticed.
    calc.settings.scheme = Colors(9, 9, 9, 9);
    SchemeFile(calc, path, SchemeMode::Read);
    EXPECT_EQ(calc.settings.scheme, c.expected);
  }
  // Missing files and bad values fall back silently; no case above may show a window.
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(SchemeFileTest, WritesTheSevenKeysAndReplacesTheWholeFile) {
  const std::string path = folder.File("Default.vxcl");
  SchemeFile(calc, path, SchemeMode::Write);
  EXPECT_EQ(TempFolder::Read(path), kStandardFile);

  // This counts as a scheme because of its colour key, so it may be replaced. The extra key and
  // the [Other] section must both be gone afterwards, which rules out merging into the old text.
  TempFolder::Write(path,
                    "[Parameters]\r\nversion=0.9\r\nextra=1\r\n[Other]\r\nx=1\r\n"
                    "[Main]\r\nColor_Button_type1=7\r\n");
  calc.settings.scheme = Colors(1, 2, 3, 4);
  SchemeFile(calc, path, SchemeMode::Write);
  EXPECT_EQ(TempFolder::Read(path),
            "[Parameters]\r\nversion=1.4\r\nDate=21.12.2026\r\ntype=C1\r\n"
            "[Main]\r\nColor_Main_Window=1\r\nColor_Button_type1=2\r\n"
            "Color_Button_type2=3\r\nColor_Button_type3=4\r\n");

  // Reset first, so that the colours compared next can only have come from the file.
  calc.settings.scheme = ColorScheme();
  SchemeFile(calc, path, SchemeMode::Read);
  EXPECT_EQ(calc.settings.scheme, Colors(1, 2, 3, 4));
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(SchemeFileTest, AFileThatCannotBeUsedIsReportedAndChangesNothing) {
  const ColorScheme mine = Colors(1, 2, 3, 4);
  calc.settings.scheme = mine;
  const std::string noFolder = folder.File("none/x.vxcl");
  // One failure in each direction: a write whose folder does not exist, then a read of a path that
  // is itself a folder. The messages are compared in that order.
  SchemeFile(calc, noFolder, SchemeMode::Write);
  SchemeFile(calc, folder.Slash(), SchemeMode::Read);  // a folder
  EXPECT_EQ(calc.settings.scheme, mine);
  EXPECT_EQ(fakes.dialogs.messages,
            (std::vector<std::string>{CannotOpen(noFolder), CannotOpen(folder.Slash())}));
  EXPECT_FALSE(FileExists(noFolder));
}

TEST_F(SchemeFileTest, AFileOfAnotherKindIsNeverWrittenOver) {
  const std::string sheet = folder.File("work.cld");
  // A sheet file also has a [Main] section, so the section alone cannot mark a scheme; what is
  // absent here is a colour key.
  const std::string bytes = "[Main]\r\nh1.1=2\r\ndstv.1=+\r\nh2.1=3\r\nitg.1=5\r\nmaxhd=1\r\n";
  TempFolder::Write(sheet, bytes);
  EXPECT_TRUE(IsForeignSchemeFile(sheet));
  SchemeFile(calc, sheet, SchemeMode::Write);
  EXPECT_EQ(TempFolder::Read(sheet), bytes);
  EXPECT_EQ(fakes.dialogs.messages, std::vector<std::string>{CannotOpen(sheet)});

  // An empty file (as "новая" makes) and a scheme of one key are schemes.
  const std::string empty = folder.File("new.vxcl");
  TempFolder::Write(empty, "");
  const std::string partial = folder.File("partial.vxcl");
  TempFolder::Write(partial, "[Main]\r\nColor_Button_type2=255\r\n");
  EXPECT_FALSE(IsForeignSchemeFile(empty));
  EXPECT_FALSE(IsForeignSchemeFile(partial));
  // A file that does not exist is not foreign, otherwise a new scheme could not be created.
  EXPECT_FALSE(IsForeignSchemeFile(folder.File("missing.vxcl")));
  SchemeFile(calc, empty, SchemeMode::Write);
  EXPECT_EQ(TempFolder::Read(empty), kStandardFile);
}

TEST_F(SchemeFileTest, AFileTheReaderRefusesIsNeverWrittenOver) {
  const std::string oversized = folder.File("archive.vxcl");
  WriteOversized(oversized);
  const std::string manyNames = folder.File("names.vxcl");
  WriteTooManyNames(manyNames);
  for (const std::string& path : {oversized, manyNames}) {
    SCOPED_TRACE(path);
    fakes.dialogs.ClearRecords();
    // Taken before the write so that size and leading bytes can be compared after it.
    const auto before = Trace(path);
    EXPECT_TRUE(IsForeignSchemeFile(path));
    // The second argument is the default file's path, which would be writable even if damaged;
    // these two paths are not it.
    EXPECT_FALSE(IsWritableSchemeFile(path, DefaultSchemeFile(calc)));
    SchemeFile(calc, path, SchemeMode::Write);
    EXPECT_EQ(Trace(path), before);
    EXPECT_EQ(fakes.dialogs.messages, std::vector<std::string>{CannotOpen(path)});
  }
  EXPECT_TRUE(IsForeignSchemeFile(folder.Slash()));
}

TEST(DefaultSchemeFileTest, LivesInTheDataFolderElseInTheProgramFolder) {
  EXPECT_EQ(DefaultSchemeFile("/data/", "/opt/veltox/"), "/data/Default.vxcl");
  EXPECT_EQ(DefaultSchemeFile("", "/opt/veltox/"), "/opt/veltox/Default.vxcl");
}

// Default.vxcl in the data folder is the program's: whatever damaged it, it reads as the
// standard colours without a word and the next write makes it a scheme again.
TEST_F(SchemeFileTest, TheDamagedDefaultFileReadsAsStandardAndIsRewritten) {
  // Makes the default file lie in the temporary folder, where the cases can damage it.
  calc.dataFolder = folder.Slash();
  const std::string own = DefaultSchemeFile(calc);
  EXPECT_EQ(own, folder.File("Default.vxcl"));
  const struct {
    const char* name;
    // A plain function pointer is enough: the lambdas capture nothing and the two helpers are
    // static.
    void (*damage)(const std::string&);
  } cases[] = {
      {"a text export", [](const std::string& p) { TempFolder::Write(p, "5 + 3 = 8\r\n"); }},
      {"cut short", [](const std::string& p) { TempFolder::Write(p, "[Main"); }},
      {"blank lines", [](const std::string& p) { TempFolder::Write(p, "\r\n\r\n"); }},
      {"over the size limit", &WriteOversized},
      {"too many names", &WriteTooManyNames},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage(own);
    // Neither the standard colours nor the ones written below, so a read that left the scheme
    // alone would be caught.
    calc.settings.scheme = Colors(9, 9, 9, 9);
    SchemeFile(calc, own, SchemeMode::Read);
    EXPECT_EQ(calc.settings.scheme, ColorScheme());

    calc.settings.scheme = Colors(1, 2, 3, 4);
    // The path is spelled with an extra "./", so the default file has to be recognised as the same
    // file and not by comparing text. The write uses this spelling and the read after it the plain
    // one.
    EXPECT_TRUE(IsWritableSchemeFile(folder.Slash() + "./Default.vxcl", own));
    SchemeFile(calc, folder.Slash() + "./Default.vxcl", SchemeMode::Write);
    calc.settings.scheme = ColorScheme();
    SchemeFile(calc, own, SchemeMode::Read);
    EXPECT_EQ(calc.settings.scheme, Colors(1, 2, 3, 4));
  }
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(SchemeFileTest, AForeignSchemeFileInForceGivesWayToTheDefaultFileOnce) {
  calc.dataFolder = folder.Slash();
  const std::string own = DefaultSchemeFile(calc);
  const std::string exported = folder.File("warm.vxcl");
  TempFolder::Write(exported, "5 + 3 = 8\r\n");
  const std::string oversized = folder.File("archive.vxcl");
  WriteOversized(oversized);
  for (const std::string& foreign : {exported, oversized}) {
    SCOPED_TRACE(foreign);
    fakes.dialogs.ClearRecords();
    const auto before = Trace(foreign);
    calc.settings.schemeFile = foreign;
    KeepSchemeWritable(calc);
    EXPECT_EQ(calc.settings.schemeFile, own);
    EXPECT_EQ(fakes.dialogs.messages,
              std::vector<std::string>{"Файл " + foreign +
                                       " не является файлом цветовой схемы, записать в него "
                                       "цвета невозможно. Цвета сохранены в файле " +
                                       own});
    // The first call already switched to the default file, so this one finds nothing to change and
    // the message count stays at 1.
    KeepSchemeWritable(calc);
    EXPECT_EQ(fakes.dialogs.messages.size(), 1u);
    // The foreign file must be unchanged although it was the scheme file in force.
    EXPECT_EQ(Trace(foreign), before);
  }

  // A scheme, a file still to be made, an empty one and the damaged default file stay.
  const std::string warm = folder.File("warm2.vxcl");
  TempFolder::Write(warm, "[Main]\r\nColor_Button_type3=255\r\n");
  const std::string empty = folder.File("new.vxcl");
  TempFolder::Write(empty, "");
  TempFolder::Write(own, "[Main");
  fakes.dialogs.ClearRecords();
  // The second path is never created and the last was cut short just above; both are kept without
  // a message, one as a file to be made and the other as the default file.
  for (const std::string& path : {warm, folder.File("later.vxcl"), empty, own}) {
    calc.settings.schemeFile = path;
    KeepSchemeWritable(calc);
    EXPECT_EQ(calc.settings.schemeFile, path);
  }
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

}  // namespace
}  // namespace veltox
