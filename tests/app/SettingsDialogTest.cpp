// The settings dialog: its window, tabs, controls and hints (the captions: scenario
// captions_settings), and the wiring of its controls to the dialog's rules (checks, restart,
// precision, schemes, cancel and close).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/support/WindowFixture.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"
#include "ui/ColorBox.h"
#include "windows/SettingsDialog.h"

namespace veltox {
namespace {

// Stands in for the main window: counts the dialog's requests and keeps the fonts it hands over,
// so a test can tell what the dialog asked for without anything being applied or restarted.
class CountingHost : public SettingsHost {
 public:
  void ReadSettings() override { ++reads; }
  bool WriteSettings() override {
    ++writes;
    // Reports success, so the dialog goes on as after a completed save.
    return true;
  }
  void ApplyAppearance() override { ++applies; }
  void RestartProgram() override { ++restarts; }
  void ChangeInputFont(const StoredFont& font) override { fonts.push_back(font); }
  int reads = 0, writes = 0, applies = 0, restarts = 0;
  std::vector<StoredFont> fonts;
};

// Builds the dialog on a real Calculator with fake ports. Tests queue the answers first, then work
// the controls through Click() and Type(), and look at the calculator's settings, the counting
// host and the recorded dialogs.
class SettingsDialogTest : public ::testing::Test {
 protected:
  SettingsDialogTest() {
    // Scheme files that a test makes go to the temporary folder, and the scheme in use starts as
    // Default.vxcl there.
    calc.dataFolder = folder.Slash();
    calc.settings.schemeFile = folder.File("Default.vxcl");
    form.SetHost(&host);
  }
  template <typename T>
  T* Get(const char* name) {
    // The qualified name is needed: a plain Get would find this member and not the free helper.
    return test::Get<T>(form, name);
  }
  // click() acts as the user's click does: it toggles check boxes and does nothing on a disabled
  // button. A test therefore has to bring a control into reach first.
  void Click(const char* name) { Get<QAbstractButton>(name)->click(); }
  void Type(const char* field, const char* text) {
    // Replaces the whole text in one step, which sets off the field's check once and not once for
    // each character.
    Get<QLineEdit>(field)->setText(QString::fromUtf8(text));
  }
  QTabWidget* Tabs() { return Get<QTabWidget>("PageControl1"); }

  // The dialog is declared last because it refers to the calculator and the host; it is also
  // destroyed first, while both still exist.
  test::TempFolder folder;
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
  CountingHost host;
  SettingsDialog form{calc};
};

TEST_F(SettingsDialogTest, TheWindowItsTabsAndHints) {
  EXPECT_EQ(form.objectName(), "NstrForm");
  EXPECT_EQ(form.windowTitle(), "Настройка");
  EXPECT_EQ(form.size(), QSize(300, 310));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(form.isModal());
  const char* tabs[] = {"Внешний вид", "Цветовые схемы", "Точность", " Другое  "};
  ASSERT_EQ(Tabs()->count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Tabs()->tabText(i), QString::fromUtf8(tabs[i]));
    // The object names count from 1, the tab indexes from 0.
    EXPECT_EQ(Tabs()->widget(i)->objectName(), QStringLiteral("Tab%1").arg(i + 1));
  }

  using Control = test::ControlHint;
  // An empty hint is checked too: that button must have no tool tip.
  const Control controls[] = {
      {"Bok", "Применить и сохранить все изменения"},
      {"Vold", ""},
      {"Button2", ""},
      {"IsmFont", "Требуется перезапуск программы"},
      {"ShowPole", "Показывать только поле ввода"},
      {"OpenList", ""},
      {"OpenING", "Открывать инженерные функции при запуске программы"},
      {"Poverx", "Поверх остальных окон"},
      {"Przokna", ""},
      {"AutUP", "Если включено, окно автоматически станет непрозрачным при активации"},
      {"ProzrBut", ""},
      {"Button4", ""},
      {"Button1", "Выбрать файл цветовой схемы"},
      {"Button3", "Вернуть вид, заданный разработчиком (стандартный)"},
      {"StdT", ""},
      {"BuxT", ""},
      {"OsbT", ""},
      {"DostNullT", "Например: число 456,6 превратится в 456,60000, а число 32 в 32,00000"},
      {"OkgT", ""},
      {"AutocopyREZ", ""},
      {"LoadMem",
       "Автоматическое сохранение памяти (слхраняются все ячейки) и загрузка её при старте"},
      {"cShowClock", ""},
  };
  for (const Control& c : controls) {
    auto* button = Get<QAbstractButton>(c.name);
    // Stops the test on a wrong name before the pointer is used.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.hint)) << c.name;
  }
  const Control labels[] = {
      {"Label1", ""},
      {"Label2", ""},
      {"Label5", ""},
      {"Label6", "Кнопки ввода: 1,2,3,4 ... pi, e"},
      {"Label8", "Кнопки основных действий: C, +, -, /, * ..."},
      {"Label9", "Кнопки вторичных действий: sqr, int, sin, cos, asin ..."},
      {"Label7", ""},
      {"Label10", ""},
      {"Label11", ""},
      {"Label4", ""},
  };
  for (const Control& c : labels) {
    EXPECT_EQ(Get<QLabel>(c.name)->toolTip(), QString::fromUtf8(c.hint)) << c.name;
  }
  EXPECT_TRUE(Get<QAbstractButton>("Bok")->font().bold());
  EXPECT_EQ(Get<QGroupBox>("Group")->title(), "  ");
  EXPECT_EQ(Get<ColorBox>("CB2")->toolTip(), "Кнопки основных действий: C, +, -, /, * ...");
  // The value before the dialog is first opened.
  EXPECT_EQ(Get<ColorBox>("CBMW")->ColorValue(), kButtonFaceColor);
}

// Where each control the Tab key reaches sits, by the object names from the dialog down to it,
// in the order the key reaches them.
TEST_F(SettingsDialogTest, EachControlSitsOnItsTabAndTabReachesThemInOrder) {
  QStringList reached;
  // The focus chain is a ring, so the walk starts after the dialog and ends when it comes round to
  // it again.
  for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
    // The chain also holds widgets Tab does not stop at and unnamed helpers inside other controls;
    // neither belongs in the list.
    if (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty()) continue;
    // Leaves out the tab bar and the widgets inside it, which Qt creates itself.
    if (qobject_cast<QTabBar*>(w) || qobject_cast<QTabBar*>(w->parentWidget())) continue;
    QStringList path;
    // Walks up to the dialog and puts each name in front. Qt places its own container, named
    // qt_..., between a page and the tab control; skipping it gives PageControl1.Tab1.IsmFont.
    for (QWidget* up = w; up != &form; up = up->parentWidget())
      if (!up->objectName().startsWith(QLatin1String("qt_"))) path.prepend(up->objectName());
    reached << path.join(QLatin1Char('.'));
  }
  const QStringList expected = {
      "PageControl1",
      "PageControl1.Tab1.IsmFont",
      "PageControl1.Tab1.ShowPole",
      "PageControl1.Tab1.OpenList",
      "PageControl1.Tab1.OpenING",
      "PageControl1.Tab1.Poverx",
      "PageControl1.Tab1.Przokna",
      "PageControl1.Tab1.Procent",
      "PageControl1.Tab1.AutUP",
      "PageControl1.Tab1.ProzrBut",
      "PageControl1.Tab2.Button4",
      "PageControl1.Tab2.Button1",
      "PageControl1.Tab2.Button3",
      "PageControl1.Tab2.CB1",
      "PageControl1.Tab2.CB2",
      "PageControl1.Tab2.CB3",
      "PageControl1.Tab2.CBMW",
      "PageControl1.Tab3.StdT",
      "PageControl1.Tab3.BuxT",
      "PageControl1.Tab3.OsbT",
      "PageControl1.Tab3.Group.KolvoZT",
      "PageControl1.Tab3.Group.DostNullT",
      "PageControl1.Tab3.Group.OkgT",
      "PageControl1.Tab4.AutocopyREZ",
      "PageControl1.Tab4.LoadMem",
      "PageControl1.Tab4.cShowClock",
      "Bok",
      "Vold",
      "Button2",
  };
  EXPECT_EQ(reached, expected);
  // Labels are not reached by Tab and so are missing from the list above; their places are checked
  // through their parents.
  for (const char* label : {"Label1", "Label2"})
    EXPECT_EQ(Get<QLabel>(label)->parentWidget()->objectName(), "Tab1") << label;
  for (const char* label :
       {"Label5", "LCFile", "Label6", "Label8", "Label9", "Label7", "Label10", "Label11"})
    EXPECT_EQ(Get<QLabel>(label)->parentWidget()->objectName(), "Tab2") << label;
  EXPECT_EQ(Get<QLabel>("Label4")->parentWidget()->objectName(), "Group");
}

TEST_F(SettingsDialogTest, OpeningFillsTheControlsAndBringsTheTabForward) {
  form.Open(2);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Tabs()->currentIndex(), 2);
  EXPECT_EQ(Get<QLineEdit>("Procent")->text(), "30");
  EXPECT_TRUE(Get<QRadioButton>("StdT")->isChecked());
  // The group with the number of decimals belongs to OsbT, so it is disabled while StdT is chosen,
  // and again after BuxT below.
  EXPECT_FALSE(Get<QGroupBox>("Group")->isEnabled());
  EXPECT_EQ(Get<QLabel>("LCFile")->text().toStdString(), calc.settings.schemeFile);
  form.Open(-1);  // the tab last shown stays
  EXPECT_EQ(Tabs()->currentIndex(), 2);
  Click("OsbT");
  EXPECT_TRUE(Get<QGroupBox>("Group")->isEnabled());
  Click("BuxT");
  EXPECT_FALSE(Get<QGroupBox>("Group")->isEnabled());
}

TEST_F(SettingsDialogTest, EachFlagsCheckBoxShowsItAndOkStoresIt) {
  for (const SettingRow& row : kSettingRows) {
    // Rows without a check box have nothing to show here.
    if (!row.checkBox) continue;
    SCOPED_TRACE(row.checkBox);
    // row.flag is a pointer to a member, so the same line reaches a different setting on each
    // turn.
    calc.settings.*row.flag = true;
    // Opened anew on each turn: opening copies the flag into the box, and Ok has closed the dialog
    // the turn before.
    form.Open(-1);
    auto* box = Get<QCheckBox>(row.checkBox);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    Click("Bok");
    EXPECT_FALSE(calc.settings.*row.flag);
  }
}

TEST_F(SettingsDialogTest, TheTransparencyFieldChecksAsItIsTyped) {
  form.Open(0);
  // Above the range, so the check puts the highest value, 99, in its place.
  Type("Procent", "100");
  EXPECT_EQ(Get<QLineEdit>("Procent")->text(), "99");
  Type("Procent", "1a");
  // Two wrong texts in a row give one #015 report; the second is not reported again.
  Type("Procent", "1ab");
  EXPECT_EQ(fake.dialogs.ErrorCodes(), std::vector<std::string>{"#015"});
  // Ok is disabled while the text is no number and comes back with the first good one.
  EXPECT_FALSE(Get<QWidget>("Bok")->isEnabled());
  Type("Procent", "20");
  EXPECT_TRUE(Get<QWidget>("Bok")->isEnabled());
  Click("Bok");
  // The field holds the transparency and the setting the opacity: 100 - 20 = 80.
  EXPECT_EQ(calc.settings.opacityPercent, 80);
  EXPECT_EQ(fake.dialogs.asks.size(), 1u);  // a new transparency asks for the restart
  EXPECT_FALSE(form.isVisible());
}

// The two number fields take three and two characters from the keyboard and the clipboard. A
// longer text is refused whole, and one the program sets (a stored count, a script's "set") is
// checked whole: 150 shows as 99, as the check gives, never cut to «15».
TEST_F(SettingsDialogTest, TheNumberFieldsNeverShowACutText) {
  // Type 2 is the one OsbT stands for, where the count of decimals is used.
  calc.settings.precisionType = 2;
  calc.settings.decimalCount = 150;
  form.Open(2);
  auto* decimalCount = Get<QLineEdit>("KolvoZT");
  EXPECT_EQ(decimalCount->text().toStdString(), "99");
  struct Case {
    const char* field;
    const char* text;
    const char* shown;
  };
  // Values outside the range go to its nearer end. 0150 is read as 150 and so gives 99, although
  // its first two characters alone would have given 1.
  const Case set[] = {{"KolvoZT", "150", "99"},  {"KolvoZT", "-150", "0"},
                      {"KolvoZT", "0150", "99"}, {"Procent", "0150", "99"},
                      {"Procent", "1000", "99"}, {"Procent", "-500", "0"}};
  for (const Case& c : set) {
    Type(c.field, c.text);
    EXPECT_EQ(Get<QLineEdit>(c.field)->text().toStdString(), c.shown) << c.field << " " << c.text;
  }
  decimalCount->setText("1");
  // The 5 makes "15", which fills the two places.
  QTest::keyClicks(decimalCount, "50");
  EXPECT_EQ(decimalCount->text().toStdString(), "15");  // the third key does not go in
  decimalCount->setText("4");
  // With the 4 selected the paste would leave "150", one character too many, so it is refused and
  // the 4 stays.
  decimalCount->selectAll();
  decimalCount->insert("150");  // as a paste does
  EXPECT_EQ(decimalCount->text().toStdString(), "4");
  // Putting a number into range is no error: nothing is reported and Ok stays enabled.
  EXPECT_TRUE(fake.dialogs.errors.empty());
  EXPECT_TRUE(Get<QWidget>("Bok")->isEnabled());
}

TEST_F(SettingsDialogTest, OnlyTheRestartingCheckBoxesMakeOkAsk) {
  form.Open(0);
  Click("ShowPole");
  Click("ProzrBut");
  Click("Bok");
  EXPECT_TRUE(fake.dialogs.asks.empty());
  EXPECT_TRUE(calc.settings.showInputField);
  EXPECT_TRUE(calc.settings.flatButtons);
  // One Ok makes the host write, read and apply the settings once each.
  EXPECT_EQ(host.writes, 1);
  EXPECT_EQ(host.reads, 1);
  EXPECT_EQ(host.applies, 1);

  form.Open(0);
  // Two clicks bring the box back to its first state, yet Ok still asks: what counts is that the
  // box was clicked, not whether its value differs.
  Click("Poverx");
  Click("Poverx");
  // Queued before Ok is clicked, because the question comes up within that click. Yes leads to the
  // one restart.
  fake.dialogs.QueueAnswer(Answer::Yes);
  Click("Bok");
  EXPECT_EQ(fake.dialogs.asks.size(), 1u);
  EXPECT_EQ(host.restarts, 1);
  EXPECT_TRUE(calc.settings.staysOnTop);
}

TEST_F(SettingsDialogTest, ThePrecisionTabDecidesTheStoredPrecision) {
  form.Open(2);
  // Has to come first: OkgT is in the group this choice enables, and a click on a disabled box
  // would do nothing.
  Click("OsbT");
  Type("KolvoZT", "5");
  Get<QCheckBox>("OkgT")->click();
  Click("Bok");
  EXPECT_EQ(calc.settings.precisionType, 2);
  EXPECT_EQ(calc.settings.decimalCount, 5);
  EXPECT_TRUE(calc.settings.roundDecimals);
  form.Open(2);
  Click("StdT");
  Click("Bok");
  EXPECT_EQ(calc.settings.precisionType, 0);
  // The standard precision stores -1 whatever the field says.
  EXPECT_EQ(calc.settings.decimalCount, -1);
  EXPECT_EQ(Get<QLineEdit>("KolvoZT")->text(), "5");  // the field keeps what it showed
}

TEST_F(SettingsDialogTest, CancelUndoesTheSchemeAndTheCloseBoxDoesNot) {
  form.Open(1);
  // The name has to be waiting before the click, since Button4 asks for it at once.
  fake.dialogs.QueueInput("Новая");
  Click("Button4");
  const std::string made = folder.Slash() + "Новая.vxcl";
  EXPECT_EQ(calc.settings.schemeFile, made);
  // Cancel puts back the scheme that was in use when the dialog opened.
  Click("Button2");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(calc.settings.schemeFile, folder.File("Default.vxcl"));

  form.Open(1);
  fake.dialogs.QueueInput("Новая");
  // The name was used in the first half, so this time a Yes is queued along with it.
  fake.dialogs.QueueAnswer(Answer::Yes);
  Click("Button4");
  // Closes the window as its close box does. The new scheme stays in use, unlike after Button2.
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(calc.settings.schemeFile, made);
}

TEST_F(SettingsDialogTest, EscapeIsCancelAndRestoreReloadsTheControls) {
  form.Open(1);
  Get<ColorBox>("CB1")->SetColorValue(255);
  // Loads the controls again, so the 255 that was never stored gives way to the scheme's blue.
  Click("Vold");
  EXPECT_EQ(Get<ColorBox>("CB1")->ColorValue(), kBlue);
  Get<ColorBox>("CB1")->SetColorValue(255);
  Click("Button3");
  EXPECT_EQ(Get<ColorBox>("CB1")->ColorValue(), kBlue);
  // sendEvent() delivers the event before it returns and does not take ownership, so it can live
  // on the stack.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&form, &escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(SettingsDialogTest, AChosenFontGoesToTheMainWindowAtOnce) {
  form.Open(0);
  StoredFont chosen;
  chosen.name = "DejaVu Sans";
  chosen.SetHeight(-24);
  // One answer for two clicks on IsmFont; the second finds none left and is cancelled.
  fake.dialogs.fontAnswers.push_back(chosen);
  Click("IsmFont");
  // Checked before Ok is clicked: the host gets the font as soon as it is chosen. The assertion
  // also guards the access to the first element below.
  ASSERT_EQ(host.fonts.size(), 1u);
  EXPECT_EQ(host.fonts[0], chosen);
  Click("IsmFont");  // cancelled the second time: nothing to restart for
  Click("Bok");
  EXPECT_TRUE(fake.dialogs.asks.empty());
}

}  // namespace
}  // namespace veltox
