// The windows without a mouse: the Tab key reaches every control a user works with, in the
// order they are placed (row by row, left to right, a group taken whole), and a dialog's Enter
// and Esc do what its default and cancel buttons do.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <iostream>
#include <optional>

#include "app/MainWindow.h"
#include "support/FakePorts.h"
#include "ui/KeyboardNavigation.h"
#include "windows/AboutDialog.h"
#include "windows/AddConstantDialog.h"
#include "windows/ArchiveWindow.h"
#include "windows/ConstantSearchDialog.h"
#include "windows/EditDialog.h"
#include "windows/EngineeringWindow.h"
#include "windows/ErrorWindow.h"
#include "windows/FractionWindow.h"
#include "windows/NumberInWordsWindow.h"
#include "windows/SettingsDialog.h"
#include "windows/SheetWindow.h"
#include "windows/TextInputDialog.h"

namespace veltox {
namespace {

// The control a focus stop belongs to: a spin box or combo box for its field.
QWidget* ControlOf(QWidget* widget) {
  while (widget && widget->parentWidget() &&
         (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
          qobject_cast<QComboBox*>(widget->parentWidget())))
    widget = widget->parentWidget();
  return widget;
}

QString NameOf(const QWidget* widget) {
  if (!widget->objectName().isEmpty()) return widget->objectName();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (qobject_cast<const QTabBar*>(widget) && widget->parentWidget())
    return widget->parentWidget()->objectName() + QStringLiteral(".tabs");
  return QString::fromLatin1(widget->metaObject()->className());
}

bool IsReadOnly(const QWidget* widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->isReadOnly();
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) return memo->isReadOnly();
  return false;
}

// A control a user works with: a button, a field that takes typing, a list, a choice, the tabs.
bool IsInteractive(const QWidget* widget) {
  if (IsReadOnly(widget)) return false;
  for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up) ||
        qobject_cast<const QTabBar*>(up))
      return false;  // a part of a composite control
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
         qobject_cast<const QPlainTextEdit*>(widget) ||
         qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTabBar*>(widget);
}

// Of a group of choices the Tab key stops at the chosen one; the arrows move between them.
bool IsUnchosenItem(const QWidget* widget) {
  const auto* radio = qobject_cast<const QRadioButton*>(widget);
  if (!radio || radio->isChecked() || !radio->autoExclusive()) return false;
  for (const QRadioButton* other :
       radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (other != radio && other->isChecked() && other->isEnabled()) return true;
  return false;
}

// The controls Tab should reach in window as it is shown now.
QList<QWidget*> ExpectedStops(QWidget& window, const QStringList& mouseOnly) {
  QList<QWidget*> stops;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->window() != &window || !widget->isVisible() || !widget->isEnabled()) continue;
    if (!IsInteractive(widget) || IsUnchosenItem(widget)) continue;
    if (mouseOnly.contains(NameOf(widget))) continue;
    stops.append(widget);
  }
  return stops;
}

// Where the focus goes, Tab after Tab, from the first stop round to it again.
QList<QWidget*> TabCycle(QWidget& window, Qt::Key key = Qt::Key_Tab) {
  QList<QWidget*> cycle;
  QWidget* start = ControlOf(QApplication::focusWidget());
  if (!start || start->window() != &window) return cycle;
  cycle.append(start);
  for (int step = 0; step < 300; ++step) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QWidget* now = ControlOf(QApplication::focusWidget());
    if (!now || now == start) break;
    cycle.append(now);
  }
  return cycle;
}

QStringList Names(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* widget : widgets) names.append(NameOf(widget));
  return names;
}

// The nearest window part holding both, and the children of it that hold each.
bool ComesAfter(const QWidget* a, const QWidget* b) {
  QList<const QWidget*> upFromA;
  for (const QWidget* w = a; w; w = w->parentWidget()) upFromA.prepend(w);
  QList<const QWidget*> upFromB;
  for (const QWidget* w = b; w; w = w->parentWidget()) upFromB.prepend(w);
  qsizetype i = 0;
  while (i < upFromA.size() && i < upFromB.size() && upFromA[i] == upFromB[i]) ++i;
  if (i >= upFromA.size() || i >= upFromB.size()) return true;  // one holds the other
  const QRect first = upFromA[i]->geometry();
  const QRect second = upFromB[i]->geometry();
  // A lower row, or the same row further right.
  if (second.center().y() > first.bottom()) return true;
  return second.center().y() >= first.top() && second.x() > first.x();
}

struct WindowCase {
  const char* title;
  std::function<QWidget&()> window;
  // Left to the mouse, as the window was designed: keys with hot keys of their own, buttons
  // that do what a key of the window does.
  QStringList mouseOnly;
  // The first stops, in order, from the one that has the focus when the window opens.
  QStringList firstStops;
};

// Where Tab steps back against the order of places, going round once: only where it comes
// round from the last control to the first.
int StepsBack(const QList<QWidget*>& cycle) {
  int back = 0;
  for (qsizetype i = 0; i < cycle.size(); ++i)
    if (!ComesAfter(cycle[i], cycle[(i + 1) % cycle.size()])) ++back;
  return back;
}

QString Joined(const QList<QWidget*>& widgets) { return Names(widgets).join(QLatin1Char(' ')); }

class KeyboardNavigationTest : public ::testing::Test {
 protected:
  static void Show(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << NameOf(&window).toStdString();
  }

  // Tab round the shown window from the control that has the focus.
  static void ExpectTabRound(QWidget& window, const std::string& where,
                             const QStringList& mouseOnly, const QStringList& firstStops = {}) {
    const QList<QWidget*> cycle = TabCycle(window);
    std::cout << where << ": " << Joined(cycle).toStdString() << '\n';
    ASSERT_FALSE(cycle.isEmpty()) << where << ": nothing has the focus";
    for (QWidget* control : ExpectedStops(window, mouseOnly))
      EXPECT_TRUE(cycle.contains(control))
          << where << ": Tab never reaches " << NameOf(control).toStdString();
    if (cycle.size() > 1) {
      EXPECT_EQ(StepsBack(cycle), 1) << where << ", out of place: " << Joined(cycle).toStdString();
    }
    // Shift+Tab goes the same way back.
    QList<QWidget*> back = TabCycle(window, Qt::Key_Backtab);
    if (back.size() > 1) std::reverse(back.begin() + 1, back.end());
    EXPECT_EQ(Joined(back), Joined(cycle)) << where;
    if (!firstStops.isEmpty()) {
      EXPECT_EQ(Names(cycle).mid(0, firstStops.size()), firstStops) << where;
    }
  }

  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
};

TEST_F(KeyboardNavigationTest, TabGoesThroughEveryWindowInPlaceOrder) {
  EditDialog editor(calc);
  MainWindow main(calc);
  SheetWindow sheet(calc, editor);
  EngineeringWindow engineering(calc, editor);
  AddConstantDialog add(calc);
  ConstantSearchDialog find(calc, add);
  FractionWindow fractions(calc);
  NumberInWordsWindow words(calc);
  ErrorWindow error(calc);
  TextInputDialog input(calc);
  AboutDialog about(calc);
  ArchiveWindow archive(calc);
  const QStringList mainKeys = [&] {
    QStringList keys;
    for (const QPushButton* key : main.findChildren<QPushButton*>()) keys.append(key->objectName());
    return keys;
  }();
  const WindowCase cases[] = {
      // Every key has its hot key; Tab goes through the memory slots.
      {"main window", [&]() -> QWidget& { return main; }, mainKeys, {}},
      // Its buttons have the hot keys D and X, Delete and Esc; the list keeps the keys.
      {"sheet window",
       [&]() -> QWidget& { return sheet; },
       {"Return", "Ismenit", "Ydalit", "SpeedButton3"},
       {"List"}},
      {"engineering window",
       [&]() -> QWidget& { return engineering; },
       {},
       {"DecVid", "BinVid", "OctVid", "HexVid", "ConstList", "SpeedButton39", "Findconst",
        "SpeedButton14", "ConstDstv", "SpeedButton1", "SpeedButton34", "RG_zvs", "SpeedButton2"}},
      {"edit dialog",
       [&]() -> QWidget& {
         editor.Prepare(1);
         return editor;
       },
       {},
       {"Hislo2", "SpeedButton1", "SpeedButton2"}},
      {"add constant dialog", [&]() -> QWidget& { return add; }, {}, {}},
      {"constant search dialog", [&]() -> QWidget& { return find; }, {}, {}},
      // "Очистить всё" is the window's Delete key.
      {"fraction calculator", [&]() -> QWidget& { return fractions; }, {"clearall"}, {}},
      // The words are read, not worked with.
      {"number in words", [&]() -> QWidget& { return words; }, {"Prop"}, {}},
      {"error window", [&]() -> QWidget& { return error; }, {}, {}},
      {"text input dialog", [&]() -> QWidget& { return input; }, {}, {}},
      {"about window", [&]() -> QWidget& { return about; }, {}, {}},
      {"window of past sheets", [&]() -> QWidget& { return archive; }, {}, {}},
  };
  for (const WindowCase& c : cases) {
    QWidget& window = c.window();
    Show(window);
    ExpectTabRound(window, c.title, c.mouseOnly, c.firstStops);
    window.hide();
  }
}

// Each page of the settings dialog in front once: the tabs, the page's controls, the buttons.
TEST_F(KeyboardNavigationTest, TabGoesThroughEachPageOfTheSettingsDialog) {
  SettingsDialog form(calc);
  auto* tabs = form.findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  Show(form);
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    tabs->tabBar()->setFocus();
    ExpectTabRound(form, "settings dialog, tab " + std::to_string(i), {}, {"qt_tabwidget_tabbar"});
  }
}

// Enter in a field presses the dialog's default button, Esc its cancel button, which closes it.
TEST_F(KeyboardNavigationTest, EnterAndEscPressTheDefaultAndCancelButtons) {
  EditDialog editor(calc);
  AddConstantDialog add(calc);
  ConstantSearchDialog find(calc, add);
  SettingsDialog settings(calc);
  AboutDialog about(calc);
  ArchiveWindow archive(calc);
  struct Case {
    const char* title;
    QWidget& dialog;
    std::function<void()> open;
    const char* field;
    const char* defaultButton;
    const char* cancelButton;  // nullptr: Esc closes the dialog by itself
  };
  const Case cases[] = {
      {"edit dialog", editor,
       [&] {
         editor.Prepare(1);
         editor.ShowPrepared();
       },
       "Hislo2", "Button1", "Button2"},
      {"add constant dialog", add, [&] { add.OpenToAdd(); }, "NameConst", "SpeedButton2",
       "SpeedButton1"},
      {"constant search dialog", find, [&] { find.ShowSearch(); }, "FindEdit", "FindButton",
       "ExitButton"},
      {"settings dialog", settings, [&] { settings.Open(0); }, "Procent", "Bok", "Button2"},
      {"about window", about, [&] { about.show(); }, "bok", "bok", nullptr},
      // With no sheet to open its default button is off; ArchiveWindowTest opens one by Enter.
      {"window of past sheets", archive, [&] { archive.ShowArchive(); }, "ArchiveFilter", nullptr,
       nullptr},
  };
  for (const Case& c : cases) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      const bool enter = key == Qt::Key_Return;
      const std::string where = std::string(c.title) + (enter ? ", Enter" : ", Esc");
      c.open();
      auto* field = c.dialog.findChild<QWidget*>(QLatin1String(c.field));
      ASSERT_NE(field, nullptr) << where;
      const char* pressed = enter ? c.defaultButton : c.cancelButton;
      std::optional<QSignalSpy> clicks;
      if (pressed) {
        auto* button = c.dialog.findChild<QAbstractButton*>(QLatin1String(pressed));
        ASSERT_NE(button, nullptr) << where;
        clicks.emplace(button, &QAbstractButton::clicked);
      }
      field->setFocus();
      QTest::keyClick(field, key);
      if (clicks) {
        EXPECT_EQ(clicks->count(), 1) << where << ": " << pressed << " not pressed";
      }
      if (!enter) {
        EXPECT_FALSE(c.dialog.isVisible()) << where;
      }
      c.dialog.hide();
    }
  }
}

// A button Tab stops at shows that it has the focus, flat or not: the flat look of the
// engineering window's buttons drops the style's frame, which is drawn for it.
TEST_F(KeyboardNavigationTest, AFocusedButtonShowsItFlatOrNot) {
  EditDialog editor(calc);
  EngineeringWindow form(calc, editor);
  Show(form);
  auto* sine = form.findChild<QPushButton*>(QStringLiteral("RG_zvs"));
  auto* cosine = form.findChild<QPushButton*>(QStringLiteral("SpeedButton2"));
  ASSERT_TRUE(sine && cosine);
  for (const bool flat : {false, true}) {
    sine->setFlat(flat);
    // Tab onto the button, as the style shows only a focus the keyboard moved.
    while (QApplication::focusWidget() != sine)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const QImage focused = sine->grab().toImage();
    QTest::keyClick(sine, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cosine);
    EXPECT_NE(sine->grab().toImage(), focused) << (flat ? "flat" : "framed");
  }
}

}  // namespace
}  // namespace veltox
