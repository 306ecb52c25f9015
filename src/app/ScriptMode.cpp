/*
 * Plays a command script against the program's live widgets and writes what they show to a text
 * stream. Run reads the script line by line. Execute expands the data folder, splits a line into
 * command and arguments, calls the one method that serves it and then lets Qt work off its pending
 * events. Commands that name a control look it up by object name, which may build windows on the
 * way. Dialogs raised by a command land in ScriptPorts, which prints them and takes replies from
 * its queue, so an answer has to be queued before the command that needs it. A failed command sets
 * a flag that becomes the exit status, and the script goes on.
 */
#include "app/ScriptMode.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWheelEvent>
#include <cmath>

#include "core/ColorValues.h"
#include "ui/OnScreen.h"
#include "ui/QtColors.h"

namespace veltox {

namespace {

// Texts go out on one line each: a line break becomes the two characters \n.
QString OneLine(QString text) {
  // The pair is folded first: "a\r\nb" has to come out with one \n, while replacing the lone '\r'
  // first would make two of it.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  text.replace(QChar(0x2029), QChar('\n'));  // paragraph separator of the text edits
  // Last, since the steps above turn each kind of break into the plain one replaced here.
  text.replace(QChar('\n'), QStringLiteral("\\n"));
  return text;
}

// fromStdString reads the bytes as UTF-8.
QString OneLine(const std::string& text) { return OneLine(QString::fromStdString(text)); }

// The first word of a line and the rest after one blank (which may be empty or keep blanks).
void SplitWord(const QString& line, QString& word, QString& rest) {
  // Only the first blank separates, so "Edit1  two" gives the word "Edit1" and the rest " two",
  // its second blank kept.
  const qsizetype blank = line.indexOf(QChar(' '));
  if (blank < 0) {
    word = line;
    // With no blank the rest has to be emptied, as the caller's string could hold an earlier
    // value. This is how "set Edit1" empties a field.
    rest.clear();
  } else {
    word = line.left(blank);
    rest = line.mid(blank + 1);
  }
}

// The text of an edit field or memo, as typing would set it; false for any other control.
bool SetEditText(QObject* target, const QString& text) {
  // QPlainTextEdit and QTextEdit do not derive from each other, so each needs its own cast. The
  // false result lets Set go on to try other kinds of control.
  if (auto* edit = qobject_cast<QLineEdit*>(target)) {
    edit->setText(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
    plain->setPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
    rich->setPlainText(text);
  } else {
    return false;
  }
  return true;
}

// A control that is neither a label nor an edit is left as it is, without a report.
void SetWidgetText(QObject* target, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(target))
    label->setText(text);
  else
    SetEditText(target, text);
}

// The tab widget a page belongs to; null for any other widget.
QTabWidget* TabOf(const QWidget* page) {
  // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
  // grandparent. In a stacked widget used on its own the second cast gives null.
  const QWidget* stack = page->parentWidget();
  if (!stack || !qobject_cast<const QStackedWidget*>(stack)) return nullptr;
  return qobject_cast<QTabWidget*>(stack->parentWidget());
}

// Hidden within its window; a page behind the tab in front still counts as shown, and so do
// the controls on it.
bool HiddenWithin(const QWidget* widget, const QWidget* window) {
  // isHidden tells whether the widget itself was hidden, whereas isVisible would be false for
  // everything in a window not yet shown. The walk stops before the window, so the window's own
  // state does not count. Pages behind the front tab are hidden by the stack, hence the TabOf
  // exception.
  for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
    if (w->isHidden() && !TabOf(w)) return true;
  return false;
}

// A colour as a colour value; a colour equal to the desktop's own for that role is that
// system colour.
std::int32_t ColorValueFor(const QColor& colour, QPalette::ColorRole role) {
  // Compared with the application's palette, not the widget's. A colour set by hand that happens
  // to equal the desktop's is therefore reported as the system colour too.
  const QColor system = QGuiApplication::palette().color(role);
  if (colour == system) {
    switch (role) {
      case QPalette::ButtonText:
        return kButtonTextColor;
      case QPalette::WindowText:
      case QPalette::Text:
        return kWindowTextColor;
      case QPalette::Button:
      case QPalette::Window:
        return kButtonFaceColor;
      default:
        break;
    }
  }
  return ColorValueOf(colour);
}

// The row must lie within the view's row count: item(row) is null past the end and is used
// unchecked. Views other than QListWidget give the display text of their first column.
QString ListLine(QAbstractItemView* view, int row) {
  if (auto* list = qobject_cast<QListWidget*>(view)) return list->item(row)->text();
  return view->model()->index(row, 0, view->rootIndex()).data().toString();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ScriptPorts

ScriptPorts::ScriptPorts(QTextStream& out) : out_(out) {}

// The folder is stored with its closing slash, so with "/tmp/run/" the text "/tmp/run/a.txt"
// becomes "%DATA%/a.txt". The check for an empty folder matters, because replacing an empty string
// would insert the mark around every character.
QString ScriptPorts::Masked(QString text) const {
  if (!dataFolder_.isEmpty()) text.replace(dataFolder_, QStringLiteral("%DATA%/"));
  return text;
}

// The reverse of Masked. Execute applies it to the whole line, so the mark works in every command,
// queued answers included.
QString ScriptPorts::Expanded(QString text) const {
  if (!dataFolder_.isEmpty()) text.replace(QStringLiteral("%DATA%/"), dataFolder_);
  return text;
}

// Flushed line by line, so a dialog's line is written out before the code that raised it goes on.
void ScriptPorts::Print(const QString& line) {
  out_ << Masked(line) << '\n';
  out_.flush();
}

// The word is not checked here; the dialog that meets the answer decides whether it fits.
void ScriptPorts::QueueAnswer(const QString& word, const QString& text) {
  answers_.push_back({word, text});
}

// An empty queue gives an empty word. It equals none of the words the dialogs compare with, so
// each falls through to its default: No for a question, no value for an input or a choice.
ScriptPorts::Queued ScriptPorts::Take() {
  if (answers_.empty()) return {};
  Queued next = answers_.front();
  answers_.pop_front();
  return next;
}

// The report is printed and the window's texts are set before an answer is looked for, so a
// handler run by the button already finds the new texts.
void ScriptPorts::ShowError(const std::string& code, const std::string& message) {
  Print(QStringLiteral("error ") + OneLine(code) + QChar(' ') + OneLine(message));
  // The pointer is a QPointer and turns null when the window is destroyed; reports are then only
  // printed.
  if (errorWindow_) {
    if (auto* label = errorWindow_->findChild<QObject*>(QStringLiteral("GLabel")))
      SetWidgetText(label, QStringLiteral("Произошла ошибка ") + QString::fromStdString(code));
    if (auto* memo = errorWindow_->findChild<QObject*>(QStringLiteral("Memo")))
      SetWidgetText(memo, QString::fromStdString(message));
  }
  // The window is already open: only its texts change and the first report's answer stands.
  if (errorWindowOpen_ > 0 || !errorWindow_ || answers_.empty()) return;
  // Only an answer naming one of its buttons is the error window's; any other waits for the
  // dialog it was meant for, and the error is skipped.
  auto* button = errorWindow_->findChild<QAbstractButton*>(answers_.front().word);
  if (!button) return;
  // Removed before the click, because click() runs the button's handlers at once and a dialog they
  // raise must find the next answer at the front.
  answers_.pop_front();
  // While this is above zero, an error reported from inside the click returns early and cannot
  // press a second button.
  ++errorWindowOpen_;
  button->click();
  --errorWindowOpen_;
}

void ScriptPorts::ShowMessage(const std::string& text) {
  Print(QStringLiteral("message ") + OneLine(text));
  // With any other answer in front, or none, the message counts as dismissed and the queue keeps
  // what it has.
  if (!answers_.empty() && answers_.front().word == QLatin1String("ok")) answers_.pop_front();
}

// Takes one answer whatever its word. "cancel" counts only where the question offers it; for the
// other kinds it ends as No, like an unknown word or an empty queue.
Answer ScriptPorts::Ask(const std::string& text, Question kind, const std::string& /*title*/) {
  Print(QStringLiteral("ask ") + OneLine(text));
  const QString word = Take().word;
  if (word == QLatin1String("yes")) return Answer::Yes;
  if (word == QLatin1String("cancel") && kind == Question::YesNoCancel) return Answer::Cancel;
  return Answer::No;
}

std::optional<std::string> ScriptPorts::InputText(const std::string& title,
                                                  const std::string& prompt,
                                                  const std::string& initial) {
  Print(QStringLiteral("input ") + OneLine(title) + QStringLiteral(" | ") + OneLine(prompt));
  const Queued answer = Take();
  // "answer text" with nothing after it returns an empty string, which is a confirmed empty input
  // and not the same as no value.
  if (answer.word == QLatin1String("text")) return answer.text.toStdString();
  // Confirming without typing keeps the text the dialog opened with.
  if (answer.word == QLatin1String("ok") || answer.word == QLatin1String("yes")) return initial;
  // Any other word, or an empty queue, counts as cancelling the dialog.
  return std::nullopt;
}

// Only the title is printed; the filter is left out. The path comes back as queued, with no check
// that the file exists, and any word but "file" cancels.
std::optional<std::string> ScriptPorts::ChooseOpenFile(const std::string& title,
                                                       const std::string& /*filter*/) {
  Print(QStringLiteral("dialog open ") + OneLine(title));
  const Queued answer = Take();
  if (answer.word == QLatin1String("file")) return answer.text.toStdString();
  return std::nullopt;
}

// Uses the same answer word as the open dialog. The suggested name is neither printed nor used as
// a default, so the script must give the full path.
std::optional<std::string> ScriptPorts::ChooseSaveFile(const std::string& title,
                                                       const std::string& /*filter*/,
                                                       const std::string& /*initialName*/) {
  Print(QStringLiteral("dialog save ") + OneLine(title));
  const Queued answer = Take();
  if (answer.word == QLatin1String("file")) return answer.text.toStdString();
  return std::nullopt;
}

// The folder is dropped, so this prints the same "dialog open" line as ChooseOpenFile and takes
// its answer the same way.
std::optional<std::string> ScriptPorts::ChooseOpenFileIn(const std::string& /*folder*/,
                                                         const std::string& title,
                                                         const std::string& filter) {
  return ChooseOpenFile(title, filter);
}

std::optional<StoredFont> ScriptPorts::ChooseFont(const StoredFont& current) {
  Print(QStringLiteral("dialog font"));
  const Queued answer = Take();
  if (answer.word != QLatin1String("font")) return std::nullopt;
  // The face may have blanks in its name; the pixels are the last word.
  const QString text = answer.text.trimmed();
  // Searching from the end splits "DejaVu Sans Mono 16" into the face "DejaVu Sans Mono" and the
  // size 16.
  const qsizetype blank = text.lastIndexOf(QChar(' '));
  bool ok = false;
  // A text with no blank, such as "16" alone, leaves ok false and so cancels the dialog, as does a
  // size that is not a positive number.
  const int pixels = blank > 0 ? text.mid(blank + 1).toInt(&ok) : 0;
  if (!ok || pixels <= 0) return std::nullopt;
  // Starting from the current font keeps whatever the answer does not name; only the face and the
  // height change.
  StoredFont chosen = current;
  chosen.name = text.left(blank).trimmed().toStdString();
  // The pixel count is stored negated: 16 goes in as -16.
  chosen.SetHeight(-pixels);
  return chosen;
}

std::optional<std::int32_t> ScriptPorts::ChooseColor(const std::string& title,
                                                     std::int32_t /*current*/) {
  Print(QStringLiteral("dialog color ") + OneLine(title));
  const Queued answer = Take();
  if (answer.word != QLatin1String("color")) return std::nullopt;
  bool ok = false;
  // Read as a signed decimal, so hexadecimal or "#" notation fails and counts as cancelling.
  const int value = answer.text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// Nothing is launched. The true result lets the caller carry on as after a successful start.
bool ScriptPorts::Open(const std::string& target) {
  Print(QStringLiteral("shell open ") + OneLine(target));
  return true;
}

// The process keeps running, so commands after this one still act on the same windows.
bool ScriptPorts::Restart() {
  Print(QStringLiteral("shell restart"));
  return true;
}

// ---------------------------------------------------------------------------------------------
// ScriptRunner

ScriptRunner::ScriptRunner(Calculator& calc, const QList<QWidget*>& windows, ScriptPorts& ports,
                           QTextStream& out)
    : calc_(calc), ports_(ports), out_(out) {
  // These windows exist already, so the source ignores its make flag and returns the pointer. The
  // pointers are not owned and must stay valid as long as the runner is used.
  for (QWidget* window : windows) windows_.append([window](bool) { return window; });
}

// The calculator, ports and stream are kept as references and must outlive the runner. Sources are
// called again for every lookup and the result is not cached here, so a source has to return the
// same window each time.
ScriptRunner::ScriptRunner(Calculator& calc, QList<WindowSource> windows, ScriptPorts& ports,
                           QTextStream& out)
    : calc_(calc), windows_(std::move(windows)), ports_(ports), out_(out) {}

// Asks with make set, so the main window is built if it was not; null only when the list is empty
// or the source gives none.
QWidget* ScriptRunner::MainForm() const { return windows_.isEmpty() ? nullptr : windows_[0](true); }

int ScriptRunner::Run(const QString& path) {
  QFile file;
  bool opened;
  // Standard input is opened through the same QFile, so the reading loop below serves both cases.
  if (path == QLatin1String("-")) {
    opened = file.open(stdin, QIODevice::ReadOnly | QIODevice::Text);
  } else {
    file.setFileName(path);
    opened = file.open(QIODevice::ReadOnly | QIODevice::Text);
  }
  // Ends with the same status as a failed command, before any line has been played.
  if (!opened) {
    out_ << "! cannot read " << path << '\n';
    out_.flush();
    return 2;
  }
  // Let the deferred start-up and first repaints happen before the first command.
  QCoreApplication::processEvents();
  QTextStream in(&file);
  while (!in.atEnd()) Execute(in.readLine());
  // A failed line does not stop the loop; its effect shows only here, after the last line.
  return ExitStatus();
}

// The one place that sets failed_. Nothing clears it, so a single failure decides the exit status
// of the whole run.
void ScriptRunner::Fail(const QString& line) {
  out_ << line << '\n';
  out_.flush();
  failed_ = true;
}

void ScriptRunner::Execute(const QString& rawLine) {
  QString line = ports_.Expanded(rawLine);
  // A carriage return left at the end would otherwise become part of a text given to "set" or
  // "answer".
  if (line.endsWith(QChar('\r'))) line.chop(1);
  const QString trimmed = line.trimmed();
  if (trimmed.isEmpty() || trimmed.startsWith(QChar('#'))) return;

  QString command, rest;
  // Cut from the line and not from its trimmed copy: leading blanks go, but trailing ones stay, so
  // "  set Edit1 a " still sets "a ".
  SplitWord(line.mid(line.indexOf(trimmed.at(0))), command, rest);
  // args drops repeated blanks and serves to count and read single words, while rest keeps them
  // for commands that take free text.
  const QStringList args = rest.split(QChar(' '), Qt::SkipEmptyParts);
  // value(0) gives an empty string when there are no arguments, where args[0] would be out of
  // range.
  const QString first = args.value(0);

  // Each branch tests the argument count along with the word, so a known command with the wrong
  // count falls through to the "bad command" report at the end.
  if (command == QLatin1String("click") && args.size() == 1) {
    Click(first);
  } else if (command == QLatin1String("key") && (args.size() == 1 || args.size() == 2)) {
    Key(args, trimmed);
  } else if (command == QLatin1String("set") && !first.isEmpty()) {
    QString name, text;
    SplitWord(rest, name, text);
    Set(name, text);
  } else if (command == QLatin1String("select") && args.size() == 2) {
    Select(first, args[1], trimmed);
  } else if (command == QLatin1String("dblclick") && args.size() == 1) {
    DoubleClick(first);
  } else if (command == QLatin1String("wheel") && args.size() == 1) {
    Wheel(first, trimmed);
  } else if (command == QLatin1String("clipboard")) {
    // Takes everything after the first blank, blanks included; "clipboard" alone empties it.
    ports_.SetText(rest.toStdString());
  } else if (command == QLatin1String("answer") && !first.isEmpty()) {
    QString word, text;
    SplitWord(rest, word, text);
    ports_.QueueAnswer(word, text);
  } else if (command == QLatin1String("print") && args.size() == 1) {
    // The word is taken before any lookup, so a control named "clipboard" cannot be printed by
    // that bare name.
    if (first == QLatin1String("clipboard")) {
      out_ << "clipboard=" << OneLine(ports_.GetText()) << '\n';
      out_.flush();
    } else {
      PrintControl(first);
    }
  } else if (command == QLatin1String("state") && args.isEmpty()) {
    PrintState();
  } else if (command == QLatin1String("stored") && args.size() == 1) {
    PrintStored(first);
  } else if (command == QLatin1String("geometry") && args.size() == 1) {
    PrintGeometry(first);
  } else if (command == QLatin1String("colors") && args.size() == 1) {
    PrintColors(first);
  } else if (command == QLatin1String("windows") && args.isEmpty()) {
    PrintWindows();
  } else if (command == QLatin1String("show") && args.size() == 1) {
    Show(first);
  } else if (command == QLatin1String("wait") && args.size() == 1) {
    Wait(first, trimmed);
  } else if ((command == QLatin1String("activate") || command == QLatin1String("deactivate")) &&
             args.isEmpty()) {
    // Without a callback from SetActivation both commands do nothing, and that is not a failure.
    if (activation_) activation_(command == QLatin1String("activate"));
  } else {
    Fail(QStringLiteral("! bad command ") + trimmed);
  }
  // Deferred repaints and queued signals land before the next command looks at the windows.
  QCoreApplication::processEvents();
}

QWidget* ScriptRunner::FindWindow(const QString& objectName) const {
  // A window's name is its own, so one already built is the one; else they are built in order.
  for (const bool make : {false, true})
    for (const WindowSource& source : windows_)
      if (QWidget* window = source(make); window && window->objectName() == objectName)
        return window;
  return nullptr;
}

// Resolves NAME, WINDOW.NAME and both with a radio item's number behind them. An empty result
// means nothing matched. Looking up a bare control name builds windows up to the one that holds
// it, and all of them when none does.
ScriptRunner::Found ScriptRunner::Find(const QString& name) const {
  if (name.isEmpty()) return {};
  const qsizetype dot = name.indexOf(QChar('.'));
  // A dot in first place leaves no window name, so such a name is treated as unqualified.
  const QString form = dot > 0 ? name.left(dot) : QString();
  // A window's name first; otherwise the dot belongs to a radio group's item. The windows
  // already built are asked first, then each in its order, built as it comes: an earlier one
  // not built yet may hold the name.
  for (const bool make : {false, true}) {
    for (const WindowSource& source : windows_) {
      QWidget* window = source(make);
      if (!window) continue;
      if (window->objectName() == name) return {window, window};
      // Once the window is named, the search ends there: a control it lacks is reported as missing
      // and not looked for in other windows.
      if (!form.isEmpty() && window->objectName() == form) {
        if (QObject* object = FindIn(window, name.mid(dot + 1))) return {object, window};
        return {};
      }
      // The first pass compares window names only. Were bare control names matched here too, the
      // result would depend on which windows earlier commands had happened to build.
      if (!make) continue;
      if (QObject* object = FindIn(window, name)) return {object, window};
    }
  }
  return {};
}

// The full name is tried first, so an object whose own name has a dot wins over the radio reading.
// Otherwise "Mode.2" is the third radio button inside "Mode", as items count from 0.
QObject* ScriptRunner::FindIn(QWidget* window, const QString& name) {
  if (QObject* object = window->findChild<QObject*>(name)) return object;
  // NAME.N: item N of the radio group NAME, its items counted in their listed order.
  const qsizetype dot = name.lastIndexOf(QChar('.'));
  if (dot <= 0) return nullptr;
  bool ok = false;
  const int item = name.mid(dot + 1).toInt(&ok);
  if (!ok || item < 0) return nullptr;
  auto* group = window->findChild<QWidget*>(name.left(dot));
  if (!group) return nullptr;
  const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
  // A number past the last item gives null and is reported as a missing control.
  return item < items.size() ? items[item] : nullptr;
}

// Reports a miss once, so callers just return when the object is null.
ScriptRunner::Found ScriptRunner::FindOrReport(const QString& name) {
  Found found = Find(name);
  if (!found.object) Fail(QStringLiteral("! no control ") + name);
  return found;
}

void ScriptRunner::Click(const QString& name) {
  const Found found = FindOrReport(name);
  if (!found.object) return;
  if (auto* button = qobject_cast<QAbstractButton*>(found.object)) {
    // A disabled button is passed over without a failure, as a user's click on it would have no
    // effect. click() runs the connected slots before it returns.
    if (button->isEnabled()) button->click();
  } else if (auto* action = qobject_cast<QAction*>(found.object)) {
    if (action->isEnabled()) action->trigger();
  } else if (auto* menu = qobject_cast<QMenu*>(found.object)) {
    // Opening a menu changes nothing; its items are clicked by their own names.
    Q_UNUSED(menu);
  } else if (auto* page = qobject_cast<QWidget*>(found.object); page && TabOf(page)) {
    // Clicking a tab page stands for clicking its tab and brings the page to the front.
    if (TabOf(page)->isEnabled()) TabOf(page)->setCurrentWidget(page);
  } else {
    Fail(QStringLiteral("! cannot click ") + name);
  }
}

void ScriptRunner::Key(const QStringList& args, const QString& line) {
  bool ok = false;
  const int code = args[0].toInt(&ok);
  // Execute has checked the argument count but not that the code is a number.
  if (!ok) {
    Fail(QStringLiteral("! bad command ") + line);
    return;
  }
  QWidget* form = nullptr;
  if (args.size() == 2) {
    // FindWindow matches only windows and builds them if needed; a control's name here is reported
    // as missing.
    form = FindWindow(args[1]);
    if (!form) {
      Fail(QStringLiteral("! no control ") + args[1]);
      return;
    }
  } else {
    form = MainForm();
  }
  if (!form) return;
  // Every window that takes keys has the one handler KeyDown(int vk).
  const char* handler =
      form->metaObject()->indexOfMethod("KeyDown(int)") >= 0 ? "KeyDown" : nullptr;
  // The lookup needs the full signature, while invokeMethod takes the bare name. With a direct
  // connection the key is fully handled before the next command.
  if (handler)
    QMetaObject::invokeMethod(form, handler, Qt::DirectConnection, Q_ARG(int, code));
  else
    Fail(QStringLiteral("! no key handler ") + form->objectName());
}

void ScriptRunner::Set(const QString& name, const QString& text) {
  const Found found = FindOrReport(name);
  if (!found.object) return;
  QObject* target = found.object;
  // Tested before the edit kinds, so a control with this property takes a number even if it is an
  // edit as well. Controls without it return an invalid value and go on below.
  if (target->property("colorValue").isValid()) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok)
      target->setProperty("colorValue", value);
    else
      Fail(QStringLiteral("! bad colour ") + text);
    return;
  }
  if (SetEditText(target, text)) return;
  if (auto* combo = qobject_cast<QComboBox*>(target)) {
    // An editable combo takes any text; a fixed one moves to the item with that text and stays put
    // if there is none.
    combo->setCurrentText(text);
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(target)) {
    if (QLineEdit* spinEdit = spin->findChild<QLineEdit*>()) {
      spinEdit->setText(text);
      // Setting the inner field alone leaves the text pending; this turns it into the spin box's
      // value, as leaving the field would.
      spin->interpretText();
    }
  } else {
    Fail(QStringLiteral("! cannot set ") + name);
  }
}

void ScriptRunner::Select(const QString& name, const QString& rowText, const QString& line) {
  bool ok = false;
  // The number is checked before the lookup, so a malformed line does not cause windows to be
  // built.
  const int row = rowText.toInt(&ok);
  if (!ok) {
    Fail(QStringLiteral("! bad command ") + line);
    return;
  }
  const Found found = FindOrReport(name);
  if (!found.object) return;
  if (auto* list = qobject_cast<QListWidget*>(found.object)) {
    // A negative row clears the list. Current row and selection are separate in Qt, so both are
    // reset.
    if (row < 0) {
      list->setCurrentRow(-1);
      list->clearSelection();
    } else {
      list->setCurrentRow(row);
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(found.object)) {
    combo->setCurrentIndex(row);
  } else if (auto* tabs = qobject_cast<QTabWidget*>(found.object)) {
    tabs->setCurrentIndex(row);
  } else {
    Fail(QStringLiteral("! cannot select ") + name);
  }
}

void ScriptRunner::DoubleClick(const QString& name) {
  const Found found = FindOrReport(name);
  if (!found.object) return;
  if (auto* view = qobject_cast<QAbstractItemView*>(found.object)) {
    // A real double click on an empty spot emits nothing; QListWidget turns doubleClicked
    // into itemDoubleClicked itself.
    const QModelIndex index = view->currentIndex();
    // Acts on the current row, so a script normally selects one first. With no current row nothing
    // is emitted and nothing fails.
    if (index.isValid()) Q_EMIT view->doubleClicked(index);
    return;
  }
  // Any other control gets a double click of the left button at its centre, as from the mouse.
  auto* widget = qobject_cast<QWidget*>(found.object);
  // Actions and other objects that are not widgets have no area to receive a mouse event.
  if (!widget) {
    Fail(QStringLiteral("! cannot dblclick ") + name);
    return;
  }
  const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent event(QEvent::MouseButtonDblClick, centre, widget->mapToGlobal(centre),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once and does not take ownership, so the event may live on the stack.
  QApplication::sendEvent(widget, &event);
}

// The wheel goes to the main window, whichever window the commands before it dealt with.
void ScriptRunner::Wheel(const QString& direction, const QString& line) {
  const bool up = direction == QLatin1String("up");
  if (!up && direction != QLatin1String("down")) {
    Fail(QStringLiteral("! bad command ") + line);
    return;
  }
  QWidget* main = MainForm();
  if (!main) return;
  const char* handler = up ? "WheelUp" : "WheelDown";
  // The signature with its brackets is needed for the lookup, the bare name for the call.
  if (main->metaObject()->indexOfMethod(QByteArray(handler) + "()") >= 0) {
    QMetaObject::invokeMethod(main, handler, Qt::DirectConnection);
    return;
  }
  // A window without the named handlers still gets the wheel as an event.
  const QPointF centre(main->width() / 2.0, main->height() / 2.0);
  // 120 is one notch of a usual wheel in Qt's units of an eighth of a degree; positive means
  // turned away from the user.
  QWheelEvent event(centre, main->mapToGlobal(centre), QPoint(), QPoint(0, up ? 120 : -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(main, &event);
}

void ScriptRunner::PrintControl(const QString& name) {
  const Found found = FindOrReport(name);
  if (!found.object) return;
  QObject* object = found.object;

  // A list with rows "a" and "b" and the second one current prints NAME[0]=a, NAME[1]=b and
  // NAME.selected=1; with no current row the last line says -1. It returns here, so views carry no
  // [disabled] or [hidden] marks.
  if (auto* view = qobject_cast<QAbstractItemView*>(object); view && view->model()) {
    const int rows = view->model()->rowCount(view->rootIndex());
    for (int i = 0; i < rows; ++i)
      out_ << name << '[' << i << "]=" << ports_.Masked(OneLine(ListLine(view, i))) << '\n';
    const QModelIndex current = view->currentIndex();
    out_ << name << ".selected=" << (current.isValid() ? current.row() : -1) << '\n';
    out_.flush();
    return;
  }

  QString text;
  bool disabled = false;
  bool hidden = false;
  bool checked = false;
  // Actions are not widgets, and a QMenu is one, so both are handled ahead of the general widget
  // branch.
  if (auto* action = qobject_cast<QAction*>(object)) {
    text = action->text();
    if (text.isEmpty() && action->isSeparator()) text = QStringLiteral("-");
    // Qt disables every hidden action, so a hidden one shows only as hidden.
    hidden = !action->isVisible();
    disabled = !hidden && !action->isEnabled();
    checked = action->isCheckable() && action->isChecked();
  } else if (auto* menu = qobject_cast<QMenu*>(object)) {
    // A menu is a popup: whether it is offered shows in the action that opens it.
    text = menu->title();
    hidden = !menu->menuAction()->isVisible();
    disabled = !hidden && (!menu->isEnabled() || !menu->menuAction()->isEnabled());
  } else if (auto* widget = qobject_cast<QWidget*>(object)) {
    // The first match wins, so the order counts: a label with a colorValue property prints its
    // text, and a group box used as a tab page prints the tab's caption instead of its own title.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      text = edit->text();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
      text = plain->toPlainText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
      text = rich->toPlainText();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      text = button->text();
      checked = button->isCheckable() && button->isChecked();
    } else if (const QVariant colour = widget->property("colorValue"); colour.isValid()) {
      text = QString::number(colour.toInt());
    } else if (QTabWidget* tabs = TabOf(widget)) {
      text = tabs->tabText(tabs->indexOf(widget));
      checked = tabs->currentWidget() == widget;
    } else if (auto* bar = qobject_cast<QStatusBar*>(widget)) {
      QStringList panels;
      // Direct children only, so labels nested inside a panel do not show up as panels of their
      // own.
      for (QLabel* panel : bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        panels << panel->text();
      text = panels.isEmpty() ? bar->currentMessage() : panels.join(QStringLiteral(" | "));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      text = combo->currentText();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
      text = spin->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      text = group->title();
      checked = group->isCheckable() && group->isChecked();
    } else if (widget->isWindow()) {
      text = widget->windowTitle();
    } else {
      text = widget->property("text").toString();
    }
    // isEnabled is false as well when a parent is disabled, so the mark shows what a user could
    // really operate.
    disabled = !widget->isEnabled();
    // A window counts as hidden until it is shown. A control is judged within its window only, so
    // it can print without the mark while the window itself is closed.
    hidden = widget->isWindow() ? !widget->isVisible() : HiddenWithin(widget, found.window);
  } else {
    text = object->property("text").toString();
  }

  out_ << name << '=' << ports_.Masked(OneLine(text));
  if (disabled) out_ << " [disabled]";
  if (hidden) out_ << " [hidden]";
  if (checked) out_ << " [checked]";
  out_ << '\n';
  out_.flush();
}

// Reads the calculator directly and builds no window. The cast makes the angle flag print as a
// number whatever its type.
void ScriptRunner::PrintState() {
  const EntryFields& entry = calc_.entry;
  out_ << "state entry=" << entry.entryState << " pending=" << OneLine(entry.pendingAction)
       << " n1=" << OneLine(entry.number1) << " n2=" << OneLine(entry.number2)
       << " count=" << calc_.sheet.recordCount << " current=" << calc_.sheet.currentIndex
       << " angle=" << static_cast<int>(calc_.angleFlag) << '\n';
  out_.flush();
}

void ScriptRunner::PrintStored(const QString& path) {
  // The value's name follows the last backslash; the section is the rest.
  const qsizetype slash = path.lastIndexOf(QChar('\\'));
  // Refuses a path with no backslash, an empty section or an empty name. For example,
  // Main\Font\Size reads the value Size from the section Main\Font.
  if (slash <= 0 || slash == path.size() - 1) {
    Fail(QStringLiteral("! bad command stored ") + path);
    return;
  }
  const auto value = calc_.ports().settings.Read(path.left(slash).toStdString(),
                                                 path.mid(slash + 1).toStdString());
  // A value stored as empty prints as "PATH=", one that does not exist as "PATH missing"; neither
  // is a failure.
  if (value)
    out_ << path << '=' << ports_.Masked(OneLine(*value)) << '\n';
  else
    out_ << path << " missing\n";
  out_.flush();
}

void ScriptRunner::PrintGeometry(const QString& name) {
  const Found found = FindOrReport(name);
  if (!found.object) return;
  auto* window = qobject_cast<QWidget*>(found.object);
  if (!window || !window->isWindow()) {
    Fail(QStringLiteral("! no window ") + name);
    return;
  }
  // The height and opacity the window shell set, where it set them.
  const QVariant height = window->property("veltoxHeight");
  const QVariant opacity = window->property("veltoxOpacity");
  // A property set by the shell goes before the window's real value. Otherwise the opacity is
  // scaled from 0..1 to 0..255, so 1.0 prints 255, and rounding keeps a product just under a whole
  // number from dropping by one.
  out_ << name << " height=" << (height.isValid() ? height.toInt() : window->height())
       << " opacity="
       << (opacity.isValid() ? opacity.toInt()
                             : static_cast<int>(std::lround(window->windowOpacity() * 255)))
       << " ontop=" << (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 1 : 0)
       << " left=" << window->x() << " top=" << window->y() << '\n';
  out_.flush();
}

void ScriptRunner::PrintColors(const QString& name) {
  const Found found = FindOrReport(name);
  if (!found.object) return;
  auto* widget = qobject_cast<QWidget*>(found.object);
  if (!widget) {
    Fail(QStringLiteral("! cannot print colors of ") + name);
    return;
  }
  // Buttons draw with their own pair of palette roles, so the role asked for must follow the kind
  // of widget.
  const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
  const QVariant font = widget->property("veltoxFontColor");
  const QVariant back = widget->property("veltoxBackColor");
  const QPalette::ColorRole text = button ? QPalette::ButtonText : QPalette::WindowText;
  const QPalette::ColorRole ground = button ? QPalette::Button : QPalette::Window;
  // In a main window the central widget covers the ground, so the background is read from it,
  // while the text colour still comes from the window.
  const QWidget* painted = qobject_cast<QMainWindow*>(widget)
                               ? qobject_cast<QMainWindow*>(widget)->centralWidget()
                               : widget;
  out_ << name << " font="
       << (font.isValid() ? font.toInt() : ColorValueFor(widget->palette().color(text), text))
       << " back="
       << (back.isValid() ? back.toInt() : ColorValueFor(painted->palette().color(ground), ground))
       << '\n';
  out_.flush();
}

void ScriptRunner::Wait(const QString& ms, const QString& line) {
  bool ok = false;
  const int duration = ms.toInt(&ok);
  // A negative time is refused, so the clock is never asked to go back.
  if (!ok || duration < 0) {
    Fail(QStringLiteral("! bad command ") + line);
    return;
  }
  // No real time passes: the script's clock moves on and the timers due on the way fire now.
  ports_.Advance(duration);
}

void ScriptRunner::PrintWindows() {
  // This command has a lasting effect: the windows it builds stay built, and later lookups find
  // them in the first pass.
  out_ << "windows";
  // Their names are known once they are built: all of them are.
  for (const WindowSource& source : windows_)
    if (QWidget* window = source(true)) out_ << ' ' << window->objectName();
  out_ << '\n';
  out_.flush();
}

void ScriptRunner::Show(const QString& name) {
  // Matches window names only, so the name of a control is reported as "no window".
  QWidget* window = FindWindow(name);
  if (!window) {
    Fail(QStringLiteral("! no window ") + name);
    return;
  }
  // Shown as the program shows its windows, without a modal loop of its own: a dialog that
  // the program runs modally is looked at here, not answered.
  ShowInFront(*window);
}

}  // namespace veltox
