// Texts from files and the clipboard (constant names, paths, pasted texts, sheet records, the
// support address of the settings) reach the windows as they are: a text that looks like
// markup shows its own letters in every box, label, list, window title, caption and tool tip.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>
#include <vector>

#include "app/HiddenWindows.h"
#include "app/support/WindowFixture.h"
#include "engineering/ConstantFiles.h"
#include "sheet/SheetFormat.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::Get;

// Markup with a picture and a link to local files, a mnemonic mark and the title placeholder.
const QString kHostile =
    QStringLiteral("<img src=\"/etc/hosts\"><a href=\"file:///etc/\">открыть</a> a&b [*]");

// What a text shows in a format: markup rendered, plain text as it is.
QString Rendered(const QString& text, Qt::TextFormat format) {
  // Only AutoText is guessed by content; PlainText returns unchanged here, so a label passes when
  // its format is plain or its markup is escaped. An unescaped AutoText label holding kHostile
  // would come back without its tags and fail the comparison.
  const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  if (!rich) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

// A missing label yields a marker text instead of a null dereference, so the case fails with a
// readable mismatch.
QString ShownLabel(const QLabel* label) {
  return label ? Rendered(label->text(), label->textFormat()) : QStringLiteral("<no label>");
}

// A tool tip is rich text whenever it looks like markup.
QString ShownToolTip(const QString& tip) { return Rendered(tip, Qt::AutoText); }

// A button's or menu item's caption as shown: "&&" is "&", a single "&" marks the next letter.
QString ShownCaption(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // Skipping the mark and then copying whatever follows handles both forms in one step: "a&b"
    // gives "ab", while "a&&b" gives "a&b". A lone "&" at the very end has no next character and
    // is kept.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// The title as the window system gets it, placeholder handled.
QString ShownTitle(const QWidget* window) {
  // windowTitle() would return the "[*]" still unprocessed, so the title is taken from the native
  // window. That handle exists only once the window has been created, hence the marker for null.
  return window->windowHandle() ? window->windowHandle()->title() : QStringLiteral("<no window>");
}

// Used both for what was seen and for what a case expects. Where a window has several text parts,
// text holds them joined by a newline.
struct Modal {
  QString title;
  QString text;
};

template <typename T>
T* Child(QWidget* window, const char* name) {
  // Null when no child has both this type and this name. ShownLabel accepts that, but the direct
  // calls on the result need the child to exist.
  return window->findChild<T*>(QLatin1String(name));
}

// What the modal window shows; then it is closed as "Нет", "пропустить" or a cancel would.
Modal TakeModal(QWidget* window) {
  // Runs from a timer inside the window's own modal loop, so each branch must read the texts first
  // and then dismiss the window; otherwise the action that opened it would never return.
  Modal shown{ShownTitle(window), {}};
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    shown.text = Rendered(box->text(), box->textFormat());
    // Boxes that ask a question are answered "No"; a plain message has no such button, so its
    // first one is pressed.
    QAbstractButton* no = box->button(QMessageBox::No);
    (no ? no : box->buttons().front())->click();
  } else if (auto* input = qobject_cast<QInputDialog*>(window)) {
    // The prompt is taken to be the first label found in the dialog. Rejecting it is what makes
    // InputText return nullopt in the start-up case.
    shown.text = ShownLabel(input->findChild<QLabel*>());
    input->reject();
  } else if (window->objectName() == QLatin1String("ErrForm")) {
    shown.text = ShownLabel(Child<QLabel>(window, "GLabel")) + QLatin1Char('\n') +
                 Child<QPlainTextEdit>(window, "Memo")->toPlainText();
    Child<QAbstractButton>(window, "Propusk")->click();
  } else if (window->objectName() == QLatin1String("ZplForm")) {
    shown.text = ShownLabel(Child<QLabel>(window, "Label1"));
    Child<QAbstractButton>(window, "Button1")->click();
  } else {
    // The object name goes into the text so that the failed comparison tells which window
    // appeared, and closing it keeps the test from hanging.
    shown.text = QStringLiteral("<unknown window ") + window->objectName() + QLatin1Char('>');
    window->close();
  }
  return shown;
}

// Every modal window the action opens, in order.
std::vector<Modal> ModalsOf(const std::function<void()>& action) {
  std::vector<Modal> seen;
  QTimer watch;
  // A zero interval fires on each pass of the event loop, including the nested loop a modal window
  // runs while action() is blocked.
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // Ticks with no modal window open do nothing. When one window leads to another, a later tick
    // picks up the second, which gives the order in the result.
    if (QWidget* window = QApplication::activeModalWidget()) seen.push_back(TakeModal(window));
  });
  // Must start before the action, which does not return until its modal windows are closed.
  watch.start();
  action();
  watch.stop();
  return seen;
}

// Joins the real windows and Qt dialogs to one Calculator, with the other ports faked. Members are
// built in declaration order and destroyed in reverse, and later ones take earlier ones as
// arguments, so the order matters.
class PlainTextTest : public ::testing::Test {
 protected:
  PlainTextTest() {
    calc.dataFolder = folder.Slash();
    WireWindows(calc, mainWindow, windows, qtDialogs);
    qtDialogs.SetMainWindow(&mainWindow);
  }
  ~PlainTextTest() override {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  }
  void Click(const char* name) { Get<QAbstractButton>(mainWindow, name)->click(); }
  void AddHostileConstant(const char* value = "5") {
    // Putting at Count() appends. Name and comment are both the hostile text, so one constant
    // tests both columns of a list line.
    calc.constants.PutAt(calc.constants.Count(), kHostile.toStdString(), value,
                         kHostile.toStdString());
  }
  // The constant's name pasted and used as number #1: «name + 1 = 6».
  void RecordWithTheName() {
    // The constant has to exist before its name is used: its default value 5 makes the sum 5 + 1 =
    // 6, while the record is expected to show the name and not the 5.
    AddHostileConstant();
    fake.clipboard.text = kHostile.toStdString();
    Get<QAction>(mainWindow, "paste1")->trigger();
    Click("sbplus");
    Click("b1");
    Click("sbravn");
  }
  QLabel* StatusOf(QWidget& window) { return Get<QStatusBar>(window, "SB")->findChild<QLabel*>(); }

  test::TempFolder folder;
  test::FakePorts fake;
  MessageTable messages;
  QtDialogs qtDialogs;
  // The dialogs port is the Qt one, so messages open real windows for ModalsOf to read. The
  // clipboard is the fake, which tests fill directly.
  Calculator calc{Ports{qtDialogs, fake.settings, fake.clipboard, fake.clock, fake.shell},
                  messages};
  MainWindow mainWindow{calc};
  HiddenWindows windows{calc};
};

TEST_F(PlainTextTest, BoxesAndDialogsShowTheirTextsAsTheyAre) {
  const QString caption = mainWindow.windowTitle();
  // Only the name matters: the message shows this path and the test creates no such file.
  const QString path = QString::fromStdString(folder.Slash()) + kHostile + QStringLiteral(".vxcl");
  const std::string code = "#0" + kHostile.toStdString();
  QtDialogs bare;  // before the error window and the program's own input dialog exist
  struct Case {
    const char* place;
    std::function<void()> action;
    // In order of appearance. These are built with the table, before any action runs.
    std::vector<Modal> expected;
  };
  const Case cases[] = {
      {"the delete question",
       [&] {
         AddHostileConstant();
         // The list takes its rows from the constants on repaint, so row 0 can be selected only
         // after this.
         windows.engineeringWindow().Repaint();
         Get<QListWidget>(windows.engineeringWindow(), "ConstList")->setCurrentRow(0);
         Get<QAction>(windows.engineeringWindow(), "delconst")->trigger();
       },
       {{caption, QString::fromStdString(messages[Msg::ConstDeleteOne]) + kHostile + " ?"}}},
      {"the collision question, then the rename dialog",
       [&] {
         // Same name, different values: the question lists "=1" and "=2". Answering "No" is
         // followed by the rename dialog for the "=2" constant, and cancelling that ends the
         // action after two windows.
         AddHostileConstant("1");
         AddHostileConstant("2");
         ResolveNameCollisions(calc.constants, calc.dialogs, messages);
       },
       {{QString::fromStdString(messages[Msg::CollisionTitle]),
         QString::fromStdString(messages[Msg::CollisionStart]) + kHostile + "=1 и " + kHostile +
             "=2" + QString::fromStdString(messages[Msg::CollisionEnd])},
        {QString::fromStdString(messages[Msg::RenameTitle]) + kHostile + "=2 // " + kHostile,
         QString::fromStdString(messages[Msg::RenamePrompt])}}},
      {"a message naming a file",
       [&] { qtDialogs.ShowMessage(path.toStdString()); },
       {{caption, path}}},
      {"the error window",
       [&] { qtDialogs.ShowError(code, kHostile.toStdString()); },
       {{"Ошибка", "Произошла ошибка " + QString::fromStdString(code) + "\n" + kHostile}}},
      {"the error box at start-up",
       [&] { bare.ShowError(code, kHostile.toStdString()); },
       {{QCoreApplication::applicationName(), QString::fromStdString(code) + "\n" + kHostile}}},
      {"the input dialog at start-up",
       [&] {
         // Title and prompt are both hostile; the initial text "x" is not compared.
         EXPECT_EQ(bare.InputText(kHostile.toStdString(), kHostile.toStdString(), "x"),
                   std::nullopt);
       },
       {{kHostile, kHostile}}},
  };
  for (const Case& c : cases) {
    // Leftover constants would shift row 0 and add names to the collision case.
    calc.constants.Clear();
    const std::vector<Modal> seen = ModalsOf(c.action);
    // Fatal on purpose, because the loop below indexes expected by the position in seen.
    ASSERT_EQ(seen.size(), c.expected.size()) << c.place;
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].title.toStdString(), c.expected[i].title.toStdString()) << c.place;
      EXPECT_EQ(seen[i].text.toStdString(), c.expected[i].text.toStdString()) << c.place;
    }
  }
}

TEST_F(PlainTextTest, WindowsShowTheirTextsAsTheyAre) {
  test::FakePorts aboutPorts;
  const MessageTable aboutMessages(kHostile.toStdString());
  Calculator aboutCalc(aboutPorts.ports(), aboutMessages);
  AboutDialog about(aboutCalc);
  const QString recent = QString::fromStdString(folder.Slash()) + kHostile + QStringLiteral(".cld");

  // Each shows the text as the user sees it, with the text it should be.
  struct Case {
    const char* place;
    // Returns the shown text first and the expected one second. It is run later by the loop, after
    // the constants are cleared, so each case adds those it needs.
    std::function<std::pair<QString, QString>()> shown;
  };
  const Case cases[] = {
      {"the input field",
       [&] {
         // No constant is defined here, so the field must show the pasted text itself.
         fake.clipboard.text = kHostile.toStdString();
         Get<QAction>(mainWindow, "paste1")->trigger();
         return std::pair(ShownLabel(Get<QLabel>(mainWindow, "Calc")), kHostile);
       }},
      {"the expression line",
       [&] {
         AddHostileConstant();
         fake.clipboard.text = kHostile.toStdString();
         Get<QAction>(mainWindow, "paste1")->trigger();
         // The operator moves the pasted operand into the expression line, which then ends in "
         // +".
         Click("sbplus");
         return std::pair(ShownLabel(Get<QLabel>(mainWindow, "Tec")), kHostile + " +");
       }},
      {"the input field's tool tip",
       [&] {
         calc.entry.inputHint = kHostile.toStdString();
         // The hint is set directly in the calculator's state, and the label gets it only on
         // repaint.
         mainWindow.Repaint();
         return std::pair(ShownToolTip(Get<QLabel>(mainWindow, "Calc")->toolTip()), kHostile);
       }},
      {"a memory slot",
       [&] {
         calc.memory.texts[0] = kHostile.toStdString();
         mainWindow.Repaint();
         return std::pair(ShownCaption(Get<QRadioButton>(mainWindow, "s1")->text()), kHostile);
       }},
      {"a recent file",
       [&] {
         calc.recentFiles[0] = recent.toStdString();
         mainWindow.Repaint();
         return std::pair(ShownCaption(Get<QAction>(mainWindow, "bs0")->text()), recent);
       }},
      {"the sheet list",
       [&] {
         RecordWithTheName();
         const QListWidget* list = Get<QListWidget>(windows.sheetWindow(), "List");
         // item(0) is null in an empty list, so an empty text is returned and the comparison fails
         // instead of crashing.
         if (!list->count()) return std::pair(QString(), kHostile + " + 1 = 6");
         // Item text is drawn plainly, but a tool tip with the same text would be rendered as
         // markup, so none may be set.
         EXPECT_FALSE(list->item(0)->data(Qt::ToolTipRole).isValid());
         return std::pair(list->item(0)->text(), kHostile + " + 1 = 6");
       }},
      {"the edit dialog",
       [&] {
         RecordWithTheName();
         windows.editDialog().Prepare(1);
         windows.editDialog().ShowPrepared();
         return std::pair(Get<QLineEdit>(windows.editDialog(), "Hislo1")->text(), kHostile);
       }},
      {"the engineering window's constant list",
       [&] {
         AddHostileConstant();
         windows.engineeringWindow().Repaint();
         const QListWidget* list = Get<QListWidget>(windows.engineeringWindow(), "ConstList");
         return std::pair(list->count() ? list->item(0)->text() : QString(),
                          kHostile + " = 5   // " + kHostile);
       }},
      {"the engineering window's status line",
       [&] {
         calc.views.statusLine = kHostile.toStdString();
         windows.engineeringWindow().Repaint();
         return std::pair(ShownLabel(StatusOf(windows.engineeringWindow())), kHostile);
       }},
      {"the search dialog's list",
       [&] {
         AddHostileConstant();
         Get<QLineEdit>(windows.searchDialog(), "FindEdit")->setText(kHostile);
         Get<QAbstractButton>(windows.searchDialog(), "FindButton")->click();
         const QListWidget* found = Get<QListWidget>(windows.searchDialog(), "ConstList");
         return std::pair(found->count() ? found->item(0)->text() : QString(),
                          kHostile + " = 5   // " + kHostile);
       }},
      {"the search dialog's status line",
       [&] {
         calc.search.status = kHostile.toStdString();
         windows.searchDialog().Repaint();
         return std::pair(ShownLabel(StatusOf(windows.searchDialog())), kHostile);
       }},
      {"the constant dialog",
       [&] {
         AddHostileConstant();
         // Index 0 is the constant just added, since the loop cleared the rest.
         windows.addConstantDialog().OpenToEdit(0);
         // Name and comment are joined with "|" so that one comparison covers both boxes.
         return std::pair(
             Get<QLineEdit>(windows.addConstantDialog(), "NameConst")->text() + "|" +
                 Get<QPlainTextEdit>(windows.addConstantDialog(), "Coment")->toPlainText(),
             kHostile + "|" + kHostile);
       }},
      {"the settings dialog's scheme file",
       [&] {
         calc.settings.schemeFile = recent.toStdString();
         windows.settingsDialog().LoadControls();
         return std::pair(ShownLabel(Get<QLabel>(windows.settingsDialog(), "LCFile")), recent);
       }},
      {"the about window's address",
       [&] {
         return std::pair(ShownCaption(Get<QAbstractButton>(about, "MailLabel")->text()), kHostile);
       }},
  };
  for (const Case& c : cases) {
    calc.constants.Clear();
    const auto [shown, expected] = c.shown();
    EXPECT_EQ(shown.toStdString(), expected.toStdString()) << c.place;
    // Hides whatever the case opened, so the next one starts with no window showing.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  }
  // The address opened is the setting's own.
  Get<QAbstractButton>(about, "MailLabel")->click();
  // The link must use the raw address: a caption escaped for display holds "a&&b", while the
  // address itself has "a&b".
  EXPECT_EQ(aboutPorts.shell.opened, std::vector<std::string>{"mailto:" + kHostile.toStdString()});
}

}  // namespace
}  // namespace veltox
