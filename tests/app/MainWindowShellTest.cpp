// The main window's part of the settings: its position and the input field's font read and
// written, the layout offset, and the font changed from the settings dialog.

#include <gtest/gtest.h>

#include <QLabel>

#include "app/MainWindow.h"
#include "support/FakePorts.h"

namespace veltox {
namespace {

// Each stored value is chosen so that its effect differs from the default. With rfp 10, the field
// grows from 25 to 35 and everything below it moves down by 10: Panel from 48 to 58, GB from 256
// to 266, sbDC from 368 to 378.
TEST(MainWindowShellTest, ReadsItsPlaceTheFontAndTheLayoutOffsetAtConstruction) {
  test::FakePorts fake;
  fake.settings.values = {{"Pos/Left", "300"},   {"Pos/Top", "120"},
                          {"Pos/rfp", "10"},     {"Font/Height", "-30"},
                          {"Font/Color", "255"}, {"Settings\\Surface/pov", "0"}};
  MessageTable messages;
  Calculator calc(fake.ports(), messages);
  MainWindow form(calc);
  EXPECT_EQ(form.pos(), QPoint(300, 120));
  auto* field = form.findChild<QLabel*>(QStringLiteral("Calc"));
  EXPECT_EQ(field->font().pixelSize(), 30);
  // The stored colour keeps red in its lowest byte, so 255 is pure red, not blue.
  EXPECT_EQ(field->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(field->height(), 35);
  EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("Panel"))->y(), 58);
  EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("GB"))->y(), 266);
  EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("sbDC"))->y(), 378);
  EXPECT_EQ(form.DesignHeight(), 482);
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // Moving the window first shows that the current position is written, while the untouched font
  // height goes back as it was read, sign included.
  form.move(310, 130);
  form.WriteSettings();
  EXPECT_EQ(fake.settings.values["Pos/Left"], "310");
  EXPECT_EQ(fake.settings.values["Pos/Top"], "130");
  EXPECT_EQ(fake.settings.values["Font/Height"], "-30");
}

TEST(MainWindowShellTest, APlaceOnNoScreenFallsBackToTheDefault) {
  test::FakePorts fake;
  fake.settings.values = {{"Pos/Left", "99999"}, {"Pos/Top", "99999"}};
  MessageTable messages;
  Calculator calc(fake.ports(), messages);
  MainWindow form(calc);
  EXPECT_EQ(form.x(), 240);
  // Only a loose bound for the vertical place: it shows that 99999 was dropped without fixing the
  // default.
  EXPECT_LT(form.y(), 2000);
}

TEST(MainWindowShellTest, ANewFontSetsRfpFromTheFieldsHeight) {
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc(fake.ports(), messages);
  MainWindow form(calc);
  StoredFont same = calc.settings.inputFieldFont;  // the design font: nothing grows
  form.ChangeInputFont(same);
  EXPECT_EQ(calc.settings.inputFieldGrowth, 0);

  StoredFont larger = same;
  larger.SetHeight(-34);
  // Set before the font change, because DesignHeight below is expected to count only the mini mode
  // parts.
  calc.settings.showInputField = true;
  form.ChangeInputFont(larger);
  auto* field = form.findChild<QLabel*>(QStringLiteral("Calc"));
  EXPECT_GT(calc.settings.inputFieldGrowth, 10);
  EXPECT_EQ(field->height(), 25 + calc.settings.inputFieldGrowth);
  EXPECT_EQ(field->font().pixelSize(), 34);
  // The model keeps the negative height, while the widget's font takes its absolute value, 34
  // pixels.
  EXPECT_EQ(calc.settings.inputFieldFont.height, -34);
  // Mini mode shows the taller field whole.
  EXPECT_EQ(form.DesignHeight(), 22 + field->height() + 71);
}

}  // namespace
}  // namespace veltox
