// The settings between the fields and the store: the stored forms and their fallbacks, the
// first start against an empty store, and a round trip.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "core/Calculator.h"
#include "files/FileSystem.h"
#include "files/IniFile.h"
#include "settings/SettingsStorage.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

// Keeps every write in its order, and answers reads from the last value written.
class OrderedSettings : public test::MemorySettings {
 public:
  // The record is kept before forwarding and joins section and name with a backslash, whereas the
  // memory store's map puts a slash between them. A write of Left in section Pos\List is recorded
  // here as Pos\List\Left but found in values under Pos\List/Left, so a test has to pick the form
  // that fits where it looks.
  void Write(const std::string& section, const std::string& name,
             const std::string& value) override {
    written.emplace_back(section + "\\" + name, value);
    MemorySettings::Write(section, name, value);
  }
  // Grows with each Write and keeps repeated keys as separate entries, so a test that cares about
  // one particular write clears it first.
  std::vector<std::pair<std::string, std::string>> written;
};

// Gives a test a calculator over fake ports, with the recording store in the place of the plain
// fake settings. What a test stores is what ReadSettings sees, and what WriteSettings puts out can
// be checked by value or by order.
class SettingsStorageTest : public ::testing::Test {
 protected:
  // Both folders end in a slash because file names are appended directly: the default scheme file
  // is expected at the data folder plus Default.vxcl. Pointing the data folder at the temporary
  // one keeps files written by the tests there.
  SettingsStorageTest() {
    calc.programFolder = "/opt/veltox/";
    calc.dataFolder = folder.Slash();
  }
  // Goes straight into the map, past Write, so prepared values do not show up in the written
  // record. The key takes the map's form, section, slash, name, and the section itself may hold
  // backslashes.
  void Store(const std::string& key, const std::string& value) { store.values[key] = value; }

  TempFolder folder;
  test::FakePorts fakes;
  OrderedSettings store;
  MessageTable messages;
  // Declared last since it is built from the fakes, the store and the messages above; members are
  // initialised in declaration order, so moving it up would hand it objects not yet constructed.
  Calculator calc{Ports{fakes.dialogs, store, fakes.clipboard, fakes.clock, fakes.shell}, messages};
};

TEST_F(SettingsStorageTest, IntegersAndBooleansFallBackOnWhatIsNoInteger) {
  struct Case {
    const char* stored;  // nullptr: missing
    int fallback;
    int integer;
  };
  // Decimal text must fit a signed 32-bit integer, while hexadecimal text may use all 32 bits and
  // wraps: $8000000F is 2147483663, less 4294967296 gives -2147483633. One past the decimal range,
  // or a ninth hex digit as in $1FFFFFFFF, yields the fallback, as do a leading space, a fraction
  // and a bare prefix. The lowest value is spelt -2147483647 - 1 because 2147483648 does not fit
  // an int literal.
  const Case cases[] = {
      {nullptr, 240, 240},
      {"70", 0, 70},
      {"-1", 0, -1},
      {"abc", 240, 240},
      {"", 5, 5},
      {" 7", 5, 5},
      {"7.5", 5, 5},
      {"+7", 0, 7},
      {"0x1A", 0, 26},
      {"$FF", 0, 255},
      {"$8000000F", 0, -2147483633},
      {"2147483647", 0, 2147483647},
      {"2147483648", 9, 9},
      {"-2147483648", 0, -2147483647 - 1},
      {"-2147483633", 0, -2147483633},
      {"--1", 3, 3},
      {"0x", 3, 3},
      {"$1FFFFFFFF", 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(missing)");
    // Without the clearing, a case with no stored value would find the one left by the case before
    // it.
    store.values.clear();
    if (c.stored) Store("Pos/Left", c.stored);
    EXPECT_EQ(ReadStoredInteger(store, "Pos", "Left", c.fallback), c.integer);
  }

  struct BoolCase {
    const char* stored;
    bool fallback;
    bool value;
  };
  // A nonzero integer counts as true, negative ones included. The unreadable x is tried with both
  // fallbacks, so a reader that returned a fixed answer for bad text would fail one of the two.
  const BoolCase booleans[] = {{"1", false, true},   {"0", true, false},  {"2", false, true},
                               {"-1", false, true},  {"x", false, false}, {"x", true, true},
                               {nullptr, true, true}};
  for (const BoolCase& c : booleans) {
    SCOPED_TRACE(c.stored ? c.stored : "(missing)");
    store.values.clear();
    if (c.stored) Store("Alpha/prozr", c.stored);
    EXPECT_EQ(ReadStoredBoolean(store, "Alpha", "prozr", c.fallback), c.value);
  }
}

TEST_F(SettingsStorageTest, DamagedValuesReadAsTheirDefaults) {
  Store("Pos/Left", "abc");
  Store("Alpha/prozr", "2");
  Store("Appearance/pole", "x");
  Store("Appearance/list", "x");
  Store("Alpha/proc", "seventy");
  Store("Settings\\Tocnost/kolvo", "");
  MainWindowPlace place{0, 77, 238};
  // Both fields start opposite to the expected result, which shows that the read overwrote them.
  // For the input field this also shows that a damaged value takes the setting's own default, not
  // whatever the field held before.
  calc.settings.translucent = false;
  calc.settings.showInputField = true;
  ReadSettings(calc, place);
  // The unreadable left falls back on the fixed 240, not on the 0 passed in as the window's place;
  // the top behaves differently.
  EXPECT_EQ(place.left, 240);
  EXPECT_EQ(place.top, 77);  // missing: where the window is
  EXPECT_TRUE(calc.settings.translucent);
  EXPECT_FALSE(calc.settings.showInputField);
  EXPECT_TRUE(calc.settings.openSheetAtStart);
  EXPECT_EQ(calc.settings.opacityPercent, 70);
  EXPECT_EQ(calc.settings.decimalCount, 99);
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

// When both are stored, the height wins and the size is derived from it: 11 * 72 / 96 = 8.25, so
// size 8, and the stored 20 is ignored.
TEST_F(SettingsStorageTest, TheStoredHeightDecidesTheFontSize) {
  Store("Font/Name", "Verdana");
  Store("Font/Size", "20");
  Store("Font/Height", "-11");
  Store("Font/Color", "255");
  MainWindowPlace place;
  ReadSettings(calc, place);
  const StoredFont& font = calc.settings.inputFieldFont;
  EXPECT_EQ(font.name, "Verdana");
  EXPECT_EQ(font.height, -11);
  EXPECT_EQ(font.size, 8);
  EXPECT_EQ(font.color, 255);

  // A size alone sets the height it stands for.
  store.values.erase("Font/Height");
  // Resetting the font removes the -11 of the first read, so the height below has to come from the
  // size: 20 * 96 / 72 = 26.67, rounded to 27 and made negative.
  calc.settings.inputFieldFont = StoredFont();
  ReadSettings(calc, place);
  EXPECT_EQ(calc.settings.inputFieldFont.size, 20);
  EXPECT_EQ(calc.settings.inputFieldFont.height, -27);
}

// The defaults follow the stored position, not the one passed in: 300 plus the window width of 244
// gives 544, and both tops take the stored 150 instead of 20. The engineering window's left
// default is a fixed 1.
TEST_F(SettingsStorageTest, TheSheetWindowDefaultsToTheRightOfTheMainWindow) {
  Store("Pos/Left", "300");
  Store("Pos/Top", "150");
  MainWindowPlace place{10, 20, 244};
  ReadSettings(calc, place);
  EXPECT_EQ(place.left, 300);
  EXPECT_EQ(place.top, 150);
  EXPECT_EQ(calc.settings.sheetLeft, 544);
  EXPECT_EQ(calc.settings.sheetTop, 150);
  EXPECT_EQ(calc.settings.engineeringLeft, 1);
  EXPECT_EQ(calc.settings.engineeringTop, 150);
}

// The deferred start-up reads and writes: a first start leaves every value and the scheme file.
TEST_F(SettingsStorageTest, AFirstStartLeavesEveryValueAndTheSchemeFile) {
  // With nothing stored, the left becomes 240 whatever is passed here, and the sheet window lands
  // at 240 + 238 = 478. The top of 100 is kept and passed on to the two other windows.
  MainWindowPlace place{0, 100, 238};
  ReadSettings(calc, place);
  WriteSettings(calc, place);
  const std::string schemePath = folder.Slash() + "Default.vxcl";
  // Compared as a sequence, so a reordered, repeated or additional write fails as surely as a
  // wrong value. A new setting needs its entry at the position where it is written.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Pos\\Left", "240"},
      {"Pos\\Top", "100"},
      {"Pos\\List\\Left", "478"},
      {"Pos\\List\\Top", "100"},
      {"Pos\\Ing\\Left", "1"},
      {"Pos\\Ing\\Top", "100"},
      {"Pos\\rfp", "0"},
      {"Font\\Name", "Tahoma"},
      {"Font\\Size", "13"},
      {"Font\\Color", "-2147483640"},
      {"Font\\Height", "-17"},
      {"Font\\Charset", "1"},
      {"Font\\Pitch", "0"},
      {"Appearance\\pole", "0"},
      {"Appearance\\list", "1"},
      {"Appearance\\pzb", "0"},
      {"Alpha\\prozr", "1"},
      {"Alpha\\aup", "1"},
      {"Alpha\\proc", "70"},
      {"Settings\\Surface\\pov", "1"},
      {"Appearance\\icn", "1"},
      {"Settings\\Other\\showclock", "1"},
      {"Appearance\\ingf", "1"},
      {"Colors\\gcolor", "-2147483633"},
      {"Settings\\Other\\acrb", "0"},
      {"Settings\\Other\\atsvm", "1"},
      {"Other\\Dir", "/opt/veltox/"},
      {"Other\\FNC", schemePath},
      {"Settings\\Tocnost\\TipT", "0"},
      {"Settings\\Tocnost\\kolvo", "99"},
      {"Settings\\Tocnost\\okg", "0"},
      {"Settings\\Tocnost\\dost", "0"},
  };
  EXPECT_EQ(store.written, expected);
  // One flush serves the whole batch of writes; flushing after single values would raise this
  // count.
  EXPECT_EQ(store.flushes, 1);
  // Compared byte for byte, CRLF line ends included. The date line can be a constant because the
  // calculator runs on the fake clock.
  EXPECT_EQ(TempFolder::Read(schemePath),
            "[Parameters]\r\nversion=1.4\r\nDate=21.12.2026\r\ntype=C1\r\n"
            "[Main]\r\nColor_Main_Window=-2147483633\r\nColor_Button_type1=16711680\r\n"
            "Color_Button_type2=128\r\nColor_Button_type3=32768\r\n");
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(SettingsStorageTest, WhatIsWrittenReadsBack) {
  SettingsFields& s = calc.settings;
  // The values from here on differ from those a first start writes, so a field that is not stored
  // or not read back shows up as its default in the comparison.
  s.showInputField = true;
  s.openSheetAtStart = false;
  s.translucent = false;
  s.autoOpacity = false;
  s.staysOnTop = false;
  s.iconFlag = false;
  s.openEngineeringAtStart = false;
  s.flatButtons = true;
  s.copyResults = true;
  s.keepMemory = false;
  s.showClock = false;
  s.inputFieldGrowth = 10;
  s.opacityPercent = 20;
  s.mainWindowColor = 255;
  s.sheetLeft = -5;
  s.sheetTop = 7;
  s.engineeringLeft = 600;
  s.engineeringTop = 8;
  s.schemeFile = folder.File("Моя схема.vxcl");
  s.precisionType = 2;
  s.decimalCount = 5;
  s.roundDecimals = true;
  s.padWithZeros = true;
  // This colour travels through the scheme file, not the settings store, so comparing the schemes
  // later also proves that the file was written and found again by its non-ASCII name.
  s.scheme.SetColorButtonType1(255);
  s.inputFieldFont.name = "Courier New";
  s.inputFieldFont.SetHeight(-20);
  s.inputFieldFont.charset = 204;
  s.inputFieldFont.pitch = 2;
  // Copied before writing, because WriteSettings receives the calculator itself and can change its
  // settings, such as the scheme file's name.
  const SettingsFields before = s;
  WriteSettings(calc, {33, 44, 238});
  EXPECT_EQ(store.values["Font/Charset"], "204");
  EXPECT_EQ(store.values["Font/Pitch"], "2");

  // A second calculator on the same store starts from default fields, so matching values can only
  // have come through the store or the scheme file.
  Calculator other{Ports{fakes.dialogs, store, fakes.clipboard, fakes.clock, fakes.shell},
                   messages};
  other.dataFolder = folder.Slash();
  MainWindowPlace place;
  ReadSettings(other, place);
  const SettingsFields& r = other.settings;
  EXPECT_EQ(place.left, 33);
  EXPECT_EQ(place.top, 44);
  EXPECT_EQ(std::tie(r.showInputField, r.openSheetAtStart, r.translucent, r.autoOpacity,
                     r.staysOnTop, r.iconFlag, r.openEngineeringAtStart, r.flatButtons,
                     r.copyResults, r.keepMemory, r.showClock),
            std::tie(before.showInputField, before.openSheetAtStart, before.translucent,
                     before.autoOpacity, before.staysOnTop, before.iconFlag,
                     before.openEngineeringAtStart, before.flatButtons, before.copyResults,
                     before.keepMemory, before.showClock));
  EXPECT_EQ(
      std::tie(r.inputFieldGrowth, r.opacityPercent, r.mainWindowColor, r.sheetLeft, r.sheetTop,
               r.engineeringLeft, r.engineeringTop),
      std::tie(before.inputFieldGrowth, before.opacityPercent, before.mainWindowColor,
               before.sheetLeft, before.sheetTop, before.engineeringLeft, before.engineeringTop));
  EXPECT_EQ(
      std::tie(r.schemeFile, r.precisionType, r.decimalCount, r.roundDecimals, r.padWithZeros),
      std::tie(before.schemeFile, before.precisionType, before.decimalCount, before.roundDecimals,
               before.padWithZeros));
  EXPECT_EQ(r.scheme, before.scheme);
  EXPECT_EQ(r.inputFieldFont.name, "Courier New");
  EXPECT_EQ(r.inputFieldFont.height, -20);
  // The size follows from the height: 20 * 72 / 96 = 15.
  EXPECT_EQ(r.inputFieldFont.size, 15);
}

// Each row of the table at either end of what it may hold, away from its default, goes to its
// own key and reads back into its own field.
TEST_F(SettingsStorageTest, EveryRowOfTheTableReadsBackAsWritten) {
  const SettingsFields defaults;
  for (const bool high : {true, false}) {
    SCOPED_TRACE(high ? "high" : "low");
    store.values.clear();
    SettingsFields& s = calc.settings;
    // A row points to its field through member pointers, and those that are null are skipped.
    // Taking the fields from the table means a row added later is covered here without a change to
    // the test.
    for (const SettingRow& row : kSettingRows) {
      if (row.flag) s.*row.flag = !(defaults.*row.flag);
      if (row.number) {
        const std::int32_t end = high ? row.high : row.low;
        // An end equal to the default would pass even if the row were not read, so the opposite
        // end is used instead. A row from -1 to 99 with default 99 gets -1 in both passes.
        s.*row.number = end != row.fallback ? end : (high ? row.low : row.high);
      }
      if (row.text) s.*row.text = folder.File(high ? "Моя схема.vxcl" : "other.vxcl");
    }
    // The font and the window's place are set apart from the table loop and compared after it. The
    // two heights have opposite signs, so both forms make the trip.
    s.inputFieldFont.name = "Courier New";
    s.inputFieldFont.color = high ? 255 : -1;
    s.inputFieldFont.SetHeight(high ? -20 : 30);
    const MainWindowPlace written{high ? kMaxCoordinate : -kMaxCoordinate, high ? 44 : -44, 238};
    WriteSettings(calc, written);

    Calculator other{Ports{fakes.dialogs, store, fakes.clipboard, fakes.clock, fakes.shell},
                     messages};
    other.dataFolder = folder.Slash();
    MainWindowPlace place;
    ReadSettings(other, place);
    const SettingsFields& r = other.settings;
    for (const SettingRow& row : kSettingRows) {
      // A row may have no key; the empty string avoids building a std::string from a null pointer,
      // and the presence check below is then skipped.
      const std::string key = std::string(row.section) + "/" + (row.key ? row.key : "");
      SCOPED_TRACE(key);
      if (row.key) {
        // Checked with count before the lookup by operator[] further down, which would itself
        // create a missing key.
        EXPECT_EQ(store.values.count(key), 1u);
      }
      if (row.flag) {
        EXPECT_EQ(r.*row.flag, s.*row.flag);
      }
      if (row.number) {
        EXPECT_EQ(r.*row.number, s.*row.number);
        EXPECT_EQ(store.values[key], std::to_string(s.*row.number));
      }
      if (row.text) {
        EXPECT_EQ(r.*row.text, s.*row.text);
      }
    }
    EXPECT_EQ(place.left, written.left);
    EXPECT_EQ(place.top, written.top);
    EXPECT_EQ(r.inputFieldFont.name, "Courier New");
    EXPECT_EQ(r.inputFieldFont.color, s.inputFieldFont.color);
    EXPECT_EQ(r.inputFieldFont.height, s.inputFieldFont.height);
    EXPECT_EQ(r.inputFieldFont.size, s.inputFieldFont.size);
    EXPECT_TRUE(fakes.dialogs.NothingShown());
  }
}

// Stored recent files keep their slot: with pf0 and pf3 present, slot 1 stays empty and /d.cld is
// not moved up. The scheme file gives one colour, and the button colour it lacks keeps its
// default.
TEST_F(SettingsStorageTest, ReadingTakesTheRecentFilesAndTheSchemeFile) {
  Store("Files/pf0", "/a.cld");
  Store("Files/pf3", "/d.cld");
  const std::string schemePath = folder.File("red.vxcl");
  TempFolder::Write(schemePath, "[Main]\r\nColor_Main_Window=255\r\n");
  Store("Other/FNC", schemePath);
  MainWindowPlace place;
  ReadSettings(calc, place);
  EXPECT_EQ(calc.recentFiles[0], "/a.cld");
  EXPECT_EQ(calc.recentFiles[1], "");
  EXPECT_EQ(calc.recentFiles[3], "/d.cld");
  EXPECT_EQ(calc.settings.scheme.GetColorMainWindow(), 255);
  EXPECT_EQ(calc.settings.scheme.GetColorButtonType1(), kBlue);

  // The recent files are the file menu's to write.
  store.written.clear();
  WriteSettings(calc, place);
  // rfind with position 0 can match only at the start, so this is a prefix test. The prefix has a
  // backslash because the record, unlike the map, joins keys that way.
  for (const auto& [key, value] : store.written) EXPECT_NE(key.rfind("Files\\", 0), 0u) << key;
}

TEST_F(SettingsStorageTest, SettingsTheStoreCannotKeepAreToldToTheCaller) {
  calc.settings.schemeFile = folder.File("Default.vxcl");
  store.flushSucceeds = false;
  // A failed flush comes back as the return value. The dialog appears only with
  // ReportSettingsNotWritten below, and the single message expected there shows that neither write
  // added one.
  EXPECT_FALSE(WriteSettings(calc, {}));
  EXPECT_TRUE(FileExists(calc.settings.schemeFile));  // the scheme file is a file of its own
  EXPECT_TRUE(fakes.dialogs.NothingShown());          // how to tell the user is the caller's choice
  store.flushSucceeds = true;
  EXPECT_TRUE(WriteSettings(calc, {}));

  ReportSettingsNotWritten(calc);
  EXPECT_EQ(
      fakes.dialogs.messages,
      std::vector<std::string>{"Файл /home/u/.config/Norvask/Calc1.4.conf невозможно открыть! "});
}

TEST_F(SettingsStorageTest, AnUnwritableSchemeFileIsReportedAndTheSettingsStillWritten) {
  // The parent folders do not exist, so the file cannot be created. That failure shows one message
  // naming the path and does not stop the settings from reaching the store.
  calc.settings.schemeFile = folder.File("no/such/folder/x.vxcl");
  WriteSettings(calc, {});
  EXPECT_EQ(store.values["Alpha/proc"], "70");
  EXPECT_EQ(fakes.dialogs.messages,
            std::vector<std::string>{"Файл " + calc.settings.schemeFile + " невозможно открыть! "});
}

// The start reads FNC from the settings and writes it back: a file there that is no scheme (an
// archive over the reader's limits, though it starts like one) is left as it is, and the
// colours go to the default file, which the settings then name.
TEST_F(SettingsStorageTest, AForeignFileInFNCIsLeftAndTheColoursGoToTheDefaultFile) {
  const std::string archive = folder.File("archive.vxcl");
  const std::string head = "[Main]\r\nColor_Button_type1=5\r\n";
  TempFolder::Write(archive, head);
  // Extends the file to one byte over the reader's limit while leaving its start a plausible
  // scheme, so the size alone makes it unreadable.
  std::filesystem::resize_file(TempFolder::Fs(archive), IniFile::kMaxFileBytes + 1);
  Store("Other/FNC", archive);
  MainWindowPlace place;
  ReadSettings(calc, place);
  // Changed after the read, so the write has a colour to save that appears neither in the archive,
  // which has 5, nor in the defaults.
  calc.settings.scheme.SetColorButtonType1(255);
  WriteSettings(calc, place);

  EXPECT_EQ(std::filesystem::file_size(TempFolder::Fs(archive)), IniFile::kMaxFileBytes + 1);
  // Reads back just the opening bytes; with the size check above, this shows that the archive was
  // neither truncated nor overwritten at its start.
  std::ifstream in(TempFolder::Fs(archive), std::ios::binary);
  std::string start(head.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  EXPECT_EQ(start, head);
  const std::string own = folder.File("Default.vxcl");
  EXPECT_EQ(store.values["Other/FNC"], own);
  // The first message comes from the read and the second from the write, so their order matters in
  // this comparison.
  EXPECT_EQ(fakes.dialogs.messages,
            (std::vector<std::string>{
                "Файл " + archive + " невозможно открыть! ",
                "Файл " + archive +
                    " не является файлом цветовой схемы, записать в него цвета невозможно. "
                    "Цвета сохранены в файле " +
                    own}));

  fakes.dialogs.ClearRecords();
  // The next start: with the colours reset, 255 must come from the default file the store now
  // names. No message appears, since the archive is no longer referred to.
  calc.settings.scheme = ColorScheme();
  ReadSettings(calc, place);
  WriteSettings(calc, place);
  EXPECT_EQ(calc.settings.scheme.GetColorButtonType1(), 255);
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

// Unlike a foreign file named in the settings, unreadable content at the program's own default
// path is replaced. The read falls back on the default colours without a message, and the next
// write makes the file a scheme again.
TEST_F(SettingsStorageTest, ADamagedDefaultFileIsRewrittenWithTheColoursInForce) {
  const std::string own = folder.File("Default.vxcl");
  TempFolder::Write(own, "5 + 3 = 8\r\n");
  MainWindowPlace place;
  ReadSettings(calc, place);
  EXPECT_EQ(calc.settings.schemeFile, own);
  EXPECT_EQ(calc.settings.scheme, ColorScheme());
  calc.settings.scheme.SetColorButtonType2(255);
  WriteSettings(calc, place);
  // Dropping the colours in memory means the 255 checked below has to be read from the rewritten
  // file.
  calc.settings.scheme = ColorScheme();
  ReadSettings(calc, place);
  EXPECT_EQ(calc.settings.scheme.GetColorButtonType2(), 255);
  EXPECT_EQ(store.values["Other/FNC"], own);
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

}  // namespace
}  // namespace veltox
