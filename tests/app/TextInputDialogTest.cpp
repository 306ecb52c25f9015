// The yes/no input dialog: its controls and the answers of Run.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/support/WindowFixture.h"
#include "windows/TextInputDialog.h"

namespace veltox {
namespace {

using TextInputDialogTest = test::WindowTest<TextInputDialog>;

TEST_F(TextInputDialogTest, ControlsOfTheDialog) {
  EXPECT_EQ(form.objectName(), "ZplForm");
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  // Equal minimum and maximum sizes are how Qt pins a window, so the user cannot resize it.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  auto* yes = Get<QPushButton>("Button2");
  auto* no = Get<QPushButton>("Button1");
  ASSERT_NE(yes, nullptr);
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(yes->text(), "Да");
  EXPECT_EQ(no->text(), "нет");
  EXPECT_TRUE(yes->font().bold());
  EXPECT_FALSE(no->font().bold());
  EXPECT_TRUE(yes->isDefault());
  EXPECT_NE(Get<QLabel>("Label1"), nullptr);
  EXPECT_NE(Get<QLineEdit>("Edit1"), nullptr);
}

// Run returns only once the dialog has closed, so the checks and the user's act are handed to
// WhileOpen before Run is called. One form serves all five cases, so each round also shows that
// Run puts "g" back over the text typed in the round before.
TEST_F(TextInputDialogTest, RunAnswersWhatTheUserDid) {
  struct Case {
    const char* what;
    std::function<void(TextInputDialog&)> act;
    std::optional<std::string> expected;
  };
  const auto press = [](const char* name) {
    return
        [name](TextInputDialog& f) { f.findChild<QAbstractButton*>(QLatin1String(name))->click(); };
  };
  const Case cases[] = {
      {"Да", press("Button2"), "Новая схема"},
      {"нет", press("Button1"), std::nullopt},
      {"close box", [](TextInputDialog& f) { f.close(); }, std::nullopt},
      {"Enter",
       [](TextInputDialog& f) {
         // The key goes to the edit, which holds the focus while the dialog is open, so this case
         // covers the way from the field to the answer.
         QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QApplication::sendEvent(f.findChild<QLineEdit*>(QStringLiteral("Edit1")), &enter);
       },
       "Новая схема"},
      {"Escape",
       [](TextInputDialog& f) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(f.findChild<QLineEdit*>(QStringLiteral("Edit1")), &escape);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this flag a Run that never showed the dialog would skip every expectation in the
    // lambda, and the cases that expect nullopt would still pass.
    bool ran = false;
    WhileOpen([&] {
      ran = true;
      EXPECT_TRUE(form.isVisible());
      EXPECT_TRUE(form.isModal());
      EXPECT_EQ(form.windowTitle(), "Переименование g=9,8 // new");
      EXPECT_EQ(Get<QLabel>("Label1")->text(), "Введите новое имя");
      auto* edit = Get<QLineEdit>("Edit1");
      EXPECT_EQ(edit->text(), "g");
      EXPECT_EQ(form.focusWidget(), edit);
      // The text differs from the initial "g", so an accepted answer has to be the edited text and
      // a refusal has to drop it.
      edit->setText(QStringLiteral("Новая схема"));
      c.act(form);
    });
    EXPECT_EQ(form.Run("Переименование g=9,8 // new", "Введите новое имя", "g"), c.expected);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(form.isVisible());
  }
}

}  // namespace
}  // namespace veltox
