// The fraction window: its controls, and Qt key events reaching the shared key handler from
// the form, its fields and its buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "app/support/WindowFixture.h"
#include "windows/FractionWindow.h"

namespace veltox {
namespace {

using Control = test::ControlHint;

// Pairs of object name and expected hint, handed to ExpectHints together with the form. An empty
// string marks a control that has no hint.
const Control kControls[] = {
    {"Label2", ""},
    {"Label3", ""},
    {"Label4", ""},
    {"Label1", ""},
    {"Label6", ""},
    {"Label5", ""},
    {"c1", "Числитель первой дроби"},
    {"z1", "Знаменатель первой дроби (не должен равняться нулю)"},
    {"c2", "Числитель второй дроби"},
    {"z2", "Знаменатель второй дроби (не должен равняться нулю)"},
    {"co", "Для копирования выделите и нажмите Ctrl+C"},
    {"zo", "Для копирования выделите и нажмите Ctrl+C"},
    {"dvo", "Для копирования выделите и нажмите Ctrl+C"},
    {"GroupBox1", ""},
    {"sloh", "Сложить первую и вторую дробь"},
    {"vct", "Вычесть из  первой  вторую дробь"},
    {"umn", "Умножить первую на вторую дробь"},
    {"rzd", "Разделить первую на вторую дробь"},
    {"reztocalc", "Отправить десятичный вид ответа в поле ввода калькулятора"},
    {"clearall", "Очистить все поля ввода и ответов"},
    {"Close1", ""},
};

// Fills the two fractions, runs an operation by key, button or invoked method, and reads the
// answer back from co, zo and dvo as text. Results are compared as shown, with a decimal comma.
class FractionWindowTest : public test::WindowTest<FractionWindow> {
 protected:
  QString Text(const char* name) { return Get<QLineEdit>(name)->text(); }
  // Delivers one key press directly to the given object, whichever widget has the focus, and
  // returns once it is handled. The modifier tells the keypad from the main keyboard; the text is
  // what a line edit would insert if the key is let through.
  void Key(QObject* to, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(to, &press);
  }
  // Sets the fields without key events, so nothing here passes through the key handler. The order
  // is numerator and denominator of the first fraction, then of the second.
  void Type(const char* numerator1, const char* denominator1, const char* numerator2,
            const char* denominator2) {
    Get<QLineEdit>("c1")->setText(QString::fromUtf8(numerator1));
    Get<QLineEdit>("z1")->setText(QString::fromUtf8(denominator1));
    Get<QLineEdit>("c2")->setText(QString::fromUtf8(numerator2));
    Get<QLineEdit>("z2")->setText(QString::fromUtf8(denominator2));
  }
};

TEST_F(FractionWindowTest, ControlsCarryTheirHints) {
  EXPECT_EQ(form.objectName(), "DrobForm");
  EXPECT_EQ(form.windowTitle(), "Дробный калькулятор");
  EXPECT_EQ(form.size(), QSize(312, 206));
  // Equal minimum and maximum sizes keep the user from resizing the window.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  test::ExpectHints(form, kControls);
  for (const char* name : {"sloh", "vct", "umn", "rzd"})
    EXPECT_EQ(Get(name)->parentWidget()->objectName(), "GroupBox1") << name;
  EXPECT_EQ(Get("Shape1")->geometry().size(), QSize(297, 1));
  EXPECT_TRUE(Get("Close1")->font().bold());
  EXPECT_EQ(Get("clearall")->focusPolicy(), Qt::ClickFocus);  // not a tab stop
  EXPECT_EQ(Get("sloh")->focusPolicy(), Qt::StrongFocus);
}

// The fraction bar is one line across the three columns: the signs between them stand on it
// without breaking it.
TEST_F(FractionWindowTest, TheFractionBarIsOneUnbrokenLine) {
  const QRect bar = Get("Shape1")->geometry();
  ASSERT_EQ(bar, QRect(8, 45, 297, 1));
  // grab() paints the form into a pixmap, so the window need not be on the screen.
  const QImage shown = form.grab().toImage();
  // With equal sizes one image pixel is one widget pixel, so the bar's coordinates can be used for
  // the image as they are.
  ASSERT_EQ(shown.size(), form.size());
  int broken = 0;
  // QRect::right() is the last column inside, 8 + 297 - 1 = 304, hence <= to visit all 297 pixels.
  // A pixel counts as broken when its grey value is above 64 on a scale from 0, black, to 255,
  // white.
  for (int x = bar.left(); x <= bar.right(); ++x)
    if (qGray(shown.pixel(x, bar.top())) > 64) ++broken;
  EXPECT_EQ(broken, 0);
}

TEST_F(FractionWindowTest, NumericPadKeysRunTheOperationsFromEveryControl) {
  Type("1", "2", "1", "4");
  int changed = 0;
  QObject::connect(&form, &FractionWindow::Changed, [&changed] { ++changed; });
  // 1/2 + 1/4 = 3/4. One operation has to emit Changed once, though it fills three answer fields.
  Key(Get("c1"), Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
  EXPECT_EQ(Text("co"), "3");
  EXPECT_EQ(Text("zo"), "4");
  EXPECT_EQ(Text("dvo"), "0,75");
  EXPECT_EQ(Text("c1"), "1");  // the key is not typed as well
  EXPECT_EQ(changed, 1);

  // The operands stay in place between operations: 1/2 * 1/4 = 1/8, then 1/2 - 1/4 = 1/4, then 1/2
  // : 1/4 = 2. Each key goes to a different kind of receiver: an answer field, a button and the
  // form itself.
  Key(Get("dvo"), Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*"));
  EXPECT_EQ(Text("dvo"), "0,125");
  Key(Get("sloh"), Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"));
  EXPECT_EQ(Text("dvo"), "0,25");
  Key(&form, Qt::Key_Slash, Qt::KeypadModifier, QStringLiteral("/"));
  EXPECT_EQ(Text("dvo"), "2");

  // The main keyboard's minus is typed, and taken out again when it comes last.
  Get<QLineEdit>("c2")->clear();
  Key(Get("c2"), Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  Key(Get("c2"), Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
  EXPECT_EQ(Text("c2"), "5");
  // Still the quotient from before: the main keyboard's minus starts no subtraction.
  EXPECT_EQ(Text("dvo"), "2");

  // The keypad's minus runs the subtraction and is typed too: at the front of a number it stays.
  Get<QLineEdit>("c1")->setCursorPosition(0);
  // The cursor stands at 0, so the minus lands before the 1. Had it gone in before the
  // subtraction, the answer would be -1/2 - 5/4 = -1,75.
  Key(Get("c1"), Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"));
  EXPECT_EQ(Text("c1"), "-1");
  EXPECT_EQ(Text("dvo"), "-0,75");  // 1/2 - 5/4, computed before the minus went in
  EXPECT_TRUE(fake.dialogs.NothingShown());
}

TEST_F(FractionWindowTest, ScriptModeReachesTheKeyHandler) {
  Type("2", "3", "3", "4");
  // Calls the method by name, so it must stay known to Qt's meta-object system with one int
  // argument; otherwise invokeMethod returns false. In the same thread the call is direct, and the
  // fields can be read at once. 2/3 * 3/4 = 6/12 is shown reduced, as 1 and 2.
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "KeyDown", Q_ARG(int, 106)));
  EXPECT_EQ(Text("co"), "1");
  EXPECT_EQ(Text("zo"), "2");
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "KeyDown", Q_ARG(int, 65)));  // A: nothing
  EXPECT_EQ(Text("co"), "1");
}

TEST_F(FractionWindowTest, EmptyFieldsShowTheirZeroAndSendingReachesTheModel) {
  // The empty numerator counts as zero and is written back into its field: 0/1 + 1/1 = 1.
  Type("", "1", "1", "1");
  Get<QAbstractButton>("sloh")->click();
  EXPECT_EQ(Text("c1"), "0");
  EXPECT_EQ(Text("dvo"), "1");
  Get<QAbstractButton>("reztocalc")->click();
  EXPECT_EQ(calc.entry.inputText, "1");
  Get<QAbstractButton>("clearall")->click();
  // Clearing leaves the fields empty; it does not put zeros in them.
  for (const char* name : {"c1", "z1", "c2", "z2", "co", "zo", "dvo"})
    EXPECT_EQ(Text(name), "") << name;
}

TEST_F(FractionWindowTest, OpeningShowsAndClosingHides) {
  form.FractionsClick();
  EXPECT_TRUE(form.isVisible());
  Get<QAbstractButton>("Close1")->click();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace veltox
