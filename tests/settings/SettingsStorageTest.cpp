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
  void Write(const std::string& section, const std::string& name,
             const std::string& value) override {
    written.emplace_back(section + "\\" + name, value);
    MemorySettings::Write(section, name, value);
  }
  std::vector<std::pair<std::string, std::string>> written;
};

class SettingsStorageTest : public ::testing::Test {
 protected:
  SettingsStorageTest() {
    calc.programFolder = "/opt/veltox/";
    calc.dataFolder = folder.Slash();
  }
  void Store(const std::string& key, const std::string& value) { store.values[key] = value; }

  TempFolder folder;
  test::FakePorts fakes;
  OrderedSettings store;
  MessageTable messages;
  Calculator calc{Ports{fakes.dialogs, store, fakes.clipboard, fakes.clock, fakes.shell}, messages};
};

TEST_F(SettingsStorageTest, IntegersAndBooleansFallBackOnWhatIsNoInteger) {
  struct Case {
    const char* stored;  // nullptr: missing
    int fallback;
    int integer;
  };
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
    store.values.clear();
    if (c.stored) Store("Pos/Left", c.stored);
    EXPECT_EQ(ReadStoredInteger(store, "Pos", "Left", c.fallback), c.integer);
  }

  struct BoolCase {
    const char* stored;
    bool fallback;
    bool value;
  };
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
  calc.settings.prozr = false;
  calc.settings.pole = true;
  ReadSettings(calc, place);
  EXPECT_EQ(place.left, 240);
  EXPECT_EQ(place.top, 77);  // missing: where the window is
  EXPECT_TRUE(calc.settings.prozr);
  EXPECT_FALSE(calc.settings.pole);
  EXPECT_TRUE(calc.settings.list);
  EXPECT_EQ(calc.settings.proc, 70);
  EXPECT_EQ(calc.settings.kolvo, 99);
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(SettingsStorageTest, TheStoredHeightDecidesTheFontSize) {
  Store("Font/Name", "Verdana");
  Store("Font/Size", "20");
  Store("Font/Height", "-11");
  Store("Font/Color", "255");
  MainWindowPlace place;
  ReadSettings(calc, place);
  const StoredFont& font = calc.settings.calcFont;
  EXPECT_EQ(font.name, "Verdana");
  EXPECT_EQ(font.height, -11);
  EXPECT_EQ(font.size, 8);
  EXPECT_EQ(font.color, 255);

  // A size alone sets the height it stands for.
  store.values.erase("Font/Height");
  calc.settings.calcFont = StoredFont();
  ReadSettings(calc, place);
  EXPECT_EQ(calc.settings.calcFont.size, 20);
  EXPECT_EQ(calc.settings.calcFont.height, -27);
}

TEST_F(SettingsStorageTest, TheSheetWindowDefaultsToTheRightOfTheMainWindow) {
  Store("Pos/Left", "300");
  Store("Pos/Top", "150");
  MainWindowPlace place{10, 20, 244};
  ReadSettings(calc, place);
  EXPECT_EQ(place.left, 300);
  EXPECT_EQ(place.top, 150);
  EXPECT_EQ(calc.settings.listLeft, 544);
  EXPECT_EQ(calc.settings.listTop, 150);
  EXPECT_EQ(calc.settings.ingLeft, 1);
  EXPECT_EQ(calc.settings.ingTop, 150);
}

// The deferred start-up reads and writes: a first start leaves every value and the scheme file.
TEST_F(SettingsStorageTest, AFirstStartLeavesEveryValueAndTheSchemeFile) {
  MainWindowPlace place{0, 100, 238};
  ReadSettings(calc, place);
  WriteSettings(calc, place);
  const std::string fnc = folder.Slash() + "Default.vxcl";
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
      {"Other\\FNC", fnc},
      {"Settings\\Tocnost\\TipT", "0"},
      {"Settings\\Tocnost\\kolvo", "99"},
      {"Settings\\Tocnost\\okg", "0"},
      {"Settings\\Tocnost\\dost", "0"},
  };
  EXPECT_EQ(store.written, expected);
  EXPECT_EQ(store.flushes, 1);
  EXPECT_EQ(TempFolder::Read(fnc),
            "[Parameters]\r\nversion=1.4\r\nDate=21.12.2026\r\ntype=C1\r\n"
            "[Main]\r\nColor_Main_Window=-2147483633\r\nColor_Button_type1=16711680\r\n"
            "Color_Button_type2=128\r\nColor_Button_type3=32768\r\n");
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(SettingsStorageTest, WhatIsWrittenReadsBack) {
  SettingsFields& s = calc.settings;
  s.pole = true;
  s.list = false;
  s.prozr = false;
  s.aup = false;
  s.pov = false;
  s.icn = false;
  s.ingf = false;
  s.pzb = true;
  s.acrb = true;
  s.atsvm = false;
  s.showclock = false;
  s.rfp = 10;
  s.proc = 20;
  s.gcolor = 255;
  s.listLeft = -5;
  s.listTop = 7;
  s.ingLeft = 600;
  s.ingTop = 8;
  s.FNC = folder.File("Моя схема.vxcl");
  s.TipT = 2;
  s.kolvo = 5;
  s.okg = true;
  s.dost = true;
  s.scheme.SetColorButtonType1(255);
  s.calcFont.name = "Courier New";
  s.calcFont.SetHeight(-20);
  s.calcFont.charset = 204;
  s.calcFont.pitch = 2;
  const SettingsFields before = s;
  WriteSettings(calc, {33, 44, 238});
  EXPECT_EQ(store.values["Font/Charset"], "204");
  EXPECT_EQ(store.values["Font/Pitch"], "2");

  Calculator other{Ports{fakes.dialogs, store, fakes.clipboard, fakes.clock, fakes.shell},
                   messages};
  other.dataFolder = folder.Slash();
  MainWindowPlace place;
  ReadSettings(other, place);
  const SettingsFields& r = other.settings;
  EXPECT_EQ(place.left, 33);
  EXPECT_EQ(place.top, 44);
  EXPECT_EQ(std::tie(r.pole, r.list, r.prozr, r.aup, r.pov, r.icn, r.ingf, r.pzb, r.acrb, r.atsvm,
                     r.showclock),
            std::tie(before.pole, before.list, before.prozr, before.aup, before.pov, before.icn,
                     before.ingf, before.pzb, before.acrb, before.atsvm, before.showclock));
  EXPECT_EQ(std::tie(r.rfp, r.proc, r.gcolor, r.listLeft, r.listTop, r.ingLeft, r.ingTop),
            std::tie(before.rfp, before.proc, before.gcolor, before.listLeft, before.listTop,
                     before.ingLeft, before.ingTop));
  EXPECT_EQ(std::tie(r.FNC, r.TipT, r.kolvo, r.okg, r.dost),
            std::tie(before.FNC, before.TipT, before.kolvo, before.okg, before.dost));
  EXPECT_EQ(r.scheme, before.scheme);
  EXPECT_EQ(r.calcFont.name, "Courier New");
  EXPECT_EQ(r.calcFont.height, -20);
  EXPECT_EQ(r.calcFont.size, 15);
}

TEST_F(SettingsStorageTest, ReadingTakesTheRecentFilesAndTheSchemeFile) {
  Store("Files/pf0", "/a.cld");
  Store("Files/pf3", "/d.cld");
  const std::string fnc = folder.File("red.vxcl");
  TempFolder::Write(fnc, "[Main]\r\nColor_Main_Window=255\r\n");
  Store("Other/FNC", fnc);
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
  for (const auto& [key, value] : store.written) EXPECT_NE(key.rfind("Files\\", 0), 0u) << key;
}

TEST_F(SettingsStorageTest, SettingsTheStoreCannotKeepAreToldToTheCaller) {
  calc.settings.FNC = folder.File("Default.vxcl");
  store.flushSucceeds = false;
  EXPECT_FALSE(WriteSettings(calc, {}));
  EXPECT_TRUE(FileExists(calc.settings.FNC));  // the scheme file is a file of its own
  EXPECT_TRUE(fakes.dialogs.NothingShown());   // how to tell the user is the caller's choice
  store.flushSucceeds = true;
  EXPECT_TRUE(WriteSettings(calc, {}));

  ReportSettingsNotWritten(calc);
  EXPECT_EQ(
      fakes.dialogs.messages,
      std::vector<std::string>{"Файл /home/u/.config/Norvask/Calc1.4.conf невозможно открыть! "});
}

TEST_F(SettingsStorageTest, AnUnwritableSchemeFileIsReportedAndTheSettingsStillWritten) {
  calc.settings.FNC = folder.File("no/such/folder/x.vxcl");
  WriteSettings(calc, {});
  EXPECT_EQ(store.values["Alpha/proc"], "70");
  EXPECT_EQ(fakes.dialogs.messages,
            std::vector<std::string>{"Файл " + calc.settings.FNC + " невозможно открыть! "});
}

// The start reads FNC from the settings and writes it back: a file there that is no scheme (an
// archive over the reader's limits, though it starts like one) is left as it is, and the
// colours go to the default file, which the settings then name.
TEST_F(SettingsStorageTest, AForeignFileInFNCIsLeftAndTheColoursGoToTheDefaultFile) {
  const std::string archive = folder.File("archive.vxcl");
  const std::string head = "[Main]\r\nColor_Button_type1=5\r\n";
  TempFolder::Write(archive, head);
  std::filesystem::resize_file(TempFolder::Fs(archive), IniFile::kMaxFileBytes + 1);
  Store("Other/FNC", archive);
  MainWindowPlace place;
  ReadSettings(calc, place);
  calc.settings.scheme.SetColorButtonType1(255);
  WriteSettings(calc, place);

  EXPECT_EQ(std::filesystem::file_size(TempFolder::Fs(archive)), IniFile::kMaxFileBytes + 1);
  std::ifstream in(TempFolder::Fs(archive), std::ios::binary);
  std::string start(head.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  EXPECT_EQ(start, head);
  const std::string own = folder.File("Default.vxcl");
  EXPECT_EQ(store.values["Other/FNC"], own);
  EXPECT_EQ(fakes.dialogs.messages,
            (std::vector<std::string>{
                "Файл " + archive + " невозможно открыть! ",
                "Файл " + archive +
                    " не является файлом цветовой схемы, записать в него цвета невозможно. "
                    "Цвета сохранены в файле " +
                    own}));

  fakes.dialogs.ClearRecords();
  calc.settings.scheme = ColorScheme();
  ReadSettings(calc, place);
  WriteSettings(calc, place);
  EXPECT_EQ(calc.settings.scheme.GetColorButtonType1(), 255);
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(SettingsStorageTest, ADamagedDefaultFileIsRewrittenWithTheColoursInForce) {
  const std::string own = folder.File("Default.vxcl");
  TempFolder::Write(own, "5 + 3 = 8\r\n");
  MainWindowPlace place;
  ReadSettings(calc, place);
  EXPECT_EQ(calc.settings.FNC, own);
  EXPECT_EQ(calc.settings.scheme, ColorScheme());
  calc.settings.scheme.SetColorButtonType2(255);
  WriteSettings(calc, place);
  calc.settings.scheme = ColorScheme();
  ReadSettings(calc, place);
  EXPECT_EQ(calc.settings.scheme.GetColorButtonType2(), 255);
  EXPECT_EQ(store.values["Other/FNC"], own);
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

}  // namespace
}  // namespace veltox
