// The script runner against a small fixture of windows: print formats, name lookup, the
// commands that drive controls, and the ports that answer dialogs from the queue.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <map>
#include <memory>

#include "app/ScriptMode.h"
#include "support/FakePorts.h"

namespace veltox {
namespace {}  // namespace

// The main window of the fixture: it records what its handlers were given.
class FixForm : public QWidget {
  Q_OBJECT
 public:
  // Builds one control for each state the runner prints: enabled, disabled, checked, hidden, and
  // hidden through a parent. The tests compare the printed texts letter by letter, so changing a
  // caption, a name or the order of the list rows here changes the strings they expect.
  explicit FixForm(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName("FixForm");
    setWindowTitle("Окно");
    auto* layout = new QVBoxLayout(this);
    // The object name is what a script command looks up, so each control gets one here. Adding the
    // widget to the layout makes the form its parent, which then deletes it. The result is a plain
    // QWidget*, hence the casts back at the calls.
    auto add = [&](QWidget* w, const char* name) {
      w->setObjectName(name);
      layout->addWidget(w);
      return w;
    };
    plus = static_cast<QPushButton*>(add(new QPushButton("+"), "bPlus"));
    connect(plus, &QPushButton::clicked, this, [this] { ++plusClicks; });
    auto* off = static_cast<QPushButton*>(add(new QPushButton("Выкл"), "bOff"));
    off->setEnabled(false);
    connect(off, &QPushButton::clicked, this, [this] { ++offClicks; });
    // A QLabel has no double-click signal, so the form watches the label's events; without this
    // filter tecDoubleClicks would stay 0.
    add(new QLabel("5 + 3 = 8"), "Tec")->installEventFilter(this);
    edit = static_cast<QLineEdit*>(add(new QLineEdit, "Edit"));
    // QLineEdit emits textChanged only when the text really differs, so the list holds one entry
    // per change, not one per command.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { changed << t; });
    add(new QPlainTextEdit("первая\nвторая"), "Memo");
    auto* check = static_cast<QCheckBox*>(add(new QCheckBox("Флажок"), "Chk"));
    check->setChecked(true);
    add(new QRadioButton("Слот #1"), "s1");
    list = static_cast<QListWidget*>(add(new QListWidget, "List"));
    list->addItems({"5 + 3 = 8", "8 * 2 = 16"});
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { doubleClicked << list->row(item); });
    add(new QLabel("не видно"), "Ghost")->hide();
    // InnerBtn is never hidden itself; only its parent is. Printing it must still say [hidden], so
    // the runner cannot go by the control's own flag alone.
    auto* inner = add(new QWidget, "Inner");
    auto* innerLayout = new QVBoxLayout(inner);
    auto* innerButton = new QPushButton("Внутри", inner);
    innerButton->setObjectName("InnerBtn");
    innerLayout->addWidget(innerButton);
    inner->hide();

    auto* bar = static_cast<QStatusBar*>(add(new QStatusBar, "SB1"));
    // The status bar has no text of its own here: print joins its labels in the order they were
    // added, with " | " between them.
    auto* first = new QLabel("F5 - мини режим", bar);
    auto* second = new QLabel("Всего выр.: 0", bar);
    bar->addWidget(first);
    bar->addWidget(second);

    // This menu is never opened, yet Undo and Showpv print without [hidden]: for a menu item the
    // action's own visible flag counts, not whether it is on the screen.
    auto* menu = new QMenu("Файл", this);
    menu->setObjectName("file");
    undo = menu->addAction("Отменить действие");
    undo->setObjectName("Undo");
    undo->setEnabled(false);
    connect(undo, &QAction::triggered, this, [this] { ++undoRuns; });
    // A separator has no caption; print shows it as "-".
    auto* separator = menu->addSeparator();
    separator->setObjectName("ch8");
    auto* recent = menu->addMenu("Последние файлы");
    // The name sits on the submenu, but its visible flag sits on the menuAction below, so printing
    // ch11 has to bring the two together.
    recent->setObjectName("ch11");
    recent->menuAction()->setVisible(false);
    // QMenu::addAction does not take ownership of an existing action, so the form is given as its
    // parent.
    auto* mini = new QAction("Мини режим", this);
    mini->setObjectName("Showpv");
    mini->setCheckable(true);
    menu->addAction(mini);
  }

  // Q_INVOKABLE puts these handlers into the meta-object, where they can be called by name on a
  // plain QWidget pointer. OtherForm has no such method, which is how a test gets the "no key
  // handler" reply.
  Q_INVOKABLE void KeyDown(int key) { keys << key; }
  Q_INVOKABLE void WheelUp() { wheel << +1; }
  Q_INVOKABLE void WheelDown() { wheel << -1; }
  // Only counts: the event is passed to the base class and goes on to the label. The button and
  // the name are both checked, so a double click of another button leaves the count alone.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && watched->objectName() == "Tec") ++tecDoubleClicks;
    }
    return QWidget::eventFilter(watched, event);
  }

  QPushButton* plus = nullptr;
  QLineEdit* edit = nullptr;
  QListWidget* list = nullptr;
  QAction* undo = nullptr;
  int plusClicks = 0;
  int offClicks = 0;
  int undoRuns = 0;
  int tecDoubleClicks = 0;
  QList<int> keys;
  QList<int> wheel;
  QStringList changed;
  QList<int> doubleClicked;
};

namespace {

// One ScriptPorts fills four of the five places in Ports, so questions, messages, files and shell
// calls share one queue of answers and one output. Each test gets a new fixture, so neither queued
// answers nor the exit status carry over.
class ScriptModeTest : public ::testing::Test {
 protected:
  ScriptModeTest()
      : out(&output),
        ports(out),
        calc(Ports{ports, settings, ports, ports, ports}, messages),
        runner(calc, {&main, &other, &err}, ports, out) {
    other.setObjectName("OtherForm");
    other.setWindowTitle("Другое");
    // The same name as the main window's button, with another caption, so the output tells which
    // of the two a lookup found.
    auto* twin = new QPushButton("другой +", &other);
    twin->setObjectName("bPlus");
    auto* only = new QPushButton("Только здесь", &other);
    only->setObjectName("Only");
    // The radio buttons in this group get no object names; a script reaches them as RG1.0 and
    // RG1.1, by their order in the group.
    auto* group = new QGroupBox(" Искать по ", &other);
    group->setObjectName("RG1");
    new QRadioButton("Имени", group);
    new QRadioButton("Значению", group);
    // findChild returns the first match in child order, so this checks item 0, the first button
    // made.
    group->findChild<QRadioButton*>()->setChecked(true);

    err.setObjectName("ErrForm");
    auto* label = new QLabel("Произошла ошибка #000", &err);
    label->setObjectName("GLabel");
    auto* memo = new QPlainTextEdit(&err);
    memo->setObjectName("Memo");
    auto* load = new QPushButton("Загрузить автосохранение", &err);
    load->setObjectName("Button1");
    // Loading the autosave may fail in turn, while the window is still open.
    QObject::connect(load, &QPushButton::clicked, [this] {
      ++loads;
      ports.ShowError("#041", "Файл AutoSave.cld невозможно открыть! ");
    });
    // From here on ShowError writes its number into GLabel and its text into Memo of this window,
    // and a queued answer may name one of its buttons.
    ports.SetErrorWindow(&err);

    // Only the main window is shown. OtherForm therefore prints [hidden] until a script shows it.
    main.show();
  }

  // Runs the lines and returns what they printed.
  QString Play(std::initializer_list<const char*> lines) {
    // Drops whatever was printed before, so the result belongs to these lines alone. Text the
    // ports print outside Play has to be read from output after out.flush(). The exit status is
    // not reset: one failed line marks the rest of the test.
    output.clear();
    for (const char* line : lines) runner.Execute(QString::fromUtf8(line));
    out.flush();
    return output;
  }

  // Members are built in this order, whatever the initializer list says: the stream needs output,
  // ports needs the stream, calc needs ports, settings and messages, and runner needs the windows.
  // Destruction runs the other way, so the runner goes before what it refers to. Keep the order
  // when adding a member.
  QString output;
  QTextStream out;
  ScriptPorts ports;
  test::MemorySettings settings;
  MessageTable messages;
  Calculator calc;
  FixForm main;
  QWidget other;
  QWidget err;
  ScriptRunner runner;
  int loads = 0;
};

TEST_F(ScriptModeTest, PrintsEachKindOfControl) {
  struct Case {
    const char* command;
    const char* expected;
  };
  const Case cases[] = {
      {"print Tec", "Tec=5 + 3 = 8\n"},
      {"print bPlus", "bPlus=+\n"},
      {"print bOff", "bOff=Выкл [disabled]\n"},
      {"print Memo", "Memo=первая\\nвторая\n"},
      {"print Chk", "Chk=Флажок [checked]\n"},
      {"print s1", "s1=Слот #1\n"},
      {"print Ghost", "Ghost=не видно [hidden]\n"},
      {"print InnerBtn", "InnerBtn=Внутри [hidden]\n"},
      {"print SB1", "SB1=F5 - мини режим | Всего выр.: 0\n"},
      {"print List", "List[0]=5 + 3 = 8\nList[1]=8 * 2 = 16\nList.selected=-1\n"},
      {"print file", "file=Файл\n"},
      {"print Undo", "Undo=Отменить действие [disabled]\n"},
      {"print ch8", "ch8=-\n"},
      {"print ch11", "ch11=Последние файлы [hidden]\n"},
      {"print Showpv", "Showpv=Мини режим\n"},
      {"print FixForm", "FixForm=Окно\n"},
      {"print OtherForm", "OtherForm=Другое [hidden]\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Play({c.command}).toStdString(), c.expected) << c.command;
  // Printing a hidden or disabled control is no failure.
  EXPECT_EQ(runner.ExitStatus(), 0);
}

TEST_F(ScriptModeTest, EditTextsAreSetAsTyped) {
  // The rest of the line is the text, blanks included; an empty rest empties the field.
  EXPECT_EQ(Play({"set Edit 12,5  x ", "print Edit", "set Edit", "print Edit"}),
            "Edit=12,5  x \nEdit=\n");
  // Two sets gave two changes: the text with its trailing blank, then the empty one. The print
  // commands in between add none.
  EXPECT_EQ(main.changed, QStringList({"12,5  x ", ""}));
  // Backslash and n go in as two characters and come out the same, the form in which print Memo
  // shows a line break, so printed text can be set again.
  EXPECT_EQ(Play({"set Memo один\\nдва", "print Memo"}), "Memo=один\\nдва\n");
}

TEST_F(ScriptModeTest, QualifiedAndUnqualifiedNames) {
  EXPECT_EQ(Play({"print bPlus"}), "bPlus=+\n");  // the main window comes first
  // OtherForm is not shown in this test, yet its button prints without [hidden]: a control's
  // visibility is judged within its own window.
  EXPECT_EQ(Play({"print OtherForm.bPlus"}), "OtherForm.bPlus=другой +\n");
  EXPECT_EQ(Play({"print FixForm.bPlus"}), "FixForm.bPlus=+\n");
  EXPECT_EQ(Play({"print Only"}), "Only=Только здесь\n");  // then the others in order
  EXPECT_EQ(runner.ExitStatus(), 0);
}

TEST_F(ScriptModeTest, ARadioGroupsItemsGoByTheirPlace) {
  EXPECT_EQ(Play({"print OtherForm.RG1.0", "print RG1.1"}),
            "OtherForm.RG1.0=Имени [checked]\nRG1.1=Значению\n");
  // The click goes through the real button, so Qt's exclusive choice among siblings unchecks item
  // 0 without a command of its own.
  EXPECT_EQ(Play({"click RG1.1", "print OtherForm.RG1.0", "print OtherForm.RG1.1"}),
            "OtherForm.RG1.0=Имени\nOtherForm.RG1.1=Значению [checked]\n");
  EXPECT_EQ(runner.ExitStatus(), 0);
  // Four ways to miss: 2 is past the last of two items, x is no number, FixForm has no such group,
  // and Nope exists nowhere. Each is reported under the full name as typed.
  EXPECT_EQ(Play({"print RG1.2", "print OtherForm.RG1.x", "print FixForm.RG1.0", "click Nope.1"}),
            "! no control RG1.2\n! no control OtherForm.RG1.x\n! no control FixForm.RG1.0\n"
            "! no control Nope.1\n");
}

TEST_F(ScriptModeTest, UnknownNamesAreReportedAndFailTheRun) {
  struct Case {
    const char* command;
    const char* expected;
  };
  const Case cases[] = {
      {"print Nope", "! no control Nope\n"},
      {"print OtherForm.Tec", "! no control OtherForm.Tec\n"},  // Tec is in another window
      {"print NoForm.bPlus", "! no control NoForm.bPlus\n"},
      {"click Nope", "! no control Nope\n"},
      {"set Nope 5", "! no control Nope\n"},
      {"select Nope 0", "! no control Nope\n"},
      {"dblclick Nope", "! no control Nope\n"},
      {"key 13 NoForm", "! no control NoForm\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Play({c.command}).toStdString(), c.expected) << c.command;
  EXPECT_EQ(runner.ExitStatus(), 2);
}

TEST_F(ScriptModeTest, MalformedCommandsFailTheRun) {
  EXPECT_EQ(Play({"frobnicate x"}), "! bad command frobnicate x\n");
  EXPECT_EQ(Play({"wheel sideways"}), "! bad command wheel sideways\n");
  EXPECT_EQ(Play({"key abc"}), "! bad command key abc\n");
  EXPECT_EQ(runner.ExitStatus(), 2);
}

TEST_F(ScriptModeTest, ClickRunsEnabledControlsOnly) {
  // A click on a disabled control does nothing and prints nothing. It is not a miss either: the
  // status is still 0 at the end of the test.
  Play({"click bPlus", "click bPlus", "click bOff", "click Undo"});
  EXPECT_EQ(main.plusClicks, 2);
  EXPECT_EQ(main.offClicks, 0);
  EXPECT_EQ(main.undoRuns, 0);
  main.undo->setEnabled(true);
  Play({"click Undo"});
  EXPECT_EQ(main.undoRuns, 1);
  // Check boxes and checkable actions toggle as a click does.
  EXPECT_EQ(Play({"click Chk", "print Chk", "click Showpv", "print Showpv"}),
            "Chk=Флажок\nShowpv=Мини режим [checked]\n");
  EXPECT_EQ(runner.ExitStatus(), 0);
}

TEST_F(ScriptModeTest, KeysAndWheelReachTheFormHandlers) {
  Play({"key 53", "key 107 FixForm", "wheel up", "wheel down", "wheel down"});
  EXPECT_EQ(main.keys, QList<int>({53, 107}));
  EXPECT_EQ(main.wheel, QList<int>({1, -1, -1}));
  // The window is found but has no KeyDown. That is told apart from an unknown window, which gives
  // "no control".
  EXPECT_EQ(Play({"key 13 OtherForm"}), "! no key handler OtherForm\n");
}

// The windows a script can name, and one of them brought up by name; a control is no window.
TEST_F(ScriptModeTest, ListsAndShowsWindows) {
  // The order is that of the list given to the runner, which is also the order in which
  // unqualified names are searched.
  EXPECT_EQ(Play({"windows"}), "windows FixForm OtherForm ErrForm\n");
  ASSERT_FALSE(other.isVisible());
  EXPECT_EQ(Play({"print OtherForm", "show OtherForm", "print OtherForm"}),
            "OtherForm=Другое [hidden]\nOtherForm=Другое\n");
  EXPECT_TRUE(other.isVisible());
  EXPECT_EQ(runner.ExitStatus(), 0);
  // Only is a control, so show does not find it as a window; show without a name is malformed
  // instead. Either one makes the status 2.
  EXPECT_EQ(Play({"show Only", "show"}), "! no window Only\n! bad command show\n");
  EXPECT_EQ(runner.ExitStatus(), 2);
}

TEST_F(ScriptModeTest, SelectAndDoubleClickAList) {
  EXPECT_EQ(Play({"select List 1", "print List"}),
            "List[0]=5 + 3 = 8\nList[1]=8 * 2 = 16\nList.selected=1\n");
  // The double click lands on the selected row, so the handler is given row 1 from the select
  // above.
  Play({"dblclick List"});
  EXPECT_EQ(main.doubleClicked, QList<int>({1}));
  // With no row selected a double click reaches nothing.
  EXPECT_EQ(Play({"select List -1", "dblclick List", "print List"}),
            "List[0]=5 + 3 = 8\nList[1]=8 * 2 = 16\nList.selected=-1\n");
  EXPECT_EQ(main.doubleClicked, QList<int>({1}));
  // Any other control gets a double click of the left button, as from the mouse; a menu item
  // cannot be double-clicked.
  EXPECT_EQ(Play({"dblclick Tec", "dblclick Showpv"}), "! cannot dblclick Showpv\n");
  EXPECT_EQ(main.tecDoubleClicks, 1);
}

TEST_F(ScriptModeTest, ClipboardAndState) {
  EXPECT_EQ(Play({"clipboard 12,5 abc", "print clipboard"}), "clipboard=12,5 abc\n");
  EXPECT_EQ(ports.GetText(), "12,5 abc");
  calc.entry.entryState = 2;
  calc.entry.number1 = "8";
  calc.entry.number2 = "3";
  // With no action pending, the state line keeps the "pending=" label with nothing after it, so
  // the fields stay in place.
  calc.entry.pendingAction = "";
  calc.sheet.recordCount = 1;
  calc.sheet.currentIndex = 1;
  calc.angleFlag = 0;
  EXPECT_EQ(Play({"state"}), "state entry=2 pending= n1=8 n2=3 count=1 current=1 angle=0\n");
  calc.entry.pendingAction = "+";
  calc.angleFlag = 1;
  EXPECT_EQ(Play({"state"}), "state entry=2 pending=+ n1=8 n2=3 count=1 current=1 angle=1\n");
}

TEST_F(ScriptModeTest, RunSkipsCommentsAndBlankLinesAndReturnsTheStatus) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("t.vxs");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Mixes CRLF and LF endings, an empty line, one of blanks only and an indented comment. The file
  // is opened without the Text flag, so these bytes reach the disk unchanged on each platform.
  file.write("# a comment\r\n\r\n   \nprint bPlus\r\n  # indented comment\nprint Tec\n");
  file.close();
  output.clear();
  EXPECT_EQ(runner.Run(path), 0);
  out.flush();
  EXPECT_EQ(output, "bPlus=+\nTec=5 + 3 = 8\n");

  // WriteOnly empties the existing file, so the second run sees only these two lines.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("print Nope\nprint bPlus\n");
  file.close();
  output.clear();
  EXPECT_EQ(runner.Run(path), 2);
  out.flush();
  EXPECT_EQ(output, "! no control Nope\nbPlus=+\n");  // the script goes on after a miss
}

TEST_F(ScriptModeTest, ErrorWindowTakesTheReportAndAQueuedButton) {
  // Nothing is queued yet, so the report is printed and the window filled, but no button is
  // pressed.
  ports.ShowError("#010", "На ноль делить нельзя.\nРекомендовано загрузить Автосохранение. ");
  out.flush();
  EXPECT_EQ(output,
            "error #010 На ноль делить нельзя.\\nРекомендовано загрузить Автосохранение. \n");
  EXPECT_EQ(loads, 0);  // skipped
  output.clear();
  EXPECT_EQ(Play({"print ErrForm.GLabel", "print ErrForm.Memo"}),
            "ErrForm.GLabel=Произошла ошибка #010\n"
            "ErrForm.Memo=На ноль делить нельзя.\\nРекомендовано загрузить Автосохранение. \n");

  // Button1 is pressed; the report it makes while the window is open takes no answer.
  Play({"answer Button1", "answer yes"});
  output.clear();
  // Button1 is taken from the queue and pressed, its handler raises #041 inside this call, and
  // that inner report finds only "yes", which it leaves. So loads is 1, two errors are printed and
  // one answer remains.
  ports.ShowError("#015", "Произошла ошибка. Введены нечисловые данные.");
  out.flush();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(output,
            "error #015 Произошла ошибка. Введены нечисловые данные.\n"
            "error #041 Файл AutoSave.cld невозможно открыть! \n");
  EXPECT_EQ(ports.QueuedAnswers(), 1);
  // The inner report wrote last, so the label shows #041 and not #015.
  EXPECT_EQ(Play({"print ErrForm.GLabel"}), "ErrForm.GLabel=Произошла ошибка #041\n");

  // An answer that names no button of the window stays for the dialog it was meant for.
  ports.ShowError("#015", "x");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(ports.QueuedAnswers(), 1);  // the "yes" queued above
  EXPECT_EQ(ports.Ask("Заменить?", Question::YesNo), Answer::Yes);
}

TEST_F(ScriptModeTest, QuestionsTakeAnswersInOrder) {
  // Four answers for five questions. Unlike ShowError and ShowMessage, which leave an answer that
  // does not suit them, Ask uses up whatever comes next and returns No when it does not fit.
  Play({"answer yes", "answer cancel", "answer cancel", "answer file /tmp/a.cld"});
  output.clear();
  EXPECT_EQ(ports.Ask("Заменить?", Question::YesNo), Answer::Yes);
  EXPECT_EQ(ports.Ask("Продолжить?", Question::YesNoCancel), Answer::Cancel);
  EXPECT_EQ(ports.Ask("Перезапустить?", Question::YesNo), Answer::No);  // no Cancel there
  EXPECT_EQ(ports.Ask("Удалить?", Question::YesNo), Answer::No);        // a misfit is used up
  EXPECT_EQ(ports.Ask("Ещё?", Question::YesNoCancel), Answer::No);      // nothing queued
  out.flush();
  EXPECT_EQ(output, "ask Заменить?\nask Продолжить?\nask Перезапустить?\nask Удалить?\nask Ещё?\n");
}

TEST_F(ScriptModeTest, InputAndFileDialogs) {
  // In order: a text replaces the suggested "x", ok keeps it, and no cancels the input. A path is
  // taken whole, blank included; none cancels a file dialog, and so does the empty queue at the
  // last call.
  Play({"answer text Пи 3,14", "answer ok", "answer no", "answer file /tmp/a b.cld", "answer none",
        "answer file /tmp/c.cld"});
  output.clear();
  EXPECT_EQ(ports.InputText("Новое", "Имя:", "x"), std::optional<std::string>("Пи 3,14"));
  EXPECT_EQ(ports.InputText("Новое", "Имя:", "x"), std::optional<std::string>("x"));
  EXPECT_EQ(ports.InputText("Новое", "Имя:", "x"), std::nullopt);
  EXPECT_EQ(ports.ChooseOpenFile("Открыть", "*.cld"), std::optional<std::string>("/tmp/a b.cld"));
  EXPECT_EQ(ports.ChooseSaveFile("Сохранить", "*.cld"), std::nullopt);
  EXPECT_EQ(ports.ChooseSaveFile("Сохранить", "*.cld"), std::optional<std::string>("/tmp/c.cld"));
  EXPECT_EQ(ports.ChooseOpenFile("Открыть", "*.cld"), std::nullopt);
  out.flush();
  // The trace holds the titles and the prompt, but neither the suggested text nor the file filter,
  // and it is the same whether or not an answer was queued.
  EXPECT_EQ(output,
            "input Новое | Имя:\ninput Новое | Имя:\ninput Новое | Имя:\ndialog open "
            "Открыть\ndialog save Сохранить\n"
            "dialog save Сохранить\ndialog open Открыть\n");
}

TEST_F(ScriptModeTest, MessagesAndShell) {
  Play({"answer ok", "answer yes"});
  output.clear();
  ports.ShowMessage("На ноль делить нельзя.\nРекомендовано загрузить Автосохранение. ");
  // The first message took "ok"; this one finds "yes" at the head of the queue and leaves it there
  // for the question at the end.
  ports.ShowMessage("второе");
  EXPECT_TRUE(ports.Open("mailto:support@veltox.example"));
  EXPECT_TRUE(ports.Restart());
  out.flush();
  EXPECT_EQ(output,
            "message На ноль делить нельзя.\\nРекомендовано загрузить Автосохранение. \n"
            "message второе\nshell open mailto:support@veltox.example\nshell restart\n");
  // A message takes a queued "ok" but leaves any other answer for the next question.
  EXPECT_EQ(ports.QueuedAnswers(), 1);
  EXPECT_EQ(ports.Ask("?", Question::YesNo), Answer::Yes);
}

}  // namespace
}  // namespace veltox

#include "ScriptModeTest.moc"
