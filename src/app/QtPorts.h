#pragma once
// The ports of the model on the real desktop: dialogs, QSettings, the clipboard, the user's
// date and time formats, and the desktop's handlers for files and addresses.

#include <QPointer>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>

#include "core/Ports.h"
#include "files/SettingsIniFile.h"

class QDialog;

namespace veltox {

class ErrorWindow;

class QtDialogs : public Dialogs {
 public:
  // Boxes are titled with the main window's caption. Each belongs to the window that asks (the
  // active one of the program's windows, else the modal one, else the one that asked the box
  // before), else to the main window, and gives it the keys back when it closes.
  void SetMainWindow(QWidget* mainWindow) { main_ = mainWindow; }
  // Whether the program's windows stay on top: then its boxes do too, or they open under them.
  void SetStaysOnTop(std::function<bool()> onTop) { onTop_ = std::move(onTop); }
  void SetErrorWindow(ErrorWindow* errorWindow) { errorWindow_ = errorWindow; }
  // Runs before every modal dialog, so the user sees the state the model has reached.
  void SetRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }
  // The program's own yes/no input dialog, once it exists: the window and how it runs.
  using InputWindow = std::function<std::optional<std::string>(
      const std::string& title, const std::string& prompt, const std::string& initial)>;
  void SetInputWindow(QWidget* window, InputWindow input) {
    textInputDialog_ = window;
    input_ = std::move(input);
  }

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
  std::optional<StoredFont> ChooseFont(const StoredFont& current) override;
  std::optional<std::int32_t> ChooseColor(const std::string& title, std::int32_t current) override;

 private:
  void BeforeModal();
  QString Title() const;
  // The window a box opened now belongs to.
  QWidget* Asker() const;
  bool OnTopOver(const QWidget* asker) const;
  // A box made for one question stays on top where its asker or the program's windows do.
  void Prepare(QDialog& box, QWidget* asker) const;
  // A window made once (the error window, the input dialog) belongs to each asker in turn.
  void LendTo(QWidget* window, QWidget* asker);
  int Run(QDialog& box, QWidget* asker);
  void GiveKeysBack(QWidget* asker);

  QPointer<QWidget> main_;
  QPointer<ErrorWindow> errorWindow_;
  QPointer<QWidget> textInputDialog_;
  std::function<void()> repaint_;
  std::function<bool()> onTop_;
  InputWindow input_;
  QPointer<QWidget> lastAsker_;
};

// The INI files go through the program's own codec and atomic writer, not QSettings' writer:
// no lock file whose staleness the next start waits out after a kill, and every write checked.
class QtSettingsStore : public SettingsStore {
 public:
  // An empty path: the desktop's own store of "Norvask"/"Calc1.4", the registry on Windows and
  // the INI file of QSettings' native format elsewhere (NativeIniFile); otherwise an INI file
  // at that path.
  explicit QtSettingsStore(QString iniPath = {});
  // What was written and not yet flushed is flushed, as QSettings does.
  ~QtSettingsStore() override;

  // A text longer than SettingsIniFile::kMaxTextChars reads as missing.
  std::optional<std::string> Read(const std::string& section, const std::string& name) override;
  // Changed values are flushed soon after, from the event loop, as QSettings does; a failure
  // there is reported by the next Flush, which tries again.
  void Write(const std::string& section, const std::string& name,
             const std::string& value) override;
  bool Flush() override;
  std::string Location() const override;

  // The file QSettings' native format keeps "Norvask"/"Calc1.4" in where that is an INI file
  // (~/.config/Norvask/Calc1.4.conf); empty on Windows and macOS.
  static QString NativeIniFile();

 private:
  // On first use, so start-up stays cheap: the file read once, with what killed writers left
  // beside it removed first.
  void Open();

  QString iniPath_;  // empty for the registry
  bool opened_ = false;
  SettingsIniFile ini_;
  bool unflushed_ = false;
  bool flushQueued_ = false;
  std::unique_ptr<QSettings> native_;
  QObject flushContext_;  // cancels a queued flush when the store goes
};

class QtClipboard : public Clipboard {
 public:
  std::string GetText() override;
  void SetText(const std::string& text) override;
  std::optional<std::string> GetFirstLine(std::size_t maxBytes) override;
};

class QtClock : public Clock {
 public:
  std::string ShortDate() override;
  std::string LongTime() override;
  LocalTime Now() override;
  // A QTimer of that object name, on the event loop's real time.
  std::unique_ptr<Timer> MakeTimer(const std::string& name, int intervalMs, bool singleShot,
                                   std::function<void()> due) override;
};

class QtShell : public Shell {
 public:
  // A restart starts program with arguments.
  QtShell(QString program, QStringList arguments)
      : program_(std::move(program)), arguments_(std::move(arguments)) {}
  bool Open(const std::string& target) override;
  bool Restart() override;

 private:
  QString program_;
  QStringList arguments_;
};

}  // namespace veltox
