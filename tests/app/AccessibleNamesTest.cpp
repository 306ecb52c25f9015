// What a screen reader hears of every window: each control a user can reach has a Russian
// name that says what it does, no two controls of a window share one, and no key is read by
// a caption that is only a sign or an abbreviation ("sqr", "1/x", "m+").

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QWidget>
#include <iostream>
#include <tuple>

#include "app/MainWindow.h"
#include "app/WindowShell.h"
#include "support/FakePorts.h"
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

// One control as a screen reader meets it: its name, and the caption it shows (a field's:
// the label it is the buddy of).
struct Spoken {
  QString what;  // object name, or the action's or tab's caption where it has none
  QString name;
  QString caption;
};

QString NameOf(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  return face ? face->text(QAccessible::Name) : QString();
}

bool InsideOf(const QWidget* widget, const QWidget* window) {
  for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
    if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
        qobject_cast<const QTabBar*>(up))
      return true;  // a part of a composite control, which speaks for it
  return false;
}

bool IsInteractive(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
         qobject_cast<const QPlainTextEdit*>(widget) ||
         qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QComboBox*>(widget);
}

QString BuddyCaption(const QWidget& window, const QWidget* field) {
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (label->buddy() == field) return label->text();
  return {};
}

// Every control of window and of its menus, but for the menus in skip (shown elsewhere).
QList<Spoken> ControlsOf(QWidget& window, const QList<QMenu*>& skip = {}) {
  QList<Spoken> controls;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!IsInteractive(widget) || InsideOf(widget, &window)) continue;
    // Qt's own parts while they are hidden (the menu bar's overflow button).
    if (widget->objectName().startsWith(QLatin1String("qt_")) && widget->isHidden()) continue;
    const auto* button = qobject_cast<QAbstractButton*>(widget);
    // On Linux Qt reads a combo box by its current entry and its label by relation; elsewhere
    // by its accessible name, which is the one it has to have.
    const QString name =
        qobject_cast<QComboBox*>(widget) ? widget->accessibleName() : NameOf(widget);
    // A group's items have no object name; they are told by their caption.
    const QString what =
        widget->objectName().isEmpty() && button ? button->text() : widget->objectName();
    controls.append({what, name, button ? button->text() : BuddyCaption(window, widget)});
  }
  for (QTabBar* bar : window.findChildren<QTabBar*>()) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
    for (int i = 0; i < bar->count(); ++i)
      controls.append({bar->tabText(i), face->child(i)->text(QAccessible::Name), bar->tabText(i)});
  }
  QList<QWidget*> menus;
  for (QMenuBar* bar : window.findChildren<QMenuBar*>()) menus.append(bar);
  for (QMenu* menu : window.findChildren<QMenu*>())
    if (!skip.contains(menu)) menus.append(menu);
  if (auto* menu = qobject_cast<QMenu*>(&window)) menus.append(menu);
  QSet<QAction*> seen;
  for (QWidget* menu : menus) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; i < face->childCount(); ++i) {
      QAccessibleInterface* item = face->child(i);
      auto* action = qobject_cast<QAction*>(item->object());
      // A hidden item (the recent files before there are any) is not read out.
      if (!action || action->isSeparator() || !action->isVisible() || seen.contains(action))
        continue;
      seen.insert(action);
      const QString what = action->objectName().isEmpty() ? action->text() : action->objectName();
      controls.append({what, item->text(QAccessible::Name), action->text()});
    }
  }
  return controls;
}

bool HasCyrillic(const QString& text) {
  for (const QChar c : text)
    if (c.script() == QChar::Script_Cyrillic) return true;
  return false;
}

bool IsDigit(const QString& text) { return text.size() == 1 && text.front().isDigit(); }

struct Faults {
  int controls = 0;
  QStringList unnamed, duplicates, caption;
};

Faults FaultsOf(const QList<Spoken>& controls) {
  Faults faults;
  faults.controls = static_cast<int>(controls.size());
  QMap<QString, QStringList> byName;
  for (const Spoken& control : controls) {
    const QString name = control.name.trimmed();
    if (name.isEmpty()) {
      faults.unnamed.append(control.what);
      continue;
    }
    byName[name].append(control.what);
    QString caption = control.caption;
    caption.remove(QLatin1Char('&'));
    if (name == caption.trimmed() && !HasCyrillic(caption) && !IsDigit(caption))
      faults.caption.append(control.what + QStringLiteral(" \"") + name + QLatin1Char('"'));
  }
  for (auto it = byName.cbegin(); it != byName.cend(); ++it)
    if (it.value().size() > 1)
      faults.duplicates.append(it.key() + QStringLiteral(": ") + it.value().join(QLatin1Char(' ')));
  return faults;
}

// Checks the window and prints its count for the log.
void ExpectWellNamed(const char* title, const QList<Spoken>& controls) {
  const Faults faults = FaultsOf(controls);
  std::cout << title << ": " << faults.controls << " controls, " << faults.unnamed.size()
            << " unnamed, " << faults.duplicates.size() << " duplicates\n";
  EXPECT_GT(faults.controls, 0) << title;
  EXPECT_TRUE(faults.unnamed.isEmpty())
      << title << " unnamed: " << faults.unnamed.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(faults.duplicates.isEmpty())
      << title << " shared names: " << faults.duplicates.join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(faults.caption.isEmpty())
      << title << " read by a sign: " << faults.caption.join(QLatin1Char(' ')).toStdString();
}

class AccessibleNamesTest : public ::testing::Test {
 protected:
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
};

// The checks themselves, on a window that breaks each rule once.
TEST_F(AccessibleNamesTest, FindsEachFault) {
  QWidget window;
  auto* sqr = new QPushButton(QStringLiteral("sqr"), &window);  // read by its caption
  sqr->setObjectName(QStringLiteral("sqr"));
  auto* seven = new QPushButton(QStringLiteral("7"), &window);  // a digit may be its own name
  seven->setObjectName(QStringLiteral("seven"));
  auto* field = new QLineEdit(&window);  // nothing to read
  field->setObjectName(QStringLiteral("field"));
  for (const char* object : {"close1", "close2"}) {
    auto* close = new QPushButton(QStringLiteral("Закрыть"), &window);
    close->setObjectName(QLatin1String(object));
  }
  const Faults faults = FaultsOf(ControlsOf(window));
  EXPECT_EQ(faults.controls, 5);
  EXPECT_EQ(faults.unnamed, QStringList{QStringLiteral("field")});
  EXPECT_EQ(faults.duplicates, QStringList{QStringLiteral("Закрыть: close1 close2")});
  EXPECT_EQ(faults.caption, QStringList{QStringLiteral("sqr \"sqr\"")});

  sqr->setAccessibleName(QStringLiteral("Квадратный корень"));
  field->setAccessibleName(QStringLiteral("Поле ввода"));
  const Faults named = FaultsOf(ControlsOf(window));
  EXPECT_TRUE(named.unnamed.isEmpty());
  EXPECT_TRUE(named.caption.isEmpty());
}

// The keys, the menus (the "?" menu read by what it holds), the input field and the expression
// line; the notification area's menu on its own.
TEST_F(AccessibleNamesTest, MainWindow) {
  MainWindow form(calc);
  WindowShell shell(calc, form);
  shell.DeferredStartup();  // makes the notification area's menu
  auto* trayMenu = form.findChild<QMenu*>(QStringLiteral("PM1"));
  ASSERT_NE(trayMenu, nullptr);
  ExpectWellNamed("main window", ControlsOf(form, {trayMenu}));
  ExpectWellNamed("notification area menu", ControlsOf(*trayMenu));

  for (const auto& [object, name] :
       {std::pair{"Calc", "Поле ввода"}, {"Tec", "Строка выражения"}}) {
    auto* label = form.findChild<QLabel*>(QLatin1String(object));
    ASSERT_NE(label, nullptr) << object;
    EXPECT_EQ(NameOf(label), QString::fromUtf8(name)) << object;
  }
  // Qt reads a menu item by its text; this one by the name its row gives.
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form.menuBar());
  QStringList titles;
  for (int i = 0; i < bar->childCount(); ++i) titles.append(bar->child(i)->text(QAccessible::Name));
  EXPECT_EQ(titles.join(QLatin1Char(' ')), QStringLiteral("Файл Правка Вид Настройка Справка"));
  auto* sqr = form.findChild<QPushButton*>(QStringLiteral("sbsqr"));
  ASSERT_NE(sqr, nullptr);
  EXPECT_EQ(NameOf(sqr), QStringLiteral("Квадратный корень"));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(sqr);
  EXPECT_EQ(face->text(QAccessible::Description), sqr->toolTip());  // the hint describes it
}

TEST_F(AccessibleNamesTest, EngineeringWindow) {
  EditDialog editor(calc);
  EngineeringWindow form(calc, editor);
  ExpectWellNamed("engineering window", ControlsOf(form));
}

TEST_F(AccessibleNamesTest, SheetAndEditDialog) {
  EditDialog editor(calc);
  SheetWindow sheet(calc, editor);
  ExpectWellNamed("sheet window", ControlsOf(sheet));
  ExpectWellNamed("edit dialog", ControlsOf(editor));
}

TEST_F(AccessibleNamesTest, SettingsDialog) {
  SettingsDialog form(calc);
  ExpectWellNamed("settings dialog", ControlsOf(form));
  // A colour box is read by its caption too, through the label it is the buddy of.
  for (const auto& [object, caption, name] :
       {std::tuple{"CB1", "Цвет шрифта кнопок ввода:", "Цвет шрифта кнопок ввода"},
        {"CB2", "Цвет шрифта кнопок основных действий:", "Цвет шрифта кнопок основных действий"},
        {"CB3", "Цвет шрифта кнопок вторичных действий:", "Цвет шрифта кнопок вторичных действий"},
        {"CBMW", "Цвет главного окна:", "Цвет главного окна"}}) {
    auto* box = form.findChild<QComboBox*>(QLatin1String(object));
    ASSERT_NE(box, nullptr) << object;
    EXPECT_EQ(BuddyCaption(form, box), QString::fromUtf8(caption)) << object;
    EXPECT_EQ(box->accessibleName(), QString::fromUtf8(name)) << object;
    QStringList labelledBy;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    for (const auto& [other, relation] : face->relations(QAccessible::Label))
      labelledBy.append(other->text(QAccessible::Name));
    EXPECT_EQ(labelledBy, QStringList{QString::fromUtf8(caption)}) << object;
  }
}

TEST_F(AccessibleNamesTest, ConstantDialogs) {
  AddConstantDialog add(calc);
  ExpectWellNamed("add constant dialog", ControlsOf(add));
  ConstantSearchDialog find(calc, add);
  ExpectWellNamed("constant search dialog", ControlsOf(find));
  // A choice read alone says what it chooses, not only the word beside its group's title.
  for (const auto& [group, names] :
       {std::pair{"RG1", QStringList{"Искать по имени", "Искать по значению"}},
        {"RG2", QStringList{"Совпадение с полем целиком", "Совпадение с частью поля"}}}) {
    auto* box = find.findChild<QWidget*>(QLatin1String(group));
    ASSERT_NE(box, nullptr) << group;
    QStringList spoken;
    for (QRadioButton* item : box->findChildren<QRadioButton*>()) spoken.append(NameOf(item));
    EXPECT_EQ(spoken, names) << group;
  }
}

TEST_F(AccessibleNamesTest, SmallWindows) {
  FractionWindow fraction(calc);
  ExpectWellNamed("fraction calculator", ControlsOf(fraction));
  NumberInWordsWindow words(calc);
  ExpectWellNamed("number in words", ControlsOf(words));
  ErrorWindow error(calc);
  ExpectWellNamed("error window", ControlsOf(error));
  TextInputDialog input(calc);
  ExpectWellNamed("text input dialog", ControlsOf(input));
  AboutDialog about(calc);
  ExpectWellNamed("about window", ControlsOf(about));
  ArchiveWindow archive(calc);
  ExpectWellNamed("archive window", ControlsOf(archive));
}

}  // namespace
}  // namespace veltox
