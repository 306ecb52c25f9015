// The settings dialog without its widgets: filling and storing the controls, the two number
// checks, the scheme buttons and "Ok" with the restart question.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "core/Calculator.h"
#include "files/FileSystem.h"
#include "files/IniFile.h"
#include "settings/SchemeFile.h"
#include "settings/SettingsDialogLogic.h"
#include "settings/SettingsStorage.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

// Exercises the dialog's functions on plain control values, with a host that records what it is
// asked to do. Settings flow into the controls on loading, the two text fields pass through their
// checks, and storing carries the values back. Ok then goes through the host in a fixed order:
// write, read, restart if agreed, apply. The log lets tests compare that order, and the writes
// flag makes the write step fail. Controls, state and calculator persist within a test, so a later
// step sees what an earlier one left, and most tests load before they change a control.
class RecordingHost : public SettingsHost {
 public:
  void ReadSettings() override { calls.push_back("read"); }
  bool WriteSettings() override {
    // Logged before the result is returned, so a failed write also appears in the list.
    calls.push_back("write");
    return writes;
  }
  void ApplyAppearance() override { calls.push_back("apply"); }
  void RestartProgram() override { calls.push_back("restart"); }
  void ChangeInputFont(const StoredFont& font) override {
    calls.push_back("font " + font.name);
    // Kept whole because the log line carries just the name, while tests also check the colour.
    fonts.push_back(font);
  }
  std::vector<std::string> calls;
  std::vector<StoredFont> fonts;
  bool writes = true;
};

class SettingsDialogLogicTest : public ::testing::Test {
 protected:
  SettingsDialogLogicTest() {
    calc.dataFolder = folder.Slash();
    // Points into the temporary folder. The file does not exist at first, so the colours read from
    // it are the standard ones unless a test writes it.
    calc.settings.schemeFile = folder.File("Default.vxcl");
  }
  // Both calls belong together: the first fills the controls from the settings, and the second
  // also gets the state, where noRestart is expected to be true afterwards.
  void Load() {
    FillControls(calc, controls);
    FinishLoadControls(calc, state, controls);
  }
  // As the window does: a corrected text is set, and checked again.
  void TypeTransparency(const std::string& text) {
    controls.transparencyField = text;
    // Typing 100 gives 99 on the first check; 99 is set and passes the second, which ends the
    // loop.
    while (auto corrected = CheckTransparency(calc, state, controls.transparencyField))
      controls.transparencyField = *corrected;
  }
  void TypeDecimalCount(const std::string& text) {
    controls.decimalCountField = text;
    while (auto corrected = CheckDecimalCount(calc, state, controls.decimalCountField))
      controls.decimalCountField = *corrected;
  }

  TempFolder folder;
  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
  SettingsControls controls;
  SettingsDialogState state;
  RecordingHost host;
};

TEST_F(SettingsDialogLogicTest, FillingShowsTheSettingsAndNeverAsksForARestart) {
  calc.settings.mainWindowColor = 255;
  calc.settings.precisionType = 2;
  calc.settings.decimalCount = 4;
  calc.settings.roundDecimals = true;
  // Starts at false so that the expectation below proves loading sets it.
  state.noRestart = false;
  Load();
  // The field shows transparency while the setting holds opacity, so 30 here belongs to an opacity
  // of 70 percent.
  EXPECT_EQ(controls.transparencyField, "30");
  for (const char* box :
       {"OpenList", "Przokna", "AutUP", "Poverx", "OpenING", "LoadMem", "cShowClock"})
    EXPECT_TRUE(controls.checked[box]) << box;
  for (const char* box : {"ShowPole", "ProzrBut", "AutocopyREZ"})
    EXPECT_FALSE(controls.checked[box]) << box;
  EXPECT_EQ(controls.precision, PrecisionChoice::specialPrecision);
  EXPECT_TRUE(controls.GroupEnabled());
  EXPECT_EQ(controls.decimalCountField, "4");
  EXPECT_TRUE(controls.checked["OkgT"]);
  EXPECT_TRUE(state.noRestart);
  EXPECT_EQ(controls.schemeFileLabel, calc.settings.schemeFile);
  // The main window colour comes from the scheme file, not from mainWindowColor.
  EXPECT_EQ(controls.windowColorBox, kButtonFaceColor);
  EXPECT_EQ(controls.inputButtonsColorBox, kBlue);

  // Standard and accounting leave the special type's fields as they showed.
  calc.settings.precisionType = 1;
  // The count of 2 must not reach the field, which goes on showing the 4 of the special type
  // loaded before.
  calc.settings.decimalCount = 2;
  Load();
  EXPECT_EQ(controls.precision, PrecisionChoice::accountingPrecision);
  EXPECT_FALSE(controls.GroupEnabled());
  EXPECT_EQ(controls.decimalCountField, "4");
}

TEST_F(SettingsDialogLogicTest, TheTransparencyFieldIsHeldToZeroThrough99) {
  Load();
  TypeTransparency("100");
  EXPECT_EQ(controls.transparencyField, "99");
  TypeTransparency("-5");
  EXPECT_EQ(controls.transparencyField, "0");
  // Correcting the text counts as a change to the transparency, so a restart is now called for.
  EXPECT_FALSE(state.noRestart);
  EXPECT_TRUE(state.okEnabled);

  struct Case {
    const char* opacityText;
    int opacityPercent;
  };
  // The stored opacity is 100 minus the field: 99 gives 1 and 30 gives 70. An empty field counts
  // as 0 and gives 100. As the field stops at 99, the opacity does not fall below 1 this way.
  for (const Case c : {Case{"99", 1}, Case{"", 100}, Case{"30", 70}, Case{"0", 100}}) {
    TypeTransparency(c.opacityText);
    StoreControls(calc, controls);
    EXPECT_EQ(calc.settings.opacityPercent, c.opacityPercent) << c.opacityText;
  }
  EXPECT_TRUE(fakes.dialogs.NothingShown());
}

TEST_F(SettingsDialogLogicTest, ANonNumberIsReportedOnceAndDisablesOkUntilCorrected) {
  Load();
  TypeTransparency("1a");
  // The text is still bad, but Ok is already off from the first report, so no second window
  // appears.
  TypeTransparency("1ab");
  TypeDecimalCount("x");  // the other field: Ok is already off, nothing more is shown
  ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
  EXPECT_EQ(fakes.dialogs.errors[0].code, "#015");
  EXPECT_EQ(fakes.dialogs.errors[0].message, "Произошла ошибка. Введены нечисловые данные.");
  EXPECT_FALSE(state.okEnabled);
  TypeTransparency("20");
  EXPECT_TRUE(state.okEnabled);
  // The valid 20 switched Ok back on, so this bad text is reported anew and the total becomes two.
  TypeDecimalCount("y");
  EXPECT_EQ(fakes.dialogs.errors.size(), 2u);
  TypeDecimalCount("120");
  // 120 is a number and is corrected to the limit without a report, which also switches Ok on
  // again.
  EXPECT_EQ(controls.decimalCountField, "99");
  EXPECT_TRUE(state.okEnabled);
}

TEST_F(SettingsDialogLogicTest, TheDigitCountLeavesTheRestartAlone) {
  Load();
  TypeDecimalCount("5");
  EXPECT_TRUE(state.noRestart);
  // Transparency clears noRestart, whereas the digit count just typed left it true.
  TypeTransparency("31");
  EXPECT_FALSE(state.noRestart);
}

TEST_F(SettingsDialogLogicTest, EachPrecisionTypeStoresItsFields) {
  struct Case {
    PrecisionChoice choice;
    const char* kolvoField;
    bool roundDecimals, padWithZeros;
    int precisionType, decimalCount;
    bool storedOkg, storedDost;
  };
  // Standard ignores the field and both boxes and stores -1 digits. Accounting fixes 2 digits,
  // padded with zeros and not rounded, even though the field says 7. The special type takes the
  // field and the boxes as given, dropping the sign of -3 and reading an empty field as 0.
  const Case cases[] = {
      {PrecisionChoice::standardPrecision, "7", true, true, 0, -1, false, false},
      {PrecisionChoice::accountingPrecision, "7", true, false, 1, 2, false, true},
      {PrecisionChoice::specialPrecision, "5", true, false, 2, 5, true, false},
      {PrecisionChoice::specialPrecision, "-3", false, true, 2, 3, false, true},
      {PrecisionChoice::specialPrecision, "", false, false, 2, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kolvoField);
    // Loading comes before the assignments, since it would overwrite the choice with what the
    // previous case stored.
    Load();
    controls.precision = c.choice;
    controls.decimalCountField = c.kolvoField;
    controls.checked["OkgT"] = c.roundDecimals;
    controls.checked["DostNullT"] = c.padWithZeros;
    StoreControls(calc, controls);
    EXPECT_EQ(calc.settings.precisionType, c.precisionType);
    EXPECT_EQ(calc.settings.decimalCount, c.decimalCount);
    EXPECT_EQ(calc.settings.roundDecimals, c.storedOkg);
    EXPECT_EQ(calc.settings.padWithZeros, c.storedDost);
  }
  EXPECT_EQ(controls.decimalCountField, "0");  // the empty field is set to 0
}

TEST_F(SettingsDialogLogicTest, StoringCopiesTheFlagsTheFileAndTheColours) {
  Load();
  controls.checked["ShowPole"] = true;
  controls.checked["Poverx"] = false;
  controls.checked["ProzrBut"] = true;
  controls.checked["AutocopyREZ"] = true;
  controls.mainActionsColorBox = 255;
  // The window colour goes to two places, the separate mainWindowColor setting and the scheme, and
  // both are checked.
  controls.windowColorBox = 0;
  controls.schemeFileLabel = "/x/other.vxcl";
  StoreControls(calc, controls);
  EXPECT_TRUE(calc.settings.showInputField);
  EXPECT_FALSE(calc.settings.staysOnTop);
  EXPECT_TRUE(calc.settings.flatButtons);
  EXPECT_TRUE(calc.settings.copyResults);
  EXPECT_EQ(calc.settings.mainWindowColor, 0);
  EXPECT_EQ(calc.settings.scheme.GetColorMainWindow(), 0);
  // The main actions box is stored as the scheme's button type 2.
  EXPECT_EQ(calc.settings.scheme.GetColorButtonType2(), 255);
  EXPECT_EQ(calc.settings.schemeFile, "/x/other.vxcl");
}

// The settings table names the check box of each flag the dialog shows.
TEST_F(SettingsDialogLogicTest, EveryFlagWithACheckBoxIsShownAndStoredThroughIt) {
  // Gathers the box names met in the table, so that a flag which lost its box is noticed at the
  // end even though the loop passes it by.
  std::set<std::string> boxes;
  for (const SettingRow& row : kSettingRows) {
    if (!row.checkBox) continue;
    boxes.insert(row.checkBox);
    SCOPED_TRACE(row.checkBox);
    for (const bool value : {true, false}) {
      // The flag is a pointer to a member of the settings, so one loop reaches whichever field the
      // row names.
      calc.settings.*row.flag = value;
      Load();
      EXPECT_EQ(controls.checked.at(row.checkBox), value);
      // Storing the opposite of what was loaded makes a store that does nothing fail, and running
      // both values catches one that sets a constant.
      controls.checked[row.checkBox] = !value;
      StoreControls(calc, controls);
      EXPECT_EQ(calc.settings.*row.flag, !value);
    }
  }
  // Those of "Внешний вид" and " Другое  "; the precision's two go by the chosen type.
  EXPECT_EQ(boxes,
            (std::set<std::string>{"ShowPole", "OpenList", "OpenING", "Poverx", "Przokna", "AutUP",
                                   "ProzrBut", "AutocopyREZ", "LoadMem", "cShowClock"}));
}

TEST_F(SettingsDialogLogicTest, OkAsksForTheRestartOnlyAfterAChangeThatNeedsIt) {
  Load();
  // Loading left noRestart true, so Ok goes straight through without a question.
  EXPECT_TRUE(ApplySettings(calc, state, controls, host));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"write", "read", "apply"}));
  EXPECT_TRUE(fakes.dialogs.asks.empty());

  host.calls.clear();
  state.noRestart = false;  // as a click on Poverx does
  fakes.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(ApplySettings(calc, state, controls, host));
  // The restart is requested after the settings were written and read back, and before the
  // appearance is applied.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"write", "read", "restart", "apply"}));
  ASSERT_EQ(fakes.dialogs.asks.size(), 1u);
  EXPECT_EQ(fakes.dialogs.asks[0].text,
            " Некоторые изменения требуют перезапуска программы. Перезапустить?");
  EXPECT_EQ(fakes.dialogs.asks[0].kind, Question::WarningYesNo);

  host.calls.clear();
  // No answer is queued this time, and the outcome is that of a refusal: the settings are still
  // written and applied.
  EXPECT_TRUE(ApplySettings(calc, state, controls, host));  // "No": no restart
  EXPECT_EQ(host.calls, (std::vector<std::string>{"write", "read", "apply"}));
}

TEST_F(SettingsDialogLogicTest, AFailureInOkIsReportedAndKeepsTheDialogOpen) {
  Load();
  // Assigned directly, past TypeTransparency, whose check would have reported the text itself and
  // switched Ok off.
  controls.transparencyField = "1a";  // a field that was never checked
  EXPECT_FALSE(ApplySettings(calc, state, controls, host));
  // The failure comes while the controls are being stored, ahead of the first host call, so
  // nothing is written.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#001"});
}

TEST_F(SettingsDialogLogicTest, SettingsThatCannotBeWrittenKeepTheDialogOpenWithTheChoice) {
  Load();
  controls.transparencyField = "20";
  controls.checked["ShowPole"] = true;
  controls.precision = PrecisionChoice::specialPrecision;
  controls.decimalCountField = "5";
  // The host still records the write but reports failure, which has to stop the steps after it.
  host.writes = false;
  EXPECT_FALSE(ApplySettings(calc, state, controls, host));
  // Nothing read back over the choice, nothing applied.
  EXPECT_EQ(host.calls, std::vector<std::string>{"write"});
  EXPECT_EQ(fakes.dialogs.errors,
            (std::vector<test::RecordingDialogs::ErrorReport>{{"#001", messages[Msg::Restart]}}));
  EXPECT_EQ(controls.transparencyField, "20");
  EXPECT_TRUE(controls.checked["ShowPole"]);
  EXPECT_EQ(controls.decimalCountField, "5");
  // The fields hold it too, for the next write.
  EXPECT_EQ(calc.settings.opacityPercent, 80);
  EXPECT_TRUE(calc.settings.showInputField);
  EXPECT_EQ(calc.settings.decimalCount, 5);
}

TEST_F(SettingsDialogLogicTest, AFontChosenNeedsARestartAndACancelledOneDoesNot) {
  Load();
  StoredFont chosen;
  chosen.name = "Courier New";
  // One answer is queued for two calls, so the second call finds none and counts as cancelled.
  fakes.dialogs.fontAnswers.push_back(chosen);
  ChooseInputFont(calc, state, host);
  EXPECT_FALSE(state.noRestart);
  EXPECT_EQ(host.calls, std::vector<std::string>{"font Courier New"});
  ASSERT_EQ(fakes.dialogs.fontDialogs.size(), 1u);
  // The dialog opens on the font now in the settings. The recording host does not store the chosen
  // one, so that font is still there to compare with.
  EXPECT_EQ(fakes.dialogs.fontDialogs[0], calc.settings.inputFieldFont);
  ChooseInputFont(calc, state, host);  // cancelled
  EXPECT_TRUE(state.noRestart);
  EXPECT_EQ(host.calls.size(), 1u);
}

// The colour dialog follows the font dialog, opened on the field's colour; cancelling it keeps
// that colour, and a cancelled font dialog asks for no colour.
TEST_F(SettingsDialogLogicTest, TheFontsColourIsChosenRightAfterTheFont) {
  Load();
  calc.settings.inputFieldFont.color = kMaroon;
  // The font dialog hands the colour back as it was.
  StoredFont chosen = calc.settings.inputFieldFont;
  chosen.name = "Courier New";
  // Three font answers meet two colour answers: the first call takes the font and blue, the second
  // takes the font and cancels the colour, and the third cancels the font. A third colour request
  // would show in the count of colour dialogs.
  fakes.dialogs.fontAnswers = {chosen, chosen, std::nullopt};
  fakes.dialogs.colorAnswers = {kBlue, std::nullopt};

  ChooseInputFont(calc, state, host);
  ASSERT_EQ(fakes.dialogs.colorDialogs.size(), 1u);
  EXPECT_EQ(fakes.dialogs.colorDialogs[0].title, "Цвет шрифта поля ввода");
  EXPECT_EQ(fakes.dialogs.colorDialogs[0].current, kMaroon);
  ASSERT_EQ(host.fonts.size(), 1u);
  EXPECT_EQ(host.fonts[0].name, "Courier New");
  // The colour picked second replaces the maroon that came back from the font dialog.
  EXPECT_EQ(host.fonts[0].color, kBlue);
  EXPECT_FALSE(state.noRestart);

  ChooseInputFont(calc, state, host);  // the colour cancelled: the font goes in with its colour
  ASSERT_EQ(host.fonts.size(), 2u);
  EXPECT_EQ(host.fonts[1].color, kMaroon);
  EXPECT_EQ(fakes.dialogs.colorDialogs.size(), 2u);

  ChooseInputFont(calc, state, host);  // the font cancelled: no colour asked for
  EXPECT_EQ(fakes.dialogs.colorDialogs.size(), 2u);
  EXPECT_EQ(host.fonts.size(), 2u);
  EXPECT_TRUE(state.noRestart);
}

TEST_F(SettingsDialogLogicTest, ANewSchemeIsAnEmptyFileWithTheStandardColours) {
  calc.settings.scheme.SetColorButtonType1(255);
  // Saves 255 to the default file, so that returning to it later is distinguishable from the
  // standard blue.
  SchemeFile(calc, calc.settings.schemeFile, SchemeMode::Write);
  Load();
  EXPECT_EQ(controls.inputButtonsColorBox, 255);

  fakes.dialogs.QueueInput("Моя");
  ASSERT_TRUE(NewScheme(calc, controls));
  const std::string path = folder.Slash() + "Моя.vxcl";
  ASSERT_EQ(fakes.dialogs.inputs.size(), 1u);
  EXPECT_EQ(fakes.dialogs.inputs[0].title, "Создание нового файла");
  EXPECT_EQ(fakes.dialogs.inputs[0].prompt, "Ведите имя файла:");
  EXPECT_EQ(fakes.dialogs.inputs[0].initial, "Цветовая_схема");
  EXPECT_EQ(TempFolder::Read(path), "");
  EXPECT_EQ(controls.schemeFileLabel, path);
  EXPECT_EQ(calc.settings.schemeFile, path);
  // The new file holds no keys, so reading it yields the standard colour in place of the 255 shown
  // before.
  EXPECT_EQ(controls.inputButtonsColorBox, kBlue);

  // "отмена" goes back to the file before; the empty file stays.
  RestoreSavedScheme(calc, state);
  // The way back comes from state, which Load filled and which NewScheme is not given, so making a
  // scheme cannot lose it.
  EXPECT_EQ(calc.settings.schemeFile, folder.File("Default.vxcl"));
  EXPECT_EQ(calc.settings.scheme.GetColorButtonType1(), 255);
  EXPECT_TRUE(FileExists(path));

  // Over an existing file only after "Да".
  fakes.dialogs.QueueInput("Моя");
  // The file from the first call is still there and no answer is queued, so it is not replaced.
  // Declining is a choice and not a failure, hence no error report.
  EXPECT_FALSE(NewScheme(calc, controls));
  ASSERT_EQ(fakes.dialogs.asks.size(), 1u);
  EXPECT_EQ(fakes.dialogs.asks[0].text, "Файл " + path + " уже существует. Заменить его? ");
  EXPECT_TRUE(fakes.dialogs.errors.empty());
}

TEST_F(SettingsDialogLogicTest, ANameNoFileCanHaveIsRefusedAndMakesNoFile) {
  Load();
  // An empty name, one that points into a subfolder, one that climbs out of the folder, and one
  // with a control character.
  for (const char* name : {"", "a/b", "../up", "tab\there"}) {
    SCOPED_TRACE(name);
    fakes.dialogs.ClearRecords();
    fakes.dialogs.QueueInput(name);
    EXPECT_FALSE(NewScheme(calc, controls));
    // Joined just as the message shows it, with the refused name left unaltered.
    const std::string path = folder.Slash() + name + ".vxcl";
    EXPECT_EQ(fakes.dialogs.errors, (std::vector<test::RecordingDialogs::ErrorReport>{
                                        {"#041", "Файл " + path + " невозможно открыть! "}}));
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(controls.schemeFileLabel, calc.settings.schemeFile);
  }
  EXPECT_FALSE(FileExists(folder.File("up.vxcl")));
  // The climbing name would have landed beside the temporary folder, so that place is checked too.
  EXPECT_FALSE(FileExists(folder.File("../up.vxcl")));
}

TEST_F(SettingsDialogLogicTest, ChoosingASchemeShowsItsColoursAndRefusesOtherFiles) {
  Load();
  const std::string chosen = folder.File("warm.vxcl");
  TempFolder::Write(chosen, "[Main]\r\nColor_Button_type3=255\r\n");
  fakes.dialogs.QueueFile(chosen);
  ChooseScheme(calc, controls);
  ASSERT_EQ(fakes.dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(fakes.dialogs.fileDialogs[0].folder, folder.Slash());
  EXPECT_EQ(fakes.dialogs.fileDialogs[0].title, "Выбирите файл цветовой схемы");
  EXPECT_EQ(controls.schemeFileLabel, chosen);
  EXPECT_EQ(calc.settings.schemeFile, chosen);
  EXPECT_EQ(controls.otherActionsColorBox, 255);

  const std::string sheet = folder.File("work.cld");
  // It has the [Main] section of a scheme but no colour key, so it is refused.
  TempFolder::Write(sheet, "[Main]\r\nh1.1=2\r\nmaxhd=1\r\n");
  fakes.dialogs.QueueFile(sheet);
  ChooseScheme(calc, controls);
  EXPECT_EQ(controls.schemeFileLabel, chosen);
  // The list covers both choices, so this single entry also shows that the valid scheme was
  // accepted silently.
  EXPECT_EQ(fakes.dialogs.messages,
            std::vector<std::string>{"Файл " + sheet + " невозможно открыть! "});
}

// A file the reader refuses is no scheme, whatever it starts with: the next save would replace it.
TEST_F(SettingsDialogLogicTest, ChoosingAFileTheReaderRefusesChangesNothing) {
  Load();
  const std::string archive = folder.File("archive.vxcl");
  const std::string head = "[Main]\r\nColor_Button_type3=255\r\n";
  TempFolder::Write(archive, head);
  std::filesystem::resize_file(TempFolder::Fs(archive), IniFile::kMaxFileBytes + 1);
  const std::string before = calc.settings.schemeFile;
  fakes.dialogs.QueueFile(archive);
  ChooseScheme(calc, controls);
  EXPECT_EQ(calc.settings.schemeFile, before);
  EXPECT_EQ(controls.schemeFileLabel, before);
  // The file does begin with 255 for this box; the standard green shows that none of its colours
  // were taken.
  EXPECT_EQ(controls.otherActionsColorBox, kGreen);
  EXPECT_EQ(fakes.dialogs.messages,
            std::vector<std::string>{"Файл " + archive + " невозможно открыть! "});
  EXPECT_EQ(std::filesystem::file_size(TempFolder::Fs(archive)), IniFile::kMaxFileBytes + 1);

  // The program's own file may be chosen back however damaged.
  TempFolder::Write(folder.File("Default.vxcl"), "[Main");
  // Puts another file in force first, so that choosing the default file is a visible change.
  calc.settings.schemeFile = archive;
  fakes.dialogs.ClearRecords();
  fakes.dialogs.QueueFile(folder.File("Default.vxcl"));
  ChooseScheme(calc, controls);
  EXPECT_EQ(calc.settings.schemeFile, folder.File("Default.vxcl"));
  EXPECT_TRUE(fakes.dialogs.messages.empty());
}

// "Ok" writes the settings and reads them back. With the scheme file in force damaged, the
// colours chosen survive that round: the default file is rewritten, and a foreign file makes
// way for it.
TEST_F(SettingsDialogLogicTest, OkKeepsTheChosenColoursWhenTheSchemeFileIsDamaged) {
  // Swaps the two logged steps for real storage, so Ok makes a true round trip through the
  // settings; the other host calls are still just recorded.
  class StoringHost : public RecordingHost {
   public:
    explicit StoringHost(Calculator& calc) : calc_(calc) {}
    // The qualifier is needed: inside the class the bare name would find this member and not the
    // free function.
    void ReadSettings() override { veltox::ReadSettings(calc_, place_); }
    bool WriteSettings() override { return veltox::WriteSettings(calc_, place_); }

   private:
    Calculator& calc_;
    MainWindowPlace place_;
  } storing(calc);
  const std::string own = folder.File("Default.vxcl");
  const std::string warm = folder.File("warm.vxcl");
  const std::string exportText = "5 + 3 = 8\r\n";
  struct Case {
    const char* name;
    std::string schemePath;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"the default file", own, {}},
      {"a chosen file",
       warm,
       {"Файл " + warm +
        " не является файлом цветовой схемы, записать в него цвета невозможно. Цвета "
        "сохранены в файле " +
        own}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.dialogs.ClearRecords();
    // Both files are damaged again for each case, since the one before has rewritten the default
    // file.
    TempFolder::Write(own, "[Main");
    TempFolder::Write(warm, exportText);
    // The stored settings and the ones in memory must name the same scheme file, because Ok reads
    // the settings back after writing them.
    fakes.settings.values["Other/FNC"] = c.schemePath;
    calc.settings.schemeFile = c.schemePath;
    Load();
    controls.inputButtonsColorBox = 255;
    controls.windowColorBox = 65280;
    ASSERT_TRUE(ApplySettings(calc, state, controls, storing));
    EXPECT_EQ(calc.settings.scheme.GetColorButtonType1(), 255);
    EXPECT_EQ(calc.settings.scheme.GetColorMainWindow(), 65280);
    // Both cases end on the default file: the first was there already, and the second is moved to
    // it with a message.
    EXPECT_EQ(calc.settings.schemeFile, own);
    EXPECT_EQ(controls.schemeFileLabel, own);
    // The foreign text must survive although it was the chosen scheme file when Ok wrote the
    // colours.
    EXPECT_EQ(TempFolder::Read(warm), exportText);
    EXPECT_EQ(fakes.dialogs.messages, c.messages);
    // Opened again, the dialog shows them.
    Load();
    // These colours can only come from the rewritten default file, as loading fills the boxes from
    // it.
    EXPECT_EQ(controls.inputButtonsColorBox, 255);
  }
}

TEST_F(SettingsDialogLogicTest, TheStandardSchemeButtonTouchesOnlyTheBoxes) {
  calc.settings.scheme.SetColorButtonType2(255);
  SchemeFile(calc, calc.settings.schemeFile, SchemeMode::Write);
  Load();
  // It is given the controls alone, so neither the settings nor the file can change before Ok.
  UseStandardScheme(controls);
  EXPECT_EQ(controls.mainActionsColorBox, kMaroon);
  EXPECT_EQ(controls.windowColorBox, kButtonFaceColor);
  RestoreSavedScheme(calc, state);  // "отмена"
  // The file still holds the 255 written at the start, so cancelling brings it back in place of
  // the standard maroon.
  EXPECT_EQ(calc.settings.scheme.GetColorButtonType2(), 255);
}

}  // namespace
}  // namespace veltox
