// The main window: every control of the reference layout with its hint and place (the
// captions: scenario captions_main), the commands an empty sheet disables, and the wiring of
// buttons, keys, menu and wheel to the model.

#include <QtGui/private/qguiapplication_p.h>
#include <gtest/gtest.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/MainWindow.h"
#include "app/QtPorts.h"
#include "app/support/PaintCounter.h"
#include "app/support/WindowFixture.h"
#include "app/support/WindowKeys.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "support/TempFolder.h"
#include "windows/ErrorWindow.h"

namespace veltox {
namespace {

using Control = test::ControlHint;
// An action's object name and its shortcut as text. The text is parsed into a QKeySequence before
// the comparison, so the keys are compared and not their spelling.
struct Shortcut {
  const char* name;
  const char* keys;
};
// A control's place as QWidget::geometry() gives it, counted from the corner of its own parent.
// Two controls in different parents may therefore have close or overlapping numbers and still lie
// far apart.
struct Geometry {
  const char* name;
  int x, y, w, h;
};

// Widgets and actions together, found by object name. A filled hint is compared letter by letter,
// double spaces and stray commas included, so a change of wording in the window has to be made
// here too. An empty hint means that just the existence of the object is checked.
const Control kControls[] = {
    {"sbbk", "Горячая клавиша: Del, Backspace"},
    {"scce", "Сброс, Горячая клавиша: Esc"},
    {"sbplus", "Сложение, горячая клавиша: +"},
    {"sbprc", "Проценты, , Горячая клавиша: P (З)"},
    {"b7", "Горячая клавиша: 7"},
    {"b8", "Горячая клавиша: 8"},
    {"b9", "Горячая клавиша: 9"},
    {"sbminus", "Вычитание, горячая клавиша: -"},
    {"sbpm", "Изменить знак числа"},
    {"b4", "Горячая клавиша: 4"},
    {"b5", "Горячая клавиша: 5"},
    {"b6", "Горячая клавиша: 6"},
    {"sbdel", "Деление, горячая клавиша: /"},
    {"sbsqr", "Извлечение квадратного корня, Горячая клавиша: Q (Й)"},
    {"sbint", "Выделение целой части, Горячая клавиша: i (Ш)"},
    {"b1", "Горячая клавиша: 1"},
    {"b2", "Горячая клавиша: 2"},
    {"b3", "Горячая клавиша: 3"},
    {"sbumn", "Умножение, горячая клавиша: *"},
    {"sb1dx", ""},
    {"sbokg",
     "Преобразовть в десятичную дробь с 2 знаками после запятой (с округлением), Горячая клавиша: "
     "Z (Я)"},
    {"b00", ""},
    {"bNull1", "Горячая клавиша: 0"},
    {"bdecl", "Горячая клавиша: decimal ( . )"},
    {"sbravn", "Вычислить значение выражения, горячая клавиша: Enter"},
    {"sbx2", "Возвести в квадрат"},
    {"Prop", "Написать текущее число прописью"},
    {"List", ""},
    {"sbmrc", "Горячая клавиша: R (К)"},
    {"sbmpl", "Горячая клавиша: M (Ь - мягкий знак)"},
    {"sbmmin", ""},
    {"sbclear", "Очистить выбранный слот, Горячая клавиша: С (С)"},
    {"sbDC", "Открыть дробный калькулятор"},
    {"Bingf", "Открыть инженерные функции"},
    {"Calc", ""},
    {"Tec", ""},
    {"Label1", ""},
    {"s1", ""},
    {"s2", ""},
    {"s3", ""},
    {"s4", ""},
    {"s5", ""},
    {"file", ""},
    {"Ce2", ""},
    {"SaveTXT", ""},
    {"Save", ""},
    {"Load", ""},
    {"LoadAutosavse1", ""},
    {"ch11", ""},
    {"SaveConsts", ""},
    {"LoadConsts", ""},
    {"exit", ""},
    {"pravka", ""},
    {"Undo", "Отменить последнее действие (вернуться  к результату предыдующего действия)"},
    {"Redo", "Повторить следующее  действие (вернуться  к результату последующего действия)"},
    {"copy1", ""},
    {"paste1", ""},
    {"vid", ""},
    {"nstr", ""},
    {"Showpv", "Показывать только поле ввода"},
    {"opnList", ""},
    {"N2", ""},
    {"writenumberinwords1", ""},
    {"OpenDrob", ""},
    {"mNnstr", ""},
    {"vvid", ""},
    {"csxem", ""},
    {"tcn", ""},
    {"prc", ""},
    {"pms", ""},
    {"openpms", ""},
    {"Blagod", ""},
    {"N3", ""},
    {"opg", ""},
};

// Actions missing from this table are not checked for a shortcut. An action that gains or changes
// its keys needs its line here.
const Shortcut kShortcuts[] = {
    {"Ce2", "Esc"},       {"SaveTXT", "Ctrl+E"},
    {"Save", "Ctrl+S"},   {"Load", "Ctrl+O"},
    {"exit", "F10"},      {"Undo", "Ctrl+Z"},
    {"Redo", "Ctrl+Y"},   {"copy1", "Ctrl+C"},
    {"paste1", "Ctrl+V"}, {"nstr", "F4"},
    {"Showpv", "F5"},     {"opnList", "F6"},
    {"N2", "F9"},         {"writenumberinwords1", "F7"},
    {"OpenDrob", "F8"},   {"openpms", "F1"},
};
// Places inside the parent of each control. The digit keys stand 36 apart and are 33 wide: b7
// covers x 0 to 32 and b8 begins at 36, which leaves a gap of 3 pixels.
const Geometry kGeometry[] = {
    {"sbbk", 0, 0, 69, 33},       {"scce", 72, 0, 33, 33},      {"sbplus", 110, 0, 78, 33},
    {"sbprc", 193, 0, 33, 33},    {"b7", 0, 36, 33, 33},        {"b8", 36, 36, 33, 33},
    {"b9", 72, 36, 33, 33},       {"sbminus", 110, 36, 78, 33}, {"sbpm", 193, 36, 33, 33},
    {"b4", 0, 72, 33, 33},        {"b5", 36, 72, 33, 33},       {"b6", 72, 72, 33, 33},
    {"sbdel", 110, 72, 41, 33},   {"sbsqr", 155, 72, 33, 33},   {"sbint", 193, 72, 33, 33},
    {"b1", 0, 108, 33, 33},       {"b2", 36, 108, 33, 33},      {"b3", 72, 108, 33, 33},
    {"sbumn", 110, 108, 41, 33},  {"sb1dx", 155, 108, 33, 33},  {"sbokg", 193, 108, 33, 33},
    {"b00", 0, 144, 33, 33},      {"bNull1", 36, 144, 33, 33},  {"bdecl", 72, 144, 33, 33},
    {"sbravn", 110, 144, 78, 33}, {"sbx2", 193, 144, 33, 33},   {"Prop", 0, 183, 89, 22},
    {"List", 96, 183, 130, 22},   {"sbmrc", 176, 12, 49, 25},   {"sbmpl", 176, 40, 23, 30},
    {"sbmmin", 202, 40, 23, 30},  {"sbclear", 176, 72, 49, 25}, {"sbDC", 5, 368, 124, 24},
    {"Bingf", 136, 368, 97, 24},
};

// Adds short ways to press, trigger and send keys to what the base fixture supplies: the window,
// the model behind it and the fake ports.
class MainWindowTest : public test::WindowTest<MainWindow> {
 protected:
  // The base fixture with its window is complete before this line runs, so the folder counts just
  // for what reads it later, such as the help command. The closing slash belongs to the value:
  // MenuCommands expects "help/index.html" directly after it.
  MainWindowTest() { calc.programFolder = "/opt/veltox/"; }

  // Searches the whole tree of children and takes any QObject, so actions are found as well as
  // widgets. An unknown name gives null, which the caller has to check.
  QObject* Find(const char* name) { return form.findChild<QObject*>(QLatin1String(name)); }
  // Goes through click(), which does nothing on a disabled button, just as a user's click would.
  // The same holds for trigger() on a disabled action below.
  void Click(const char* name) { Get<QAbstractButton>(name)->click(); }
  void Trigger(const char* name) { Get<QAction>(name)->trigger(); }
  // Hands the press straight to the receiver and returns when it has been handled. Qt's shortcut
  // matching is bypassed, so a menu key arrives here as an ordinary key press. The event carries
  // no text: the window can go by the key code and the modifiers alone. Without a receiver the
  // window itself gets it.
  void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QObject* to = nullptr) {
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    QApplication::sendEvent(to ? to : &form, &press);
  }
  // The delta goes in as the vertical angle in eighths of a degree, where 120 is one notch of a
  // common wheel; a positive value turns away from the user.
  void Wheel(int delta) {
    QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &wheel);
  }
  // Reads the label and not the model, so a test that uses it also covers the repaint after the
  // command.
  QString CalcText() { return Get<QLabel>("Calc")->text(); }
};

TEST_F(MainWindowTest, ControlsCarryTheirHints) {
  EXPECT_EQ(form.objectName(), "CalcForm");
  EXPECT_EQ(form.windowTitle(), "Вельтокс 1.4+");
  for (const Control& c : kControls) {
    const QObject* o = Find(c.name);
    ASSERT_NE(o, nullptr) << c.name;
    // Controls with an empty hint in the table end here, after the check that they exist.
    if (*c.hint) {
      EXPECT_EQ(test::HintOf(o), QString::fromUtf8(c.hint)) << c.name;
    }
  }
  for (const char* separator : {"ch8", "ch12", "ch3", "ch2", "ch1", "ch7", "ch9"})
    EXPECT_TRUE(Get<QAction>(separator)->isSeparator()) << separator;
  EXPECT_TRUE(Get<QRadioButton>("s1")->isChecked());
  // isHidden() tells whether the field was hidden on purpose. isVisible() would be false for any
  // child of a window not yet shown and would prove nothing.
  EXPECT_TRUE(Get<QLineEdit>("FCopy")->isHidden());
}

// As the layout offset of the settings (rfp 0) arranges them at construction.
TEST_F(MainWindowTest, ControlsSitWhereTheLayoutPutsThem) {
  for (const Geometry& g : kGeometry)
    EXPECT_EQ(Get<QWidget>(g.name)->geometry(), QRect(g.x, g.y, g.w, g.h)) << g.name;
  // The larger parts around the keypad, kept apart from the table because the controls in
  // kGeometry are placed inside some of them.
  const Geometry frames[] = {{"Tec", 4, 8, 237, 11},
                             {"Calc", 3, 22, 230, 25},
                             {"Panel", 7, 48, 233, 205},
                             {"GB", 8, 256, 225, 105},
                             {"SB1", 0, 400, 238, 19}};
  for (const Geometry& g : frames)
    EXPECT_EQ(Get<QWidget>(g.name)->geometry(), QRect(g.x, g.y, g.w, g.h)) << g.name;
  // These parents give the numbers above their meaning: b5 at (36, 72) within Panel at (7, 48)
  // lies at (43, 120) in the coordinates Panel itself is placed in.
  EXPECT_EQ(Get<QWidget>("b5")->parentWidget()->objectName(), "Panel");
  EXPECT_EQ(Get<QWidget>("sbmrc")->parentWidget()->objectName(), "GB");
  // The status bar closes the window exactly: SB1 starts at 400 and is 19 high, which makes 419,
  // and its width of 238 is the full width.
  EXPECT_EQ(form.centralWidget()->size(), QSize(238, 419));
  form.adjustSize();
  EXPECT_EQ(form.minimumSize(), form.maximumSize());  // not resizable
}

TEST_F(MainWindowTest, MenuItemsCarryTheirShortcuts) {
  for (const Shortcut& s : kShortcuts)
    EXPECT_EQ(Get<QAction>(s.name)->shortcut(), QKeySequence(QLatin1String(s.keys))) << s.name;
}

TEST_F(MainWindowTest, EmptySheetCommandsAreDisabledAndTheRestEnabled) {
  EXPECT_TRUE(Get<QWidget>("Bingf")->isEnabled());
  for (const char* name : {"Save", "Undo", "Redo"})
    EXPECT_FALSE(Get<QAction>(name)->isEnabled()) << name;
  // The menu entries for recent files and ch11 with them. They stay hidden until
  // RunDeferredStartup has files to list, which this test does not call.
  for (const char* name : {"ch11", "bs0", "bs1", "bs2", "bs3", "bs4"})
    EXPECT_FALSE(Get<QAction>(name)->isVisible()) << name;
  for (const char* name : {"Ce2", "exit", "copy1", "paste1", "openpms", "N3", "N2", "nstr",
                           "Showpv", "vvid", "csxem", "tcn", "prc", "Blagod", "opg"})
    EXPECT_TRUE(Get<QAction>(name)->isEnabled()) << name;
}

TEST_F(MainWindowTest, ColoursFontsAndStatusPanels) {
  // The colours are read from the Active group by name, so the result does not depend on whether
  // the window is active during the test.
  const QColor blue(0, 0, 255), maroon(128, 0, 0), green(0, 128, 0);
  for (const char* name : {"b1", "b5", "b00", "bNull1", "bdecl"})
    EXPECT_EQ(Get<QWidget>(name)->palette().color(QPalette::Active, QPalette::ButtonText), blue)
        << name;
  for (const char* name : {"sbbk", "scce", "sbplus", "sbminus", "sbdel", "sbumn", "sbravn"})
    EXPECT_EQ(Get<QWidget>(name)->palette().color(QPalette::Active, QPalette::ButtonText), maroon)
        << name;
  for (const char* name : {"sbprc", "sbpm", "sbsqr", "sbint", "sb1dx", "sbokg", "sbx2", "sbmrc"})
    EXPECT_EQ(Get<QWidget>(name)->palette().color(QPalette::Active, QPalette::ButtonText), green)
        << name;

  EXPECT_EQ(Get<QWidget>("sbplus")->font().pixelSize(), 19);
  EXPECT_TRUE(Get<QWidget>("sbplus")->font().bold());
  EXPECT_EQ(Get<QWidget>("sbumn")->font().pixelSize(), 21);
  EXPECT_FALSE(Get<QWidget>("sbumn")->font().bold());
  EXPECT_EQ(Get<QWidget>("b7")->font().pixelSize(), 11);
  EXPECT_EQ(Get<QWidget>("Calc")->font().pixelSize(), 17);
  EXPECT_EQ(Get<QWidget>("Tec")->font().pixelSize(), 9);
  // A button that took the focus on a click would receive the keys typed after it, and Enter or
  // the space bar could press it again instead of reaching the window.
  for (const char* name : {"b5", "sbravn", "sbmrc", "sbDC"})
    EXPECT_EQ(Get<QWidget>(name)->focusPolicy(), Qt::NoFocus) << name;

  // Direct children only, in the order they were added: the mode panel first, the count second.
  // Other tests rely on the same order when they take index 1 for the count.
  const auto panels = Get<QStatusBar>("SB1")->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panels.size(), 2);
  EXPECT_EQ(panels[0]->text(), "F5 - мини режим");
  EXPECT_EQ(panels[0]->width(), 148);
  EXPECT_EQ(panels[1]->text(), "Всего выр.: 0");
}

// The count panel keeps the place the status bar's layout gives it, in mini mode and with a
// taller input field too; a new count repaints that panel and leaves the other one be.
TEST_F(MainWindowTest, TheCountPanelHoldsThePlaceTheStatusBarGivesIt) {
  // The window has to be on screen, since layouts are settled and paint events are sent for shown
  // widgets.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* bar = Get<QStatusBar>("SB1");
  const auto panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panels.size(), 2);
  QLabel* mode = panels[0];
  QLabel* count = panels[1];
  test::PaintCounter modePaints(mode);
  test::PaintCounter countPaints(count);

  // Adds one record to the sheet with each call. The first call, among the steps, makes the count
  // 1 and the second, after them, makes it 2.
  const auto plusOneEquals = [&] {
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    Key(Qt::Key_1);
    Key(Qt::Key_Return);
  };
  // A changed copy; the settings get the new font through ChangeInputFont, in the last step.
  StoredFont larger = calc.settings.inputFieldFont;
  larger.SetHeight(-34);
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  // The steps run on one window and build on each other: the record stays for the later ones, and
  // mini mode is left again before the field grows.
  const std::vector<Step> steps = {
      {"shown", [] {}},
      {"a record added", plusOneEquals},
      {"mini mode", [&] { form.ShowMiniMode(true); }},
      {"mini mode left", [&] { form.ShowMiniMode(false); }},
      {"a taller input field", [&] { form.ChangeInputFont(larger); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    // Lets the posted layout and paint events run, so that the geometry read next is the settled
    // one.
    QTest::qWait(5);
    const QRect held = count->geometry();
    // Let go, the layout puts it where it is held.
    count->setMinimumSize(50, 0);
    // With the fixed size lifted, the layout is free to choose. activate() makes it do so at once
    // instead of at the next turn of the event loop. A panel held at a wrong place would jump here
    // and differ from the rectangle noted before.
    count->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    bar->layout()->activate();
    EXPECT_EQ(count->geometry(), held);
    EXPECT_EQ(count->y(), mode->y());
    EXPECT_EQ(count->height(), mode->height());
    // Puts the fixed size back, so the next step starts with the panel held as the window left it.
    count->setFixedSize(held.size());
  }

  // The size changes of the loop may still have paints waiting. They must be done before the
  // counters go to zero, or they would be taken for repaints caused by the new record.
  QTest::qWait(5);
  modePaints.paints = countPaints.paints = 0;
  plusOneEquals();
  QTest::qWait(5);
  EXPECT_EQ(count->text(), "Всего выр.: 2");
  EXPECT_GT(countPaints.paints, 0);
  EXPECT_EQ(modePaints.paints, 0);
}

TEST_F(MainWindowTest, KeypadDrivesTheModel) {
  // Types 12 + 3 = through the buttons, which gives 15 and the first record of the sheet.
  for (const char* name : {"b1", "b2", "sbplus", "b3", "sbravn"}) Click(name);
  EXPECT_EQ(CalcText(), "15");
  EXPECT_EQ(Get<QLabel>("Tec")->text(), "12 + 3 = 15");
  EXPECT_EQ(Get<QStatusBar>("SB1")->findChildren<QLabel*>()[1]->text(), "Всего выр.: 1");

  // A second comma: the text stays as typed and the error window is shown once.
  for (const char* name : {"scce", "b1", "bdecl", "bdecl"}) Click(name);
  // The first comma gives "1," without complaint; the second brings the error. The faulty text is
  // kept so that one backspace repairs it.
  EXPECT_EQ(CalcText(), "1,,");
  ASSERT_EQ(fake.dialogs.errors.size(), 1u);
  EXPECT_EQ(fake.dialogs.errors[0].code, "#015");
  Click("sbbk");
  EXPECT_EQ(CalcText(), "1,");
}

TEST_F(MainWindowTest, KeysActAsTheirButtons) {
  Key(Qt::Key_1);
  Key(Qt::Key_2);
  Key(Qt::Key_Plus, Qt::KeypadModifier);
  Key(Qt::Key_3);
  Key(Qt::Key_Return);
  EXPECT_EQ(CalcText(), "15");
  // Qt reports Shift+8 as an asterisk without the keypad modifier, and this modifier is what
  // separates it from the keypad's multiplication. As a digit after a finished result it starts a
  // new number, so 8 replaces 15 and is not appended.
  Key(Qt::Key_Asterisk, Qt::ShiftModifier);  // Shift+8 is the 8 key
  EXPECT_EQ(CalcText(), "8");
  Key(Qt::Key_Plus);  // the main keyboard's + does nothing
  EXPECT_EQ(calc.entry.pendingAction, "");
  Key(Qt::Key_Asterisk, Qt::KeypadModifier);
  EXPECT_EQ(calc.entry.pendingAction, "*");
  // The memory keys: M adds the input to the selected slot, R recalls it, C clears the slot.
  Key(Qt::Key_M);
  EXPECT_EQ(Get<QRadioButton>("s1")->text(), "8");
  // With "*" pending, the 5 begins the second operand. R then puts the stored 8 in its place.
  Key(Qt::Key_5);
  EXPECT_EQ(CalcText(), "5");
  Key(Qt::Key_R);
  EXPECT_EQ(CalcText(), "8");
  Key(Qt::Key_C);
  EXPECT_EQ(Get<QRadioButton>("s1")->text(), "Слот #1");
  // D and X act on the sheet window, F brings another window forward.
  QSignalSpy toReturn(&form, &MainWindow::SheetReturnRequested);
  QSignalSpy toEdit(&form, &MainWindow::SheetEditRequested);
  QSignalSpy toFront(&form, &MainWindow::BringToFrontRequested);
  using Counts = std::vector<qsizetype>;  // return, edit, to the front
  // The counts add up and are not reset, so each comparison also shows that the key before it
  // raised its own signal and neither of the other two.
  const auto requests = [&] { return Counts{toReturn.count(), toEdit.count(), toFront.count()}; };
  Key(Qt::Key_D);
  EXPECT_EQ(requests(), (Counts{1, 0, 0}));
  Key(Qt::Key_X);
  EXPECT_EQ(requests(), (Counts{1, 1, 0}));
  Key(Qt::Key_F);
  EXPECT_EQ(requests(), (Counts{1, 1, 1}));
  // The three window keys leave the input as it was and are not taken for wrong input.
  EXPECT_EQ(CalcText(), "8");
  EXPECT_TRUE(fake.dialogs.errors.empty());
}

TEST_F(MainWindowTest, MenuShortcutKeysNeverReachTheKeyTable) {
  Key(Qt::Key_9);
  Key(Qt::Key_Z, Qt::ControlModifier);  // Undo, disabled: not ",00"
  Key(0x42F, Qt::ControlModifier);      // the same key in the Russian layout
  EXPECT_EQ(calc.entry.entryState, Typing);
  EXPECT_EQ(CalcText(), "9");
  // The same key without Ctrl does act and ends the typing, which proves that the modifier alone
  // made the difference above.
  Key(Qt::Key_Z);
  EXPECT_EQ(calc.entry.entryState, ResultShown);
}

TEST_F(MainWindowTest, AMenuClosedWithEscGivesTheKeysBackToTheKeyTable) {
  using namespace test;
  ShowActive(form);
  for (const char* menuName : {"file", "vid"}) {
    SCOPED_TRACE(menuName);
    OpenAndCloseMenu(*form.menuBar(), *Get<QMenu>(menuName));
    // The offscreen platform leaves the closed menu the active window; the window systems keep
    // the main window active.
    QApplication::setActiveWindow(&form);
    // A click on the input field, which is a plain label, must be enough for the window to have
    // the keys again.
    QTest::mouseClick(Get<QWidget>("Calc"), Qt::LeftButton);
    // 2 + 2 gives 4. Were the menu bar still in charge, these keys would go to it and could open a
    // menu, hence the check for a popup after each group.
    Type(form, {{Qt::Key_2, kPad}, {Qt::Key_Plus, kPad}, {Qt::Key_2, kPad}, {Qt::Key_Enter, kPad}});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(CalcText(), "4");
    Type(form, {{Qt::Key_3, kNone},
                {Qt::Key_Asterisk, kPad},
                {Qt::Key_3, kNone},
                {Qt::Key_Return, kNone}});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(CalcText(), "9");
    Type(form, {{Qt::Key_Escape, kNone}});  // the menu's Esc: clear
    EXPECT_EQ(CalcText(), "0");
    // Esc has emptied the sheet along with the field, so the second menu is tried from the same
    // state as the first.
    EXPECT_EQ(calc.sheet.recordCount, 0);
  }
}

TEST_F(MainWindowTest, AClickTakesTheKeysBackFromTheMenuBar) {
  using namespace test;
  ShowActive(form);
  // Alt alone puts the menu bar in charge of the keys, as Esc from a menu does.
  QTest::keyClick(form.windowHandle(), Qt::Key_Alt);
  if (!form.menuBar()->hasFocus()) GTEST_SKIP() << "this style has no Alt navigation";
  // b5 takes no focus itself, so the click would not move it away from the menu bar on its own;
  // the window has to do that. The click also types the 5, and 5 + 1 gives the 6 expected below.
  QTest::mouseClick(Get<QWidget>("b5"), Qt::LeftButton);
  EXPECT_FALSE(form.menuBar()->hasFocus());
  Type(form, {{Qt::Key_Plus, kPad}, {Qt::Key_1, kNone}, {Qt::Key_Return, kNone}});
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(CalcText(), "6");
}

TEST_F(MainWindowTest, MemorySlotsPassHotKeysOn) {
  // The radio buttons are the receivers here, as they are when one of them has the focus. Digits
  // they have no use for must still reach the window, in order: 5, then 4.
  Key(Qt::Key_5, Qt::NoModifier, Get<QRadioButton>("s1"));
  Key(Qt::Key_4, Qt::NoModifier, Get<QRadioButton>("s3"));
  EXPECT_EQ(CalcText(), "54");
}

TEST_F(MainWindowTest, ScriptModeCallsTheHandlersByName) {
  // A call by name returns false when no invokable method has this name and these argument types,
  // so renaming a handler fails here and not silently in a script. 55 is the character code of the
  // digit 7.
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "KeyDown", Q_ARG(int, 55)));
  EXPECT_EQ(CalcText(), "7");
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "WheelUp"));
  EXPECT_EQ(CalcText(), "8");
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "WheelDown"));
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "WheelDown"));
  EXPECT_EQ(CalcText(), "6");
}

TEST_F(MainWindowTest, WheelStepsOncePerNotch) {
  // Parts of a notch are added up: 60 alone changes nothing, the second 60 completes 120 and steps
  // once. A turn of -360 is three steps at once, from 2 down to -1, so zero is no lower bound.
  Wheel(120);
  EXPECT_EQ(CalcText(), "1");
  Wheel(60);
  EXPECT_EQ(CalcText(), "1");
  Wheel(60);
  EXPECT_EQ(CalcText(), "2");
  Wheel(-360);
  EXPECT_EQ(CalcText(), "-1");
}

TEST_F(MainWindowTest, MenuCommands) {
  Click("b7");
  Trigger("copy1");
  EXPECT_EQ(fake.clipboard.text, "7");
  Trigger("Ce2");
  EXPECT_EQ(CalcText(), "0");
  fake.clipboard.text = "abc";
  // Text that is no number is shown as pasted.
  Trigger("paste1");
  EXPECT_EQ(CalcText(), "abc");

  Trigger("openpms");
  Trigger("N3");
  // Both requests are recorded by the fake shell in the order they were made; nothing is opened on
  // the desktop.
  EXPECT_EQ(fake.shell.opened,
            (std::vector<std::string>{"/opt/veltox/help/index.html",  // no help file there
                                      std::string("mailto:") + kDefaultSupportMail}));
}

// Through the desktop's clipboard: an overlong paste is the number error at once and the field
// keeps its number; a paste of the longest number text still arrives.
TEST(MainWindowPasteTest, TheDesktopClipboardIsBoundedByTheLongestNumberOrName) {
  test::FakePorts fake;
  // The desktop's clipboard takes the place of the fake one, which is why this test builds its own
  // calculator. The dialogs stay fake, so the error is recorded and no window waits for an answer.
  QtClipboard clipboard;
  MessageTable messages;
  Calculator calc(Ports{fake.dialogs, fake.settings, clipboard, fake.clock, fake.shell}, messages);
  MainWindow form(calc);
  form.findChild<QAbstractButton*>(QStringLiteral("b7"))->click();
  auto paste = [&](const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    form.findChild<QAction*>(QStringLiteral("paste1"))->trigger();
    return form.findChild<QLabel*>(QStringLiteral("Calc"))->text();
  };
  // 10 << 20 is 10,485,760 characters. The field must still show the 7 clicked before.
  EXPECT_TRUE(paste(QString(10 << 20, QLatin1Char('5'))) == "7");  // no megabytes in the report
  ASSERT_EQ(fake.dialogs.errors.size(), 1u);
  EXPECT_EQ(fake.dialogs.errors[0].code, "#015");
  // One digit and spaces up to exactly kMaxNumberOrNameLength characters, the longest text that
  // may pass. It arrives with all its spaces, and the error count stays at 1.
  const QString longest =
      QLatin1Char('5') +
      QString(static_cast<qsizetype>(kMaxNumberOrNameLength) - 1, QLatin1Char(' '));
  EXPECT_TRUE(paste(longest) == longest);
  EXPECT_EQ(fake.dialogs.errors.size(), 1u);
}

TEST_F(MainWindowTest, RepaintShowsTheModel) {
  // Written past the commands, straight into the model, so the window learns of it by Repaint()
  // alone. Redo is left out to show that it does not follow Undo.
  calc.entry.inputText = "42";
  calc.entry.inputHint = "hint";
  calc.entry.expressionText = "6 * 7 = 42";
  calc.commands.statusCount = "Всего выр.: 3";
  calc.commands.undoEnabled = true;
  calc.commands.saveEnabled = true;
  form.Repaint();
  EXPECT_EQ(CalcText(), "42");
  EXPECT_EQ(Get<QLabel>("Calc")->toolTip(), "hint");
  EXPECT_EQ(Get<QLabel>("Tec")->text(), "6 * 7 = 42");
  EXPECT_EQ(Get<QStatusBar>("SB1")->findChildren<QLabel*>()[1]->text(), "Всего выр.: 3");
  EXPECT_TRUE(Get<QAction>("Undo")->isEnabled());
  EXPECT_FALSE(Get<QAction>("Redo")->isEnabled());
  EXPECT_TRUE(Get<QAction>("Save")->isEnabled());
}

// What a screen reader is told while the window is used: the text put in and taken out of a
// field, or the new description of a control.
struct Heard {
  QString object;
  // A text update fills both with the whole text before and after, not just the letters that
  // differ: typing 2 after 1 is "1" and "12". A new description leaves the removed text empty and
  // stands in the inserted one.
  QString removed, inserted;
  bool operator==(const Heard&) const = default;
};
// Qt takes a plain function as the update handler, with no room for an object, so the list is
// reached through this pointer. It is set while a Listening lives and Listen() uses it unchecked;
// two of them at once would take it from each other.
std::vector<Heard>* heard = nullptr;

void Listen(QAccessibleEvent* event) {
  if (event->type() == QAccessible::TextUpdated) {
    const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
    heard->push_back(
        {event->object()->objectName(), update->textRemoved(), update->textInserted()});
  } else if (event->type() == QAccessible::DescriptionChanged) {
    // This event says that the description changed but not to what, so the new text is asked of
    // the control's interface while the event is being handled.
    heard->push_back(
        {event->object()->objectName(),
         {},
         QAccessible::queryAccessibleInterface(event->object())->text(QAccessible::Description)});
  }
}

// Listens to the accessibility updates while it lives, as a screen reader would.
struct Listening {
  std::vector<Heard> events;
  // The list is in place before the handler can be called, and the destructor takes the handler
  // away before it clears the pointer. Accessibility is switched on because widgets ask whether it
  // is active before they report changes, and in a test run no screen reader does that.
  Listening() {
    heard = &events;
    Platform()->setActive(true);
    QAccessible::installUpdateHandler(Listen);
  }
  ~Listening() {
    QAccessible::installUpdateHandler(nullptr);
    Platform()->setActive(false);
    heard = nullptr;
  }
  static QPlatformAccessibility* Platform() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
  }
  // Hands over what was heard and leaves the list empty, so the next check sees just what came
  // after this one.
  std::vector<Heard> Take() { return std::exchange(events, {}); }
};

// googletest finds this function by the argument's type and prints a failed comparison with it,
// for example as: Calc: -"1" +"12".
void PrintTo(const Heard& h, std::ostream* out) {
  *out << h.object.toStdString() << ": -\"" << h.removed.toStdString() << "\" +\""
       << h.inserted.toStdString() << '"';
}

TEST_F(MainWindowTest, AScreenReaderHearsEachChangeOfTheFieldsOnce) {
  Listening listening;
  Key(Qt::Key_1);
  Key(Qt::Key_2);
  Key(Qt::Key_Plus);  // the main keyboard's + changes nothing, so nothing is heard
  form.Repaint();     // nor is a repaint of the same texts
  Key(Qt::Key_Plus, Qt::KeypadModifier);
  Key(Qt::Key_3);
  // The keypad's + changes the expression line and leaves the field at "12", so the field is not
  // announced for it. The 3 then replaces the whole "12".
  EXPECT_EQ(
      listening.Take(),
      (std::vector<Heard>{
          {"Calc", "0", "1"}, {"Calc", "1", "12"}, {"Tec", "", "12 +"}, {"Calc", "12", "3"}}));
  Key(Qt::Key_Return);  // "=" brings the result
  EXPECT_EQ(listening.Take(),
            (std::vector<Heard>{{"Calc", "3", "15"}, {"Tec", "12 +", "12 + 3 = 15"}}));

  // Both fields keep their names and give their text to be read.
  for (const auto& [object, name, text] :
       {std::tuple{"Calc", "Поле ввода", "15"}, {"Tec", "Строка выражения", "12 + 3 = 15"}}) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Find(object));
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(name)) << object;
    QAccessibleTextInterface* readable = face->textInterface();
    ASSERT_NE(readable, nullptr) << object;
    EXPECT_EQ(readable->text(0, readable->characterCount()), QString::fromUtf8(text)) << object;
  }

  // A memory slot is read by its name and its value.
  Key(Qt::Key_M);
  // A slot reports its value as a description, hence the empty removed text.
  EXPECT_EQ(listening.Take(), (std::vector<Heard>{{"s1", "", "15"}}));
  QAccessibleInterface* slot = QAccessible::queryAccessibleInterface(Find("s1"));
  EXPECT_EQ(slot->text(QAccessible::Name), "Ячейка памяти 1");
  EXPECT_EQ(slot->text(QAccessible::Description), "15");
}

TEST_F(MainWindowTest, MemoryPanelShowsTheSlotsAndFollowsTheSelection) {
  calc.memory.texts[0] = "7,5";
  form.Repaint();
  EXPECT_EQ(Get<QRadioButton>("s1")->text(), "7,5");
  EXPECT_EQ(Get<QRadioButton>("s2")->text(), "Слот #2");
  Get<QRadioButton>("s3")->click();
  // The selection counts from 0, so the third slot is 2 and the 4 set further down is the fifth.
  EXPECT_EQ(calc.memory.selected, 2);
  Click("b4");
  Click("sbmpl");
  EXPECT_EQ(Get<QRadioButton>("s3")->text(), "4");
  calc.memory.selected = 4;  // a file may select another slot
  // The selection changed in the model without a click, so the repaint has to move the mark
  // itself.
  form.Repaint();
  EXPECT_TRUE(Get<QRadioButton>("s5")->isChecked());
}

TEST_F(MainWindowTest, DeferredStartUpOpensTheCommandLineSheetAndTheRecentMenu) {
  test::TempFolder folder;
  const std::string path = folder.File("start.cld");
  // A sheet of one record, 2 + 3 = 5, which is the expression line expected after the start.
  test::TempFolder::Write(path,
                          "[Main]\r\nh1.1=2\r\ndstv.1=+\r\nh2.1=3\r\nitg.1=5\r\nmaxhd=1\r\n"
                          "techd=1\r\n");
  // The window already exists at this point. The stored list and the file name are set beforehand
  // because RunDeferredStartup is what reads them.
  fake.settings.values["Files/pf0"] = "/old/one.cld";
  form.SetCommandLineFile(QString::fromStdString(path));
  form.RunDeferredStartup();
  EXPECT_EQ(Get<QLabel>("Tec")->text(), "2 + 3 = 5");
  EXPECT_TRUE(Get<QAction>("ch11")->isVisible());
  EXPECT_EQ(Get<QAction>("bs0")->text().toStdString(), path);  // the opened file comes first
  // The stored entry moves from the first place to the second to make room for the opened file.
  // With two files known, the third entry stays hidden.
  EXPECT_EQ(Get<QAction>("bs1")->text(), "/old/one.cld");
  EXPECT_FALSE(Get<QAction>("bs2")->isVisible());
  EXPECT_TRUE(Get<QAction>("Save")->isEnabled());
}

}  // namespace
}  // namespace veltox
