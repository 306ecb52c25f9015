#pragma once
// The ports of the model on the real desktop: dialogs, QSettings, the clipboard, the user's
// date and time formats, and the desktop's handlers for files and addresses.

#include <QPointer>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/Ports.h"

namespace veltox {

class TErrForm;

class QtDialogs : public Dialogs {
 public:
  // Message boxes are parented to the main window and titled with its caption.
  void SetMainWindow(QWidget* mainWindow) { main_ = mainWindow; }
  void SetErrorWindow(TErrForm* errForm) { errForm_ = errForm; }
  // Runs before every modal dialog, so the user sees the state the model has reached.
  void SetRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }
  // The program's own yes/no input dialog, once it exists.
  using InputWindow = std::function<std::optional<std::string>(
      const std::string& title, const std::string& prompt, const std::string& initial)>;
  void SetInputWindow(InputWindow input) { input_ = std::move(input); }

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

 private:
  void BeforeModal();
  QString Title() const;

  QPointer<QWidget> main_;
  QPointer<TErrForm> errForm_;
  std::function<void()> repaint_;
  InputWindow input_;
};

class QtSettingsStore : public SettingsStore {
 public:
  // An empty path: the native store of "Norvask"/"Calc1.4" (the registry on Windows);
  // otherwise an INI file at that path.
  explicit QtSettingsStore(QString iniPath = {});
  ~QtSettingsStore() override;

  std::optional<std::string> Read(const std::string& section, const std::string& name) override;
  void Write(const std::string& section, const std::string& name,
             const std::string& value) override;
  bool Flush() override;
  std::string Location() const override;

 private:
  QSettings& Store();  // opened on first use: start-up stays cheap

  QString iniPath_;
  std::unique_ptr<QSettings> settings_;
};

class QtClipboard : public Clipboard {
 public:
  std::string GetText() override;
  void SetText(const std::string& text) override;
};

class QtClock : public Clock {
 public:
  std::string ShortDate() override;
  std::string LongTime() override;
};

class QtShell : public Shell {
 public:
  // arguments: the command line to restart with, without the program itself.
  explicit QtShell(QStringList arguments) : arguments_(std::move(arguments)) {}
  bool Open(const std::string& target) override;
  bool Restart() override;

 private:
  QStringList arguments_;
};

}  // namespace veltox
