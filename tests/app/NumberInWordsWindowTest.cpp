// The number-in-words window: its controls, and the main window's request that converts the
// current number and opens the window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "app/support/WindowFixture.h"
#include "windows/NumberInWordsWindow.h"

namespace veltox {
namespace {

using Control = test::ControlHint;

const Control kControls[] = {
    {"HisloLabel", ""},
    {"Hislo", "Для вставки числа из буфера нажмите Ctrl+C"},
    {"Napisat", "Написать число прописью"},
    {"Copy", "Копировать число прописью в буфер обмена"},
    {"PropLabel", ""},
    {"Prop", "Внимание!  Десятичные дроби прописываются до сотых "},
    {"Close1", ""},
};

class NumberInWordsWindowTest : public test::WindowTest<NumberInWordsWindow> {
 protected:
  QString Text(const char* name) { return Get<QLineEdit>(name)->text(); }
};

TEST_F(NumberInWordsWindowTest, ControlsCarryTheirHints) {
  EXPECT_EQ(form.objectName(), "PropForm");
  EXPECT_EQ(form.windowTitle(), "Число прописью");
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  test::ExpectHints(form, kControls);
  EXPECT_EQ(Get<QLabel>("HisloLabel")->buddy(), Get("Hislo"));
  EXPECT_EQ(Get("Prop")->focusPolicy(), Qt::ClickFocus);  // not a tab stop
}

TEST_F(NumberInWordsWindowTest, MainWindowsRequestConvertsAndShows) {
  int changed = 0;
  QObject::connect(&form, &NumberInWordsWindow::Changed, [&changed] { ++changed; });
  calc.entry.inputText = "1001";
  form.NumberInWordsClick();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Text("Hislo"), "1001");
  EXPECT_EQ(Text("Prop"), "одна тысяча один ");
  EXPECT_EQ(changed, 1);

  // What the user types is what the next conversion reads.
  Get<QLineEdit>("Hislo")->setText(QStringLiteral("2,25"));
  Get<QAbstractButton>("Napisat")->click();
  EXPECT_EQ(Text("Prop"), "два целых двадцать пять сотых ");
  Get<QAbstractButton>("Copy")->click();
  EXPECT_EQ(fake.clipboard.text, "два целых двадцать пять сотых ");
  EXPECT_TRUE(fake.dialogs.NothingShown());

  Get<QAbstractButton>("Close1")->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Text("Prop"), "два целых двадцать пять сотых ");  // kept for the next opening
}

}  // namespace
}  // namespace veltox
