#pragma once
// Script mode: plays a file of commands against the real windows, headless, and prints what
// the program shows. The ports below stand in for the user: they print each dialog and answer
// it from the queue that "answer" fills.
//
// Every question and input or file dialog takes the answer at the front of the queue, whether
// or not it fits (a "file" answer given to a question is used up and the question gets its
// default). The error window takes only an answer that names one of its buttons, and a plain
// message box only an "ok"; otherwise they leave the queue alone.
//
// The ports' clock stands still: "wait MS" moves it on and fires the timers due on the way at
// once, so a script never waits on real time.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QWidget>
#include <deque>
#include <functional>

#include "core/Calculator.h"
#include "core/ManualClock.h"
#include "core/Ports.h"

namespace veltox {

// The clock stands still but for "wait", which moves it on and fires the timers due at once.
class ScriptPorts : public Dialogs, public Clipboard, public ManualClock, public Shell {
 public:
  explicit ScriptPorts(QTextStream& out);

  // The error window, whose label and memo take each report and whose buttons a queued
  // answer may press.
  void SetErrorWindow(QWidget* errorWindow) { errorWindow_ = errorWindow; }
  void QueueAnswer(const QString& word, const QString& text);
  // Scripts name files in the data folder as "%DATA%/…", and paths in that folder are printed
  // the same way, so expected output does not depend on where a run keeps its files.
  void SetDataFolder(const QString& folderWithSlash) { dataFolder_ = folderWithSlash; }
  QString Masked(QString text) const;
  QString Expanded(QString text) const;
  int QueuedAnswers() const { return static_cast<int>(answers_.size()); }

  void ShowError(const std::string& code, const std::string& message) override;
  void ShowMessage(const std::string& text) override;
  Answer Ask(const std::string& text, Question kind, const std::string& title = {}) override;
  std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override;
  std::optional<std::string> ChooseOpenFile(const std::string& title,
                                            const std::string& filter) override;
  std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                            const std::string& initialName = {}) override;
  std::optional<std::string> ChooseOpenFileIn(const std::string& folder, const std::string& title,
                                              const std::string& filter) override;
  // "answer font FAMILY PIXELS" picks that face at that pixel height.
  std::optional<StoredFont> ChooseFont(const StoredFont& current) override;
  // "answer color VALUE" picks that colour value (a signed integer, as the settings keep it).
  std::optional<std::int32_t> ChooseColor(const std::string& title, std::int32_t current) override;

  std::string GetText() override { return clipboard_; }
  void SetText(const std::string& text) override { clipboard_ = text; }

  std::string ShortDate() override { return "01.01.2000"; }
  std::string LongTime() override { return "12:00:00"; }

  bool Open(const std::string& target) override;
  bool Restart() override;

 private:
  struct Queued {
    QString word;
    QString text;
  };
  Queued Take();
  void Print(const QString& line);

  QTextStream& out_;
  QString dataFolder_;
  QPointer<QWidget> errorWindow_;
  std::deque<Queued> answers_;
  std::string clipboard_;
  // Above zero while a queued answer presses an error-window button: a report made then only
  // replaces the open window's texts, as the real window does, and takes no answer.
  int errorWindowOpen_ = 0;
};

class ScriptRunner {
 public:
  // A window as the script reaches it: built when make is true, else nullptr while not built.
  using WindowSource = std::function<QWidget*(bool make)>;
  // windows: every top-level window in the order it was created, the main window first.
  ScriptRunner(Calculator& calc, const QList<QWidget*>& windows, ScriptPorts& ports,
               QTextStream& out);
  // windows: in their order, the main window first; a window is built when a command names
  // it or a control that may be in it.
  ScriptRunner(Calculator& calc, QList<WindowSource> windows, ScriptPorts& ports, QTextStream& out);
  // Plays the file ("-" for standard input); returns the exit status (0, or 2 when a command
  // named no control or could not be understood).
  int Run(const QString& path);
  // One command line; public for tests.
  void Execute(const QString& line);
  int ExitStatus() const { return failed_ ? 2 : 0; }
  // "activate" and "deactivate": which program the window shell sees as the active one.
  void SetActivation(std::function<void(bool)> activation) { activation_ = std::move(activation); }

 private:
  struct Found {
    QObject* object = nullptr;
    QWidget* window = nullptr;  // the top-level window that holds it
  };
  Found Find(const QString& name) const;
  static QObject* FindIn(QWidget* window, const QString& name);
  Found FindOrReport(const QString& name);
  QWidget* FindWindow(const QString& objectName) const;
  void Fail(const QString& line);

  void Click(const QString& name);
  void Key(const QStringList& args, const QString& line);
  void Set(const QString& name, const QString& text);
  void Select(const QString& name, const QString& row, const QString& line);
  void DoubleClick(const QString& name);
  void Wheel(const QString& direction, const QString& line);
  void PrintControl(const QString& name);
  void PrintState();
  void PrintStored(const QString& path);
  void PrintGeometry(const QString& name);
  void PrintColors(const QString& name);
  void Wait(const QString& ms, const QString& line);
  // "windows": the object names of every window the script can name, in its order.
  void PrintWindows();
  // "show NAME": the window shown in front, as the program opens it.
  void Show(const QString& name);

  Calculator& calc_;
  QWidget* MainForm() const;
  QList<WindowSource> windows_;
  ScriptPorts& ports_;
  QTextStream& out_;
  std::function<void(bool)> activation_;
  bool failed_ = false;
};

}  // namespace veltox
