// The error window: its controls, the modal report, and its buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/support/WindowFixture.h"
#include "windows/ErrorWindow.h"

namespace veltox {
namespace {

// Runs the real window against fake ports and drives it by clicking its buttons by object name.
// ShowError blocks until the window closes, so each test first hands WhileOpen the code to run
// while it is up, then calls ShowError, then checks what is left. That code has to end with a
// click that closes the window, or ShowError would not return.
class ErrorWindowTest : public test::WindowTest<ErrorWindow> {
 protected:
  // The help button's expected path, /opt/v/help/index.html, begins with this folder.
  ErrorWindowTest() { calc.programFolder = "/opt/v/"; }

  void Press(const char* name) { Get<QAbstractButton>(name)->click(); }
};

TEST_F(ErrorWindowTest, ControlsOfTheWindow) {
  struct Control {
    const char* name;
    const char* hint;
    int x, y, w, h;
  };
  const Control controls[] = {
      {"GLabel", "Код ошибки", 8, 8, 313, 16},
      {"Memo", "Описание ошибки", 0, 32, 329, 89},
      {"Button1", "Загрузить автосохранение (файл Autosave.cld)", 0, 128, 161, 25},
      {"Button2", "Открыть помощь к программе Вельтокс", 168, 128, 161, 25},
      {"Mail", "Отправить автору письмо с сообщением об ошибке", 0, 160, 89, 25},
      {"Restart", "Перезапустить Вельтокс", 96, 160, 137, 25},
      {"Propusk", "Пропустить ошибку", 240, 160, 89, 25},
  };
  EXPECT_EQ(form.objectName(), "ErrForm");
  EXPECT_EQ(form.windowTitle(), "Ошибка");
  EXPECT_EQ(form.size(), QSize(329, 185));
  EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
  // The rows fill the window exactly: Button2 ends at 168 + 161 = 329, the width, and the lowest
  // row at 160 + 25 = 185, the height.
  for (const Control& c : controls) {
    auto* w = Get<QWidget>(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), QRect(c.x, c.y, c.w, c.h)) << c.name;
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.hint)) << c.name;
  }
  // This is the caption before the first report; ShowError replaces the code at its end.
  EXPECT_EQ(Get<QLabel>("GLabel")->text(), "Произошла ошибка #000");
  EXPECT_EQ(Get<QLabel>("GLabel")->font().pixelSize(), 13);
  EXPECT_TRUE(Get<QPlainTextEdit>("Memo")->isReadOnly());
  EXPECT_TRUE(Get<QWidget>("Propusk")->font().bold());
}

TEST_F(ErrorWindowTest, ShowsTheReportModallyUntilSkipped) {
  // Set inside the callback and checked afterwards: if the callback did not run, its expectations
  // would be skipped without a failure.
  bool ran = false;
  WhileOpen([&] {
    ran = true;
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), Get<QWidget>("Propusk"));
    EXPECT_EQ(Get<QLabel>("GLabel")->text(), "Произошла ошибка #015");
    // The line break in the message has to start a new text block, so two lines give two blocks.
    EXPECT_EQ(Get<QPlainTextEdit>("Memo")->document()->blockCount(), 2);
    EXPECT_EQ(Get<QPlainTextEdit>("Memo")->toPlainText(), "first line\nsecond");
    Press("Propusk");
  });
  form.ShowError("#015", "first line\nsecond");
  EXPECT_TRUE(ran);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);

  // The codes without "#" are shown as given.
  WhileOpen([&] { Press("Propusk"); });
  form.ShowError("050", "x");
  EXPECT_EQ(Get<QLabel>("GLabel")->text(), "Произошла ошибка 050");
}

TEST_F(ErrorWindowTest, TitleBarAndEscapeDoNotClose) {
  WhileOpen([&] {
    // close() returns false when the window refuses the close event, which is what the title bar
    // would send.
    EXPECT_FALSE(form.close());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the form and handled before the call returns, so the next line already sees
    // the outcome. A plain QDialog would reject itself on Escape.
    QApplication::sendEvent(&form, &escape);
    EXPECT_TRUE(form.isVisible());
    Press("Propusk");
  });
  form.ShowError("#001", "m");
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ErrorWindowTest, HelpAndMailLeaveTheWindowOpen) {
  WhileOpen([&] {
    Press("Button2");
    Press("Mail");
    EXPECT_TRUE(form.isVisible());
    Press("Propusk");
  });
  form.ShowError("#001", "m");
  // The order matters as well: the help page comes first, then the letter, as the buttons were
  // pressed.
  EXPECT_EQ(fake.shell.opened,
            (std::vector<std::string>{"/opt/v/help/index.html",  // no help file there
                                      std::string("mailto:") + kDefaultSupportMail}));
}

TEST_F(ErrorWindowTest, AutosaveButtonRunsItsHookThenCloses) {
  // A failure of the loader while the window is open only replaces the texts.
  bool reportReturned = false;
  // The hook runs inside the button click, while the outer ShowError is still waiting. The inner
  // ShowError must return at once: a second modal wait would have nobody to press its button, and
  // reportReturned would stay false.
  form.LoadAutosaveRequested = [&] {
    form.ShowError("#041", "again");
    reportReturned = true;
  };
  WhileOpen([&] { Press("Button1"); });
  form.ShowError("#010", "m");
  EXPECT_TRUE(reportReturned);
  EXPECT_FALSE(form.isVisible());
  // The outer call set #010; the text of the inner report stays after closing.
  EXPECT_EQ(Get<QLabel>("GLabel")->text(), "Произошла ошибка #041");

  // Without a loader the button only closes.
  form.LoadAutosaveRequested = nullptr;
  WhileOpen([&] { Press("Button1"); });
  form.ShowError("#010", "m");
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ErrorWindowTest, FailedRestartIsReportedAndTheWindowStays) {
  fake.shell.restartSucceeds = false;
  WhileOpen([&] {
    Press("Restart");
    EXPECT_TRUE(form.isVisible());
    Press("Propusk");
  });
  form.ShowError("#001", "m");
  EXPECT_EQ(fake.shell.restarts, 1);
  // Stops the test before errors[0] is read from an empty list.
  ASSERT_EQ(fake.dialogs.errors.size(), 1u);
  EXPECT_EQ(fake.dialogs.errors[0].code, "#005");
  // rfind with start position 0 can match only at the beginning, so 0 means the message starts
  // with the table's text. The size check below then demands some detail after it.
  EXPECT_EQ(fake.dialogs.errors[0].message.rfind(messages[Msg::CannotRestart], 0), 0u);
  EXPECT_GT(fake.dialogs.errors[0].message.size(), messages[Msg::CannotRestart].size());
}

}  // namespace
}  // namespace veltox
