#pragma once
// What the tests of one window share: a control found by its object name, what a control shows
// as its caption and hint, and a fixture that makes the window on a calculator with fake ports.

#include <gtest/gtest.h>

#include <QLatin1String>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/Calculator.h"
#include "core/MessageTable.h"
#include "support/FakePorts.h"

namespace veltox::test {

// The child of window named name, as a T; a miss fails the test that asked for it.
template <typename T = QWidget>
T* Get(const QObject& window, const char* name) {
  T* found = window.findChild<T*>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// A button's, label's or field's text, an action's text, a menu's or group's title.
QString CaptionOf(const QObject* control);
// A widget's or an action's tool tip.
QString HintOf(const QObject* control);
// A control by its object name, with the hint it carries ("" for none).
struct ControlHint {
  const char* name;
  const char* hint;
};
// Every control of the table is in window and carries exactly its hint.
void ExpectHints(const QObject& window, std::span<const ControlHint> controls);
// The lines of a list, top to bottom.
std::vector<std::string> LinesOf(const QListWidget& list);
// 2 + 3 = 5, 5 * 2 = 10, 10 - 1 = 9, as the keypad leaves them.
void MakeThreeRecords(Calculator& calc);

// The window made as the program makes it, on a calculator whose ports are fakes; hidden
// again after each test.
template <typename Window>
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : calc(fake.ports(), messages), form(calc) {}
  ~WindowTest() override { form.hide(); }

  template <typename T = QWidget>
  T* Get(const char* name) {
    return test::Get<T>(form, name);
  }
  // Runs inside the modal loop the window opens next.
  void WhileOpen(std::function<void()> step) { QTimer::singleShot(0, &form, std::move(step)); }

  FakePorts fake;
  MessageTable messages;
  Calculator calc;
  Window form;
};

}  // namespace veltox::test
