#pragma once
// Keys and menus as the window system delivers them: a key goes to whatever holds the focus in
// the window, a menu is opened with the mouse and left with Esc.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QtTest/QTest>
#include <initializer_list>
#include <utility>

namespace veltox::test {

constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

inline void Type(QWidget& window,
                 std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
  for (const auto& [key, modifiers] : keys) QTest::keyClick(window.windowHandle(), key, modifiers);
}

// Drops the menu down with a click on its title and closes it with Esc.
inline void OpenAndCloseMenu(QMenuBar& bar, QMenu& menu) {
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(menu.menuAction()).center());
  ASSERT_EQ(QApplication::activePopupWidget(), &menu);
  QTest::keyClick(&menu, Qt::Key_Escape);
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Shows the window and makes it the active one, as a click on it does.
inline void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace veltox::test
