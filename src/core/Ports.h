#pragma once
// The model's only ways out: small interfaces given to the Calculator. The Qt build
// implements them with real dialogs, QSettings, QClipboard and QDesktopServices; the tests
// and the script mode implement them with scripted fakes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/StoredFont.h"

namespace veltox {

enum class Answer { Yes, No, Cancel };
// WarningYesNo: Yes and No under a warning sign, for going on after a failure.
enum class Question { YesNo, YesNoCancel, WarningYesNo };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The error window: shows «Произошла ошибка CODE» and the message; modal.
  virtual void ShowError(const std::string& code, const std::string& message) = 0;
  // A plain message box titled with the main window's caption.
  virtual void ShowMessage(const std::string& text) = 0;
  // Titled with the main window's caption unless a title is given.
  virtual Answer Ask(const std::string& text, Question kind, const std::string& title = {}) = 0;
  // The yes/no text input dialog; nullopt when the user declines.
  virtual std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                               const std::string& initial) = 0;
  // File dialogs; nullopt when cancelled. The filter is a Qt-style name filter.
  virtual std::optional<std::string> ChooseOpenFile(const std::string& title,
                                                    const std::string& filter) = 0;
  // initialName: the file name the dialog offers.
  virtual std::optional<std::string> ChooseSaveFile(const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& initialName = {}) = 0;
  // An open dialog that starts in folder.
  virtual std::optional<std::string> ChooseOpenFileIn(const std::string& folder,
                                                      const std::string& title,
                                                      const std::string& filter) {
    (void)folder;
    return ChooseOpenFile(title, filter);
  }
  // The font dialog, opened on current; nullopt when cancelled. What it cannot choose (the
  // colour, the character set) comes back as it went in.
  virtual std::optional<StoredFont> ChooseFont(const StoredFont& current) {
    (void)current;
    return std::nullopt;
  }
  // The colour dialog, opened on current (a colour value of the settings); nullopt when
  // cancelled. A colour confirmed unchanged comes back as it went in, a system colour too.
  virtual std::optional<std::int32_t> ChooseColor(const std::string& title, std::int32_t current) {
    (void)title;
    (void)current;
    return std::nullopt;
  }
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Section paths use backslashes as in "Settings\\Tocnost".
  virtual std::optional<std::string> Read(const std::string& section, const std::string& name) = 0;
  virtual void Write(const std::string& section, const std::string& name,
                     const std::string& value) = 0;
  // Puts what was written where it lasts, so a program started next reads it. False when that
  // failed: what was there stays as it was, and what was written is kept for the next try.
  virtual bool Flush() { return true; }
  // Where the settings last, as the user is told of it: a file's path or the registry key.
  virtual std::string Location() const { return {}; }
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string GetText() = 0;
  virtual void SetText(const std::string& text) = 0;
  // The text up to its first line break (a copied cell or line usually ends with one); nullopt
  // when that line holds more than maxBytes bytes of UTF-8. A port that can measure the text
  // where it lies refuses it before copying anything.
  virtual std::optional<std::string> GetFirstLine(std::size_t maxBytes) {
    std::string text = GetText();
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.erase(end);
    if (text.size() > maxBytes) return std::nullopt;
    return text;
  }
};

// A timer of the clock: while it runs it calls back every interval, or once.
class Timer {
 public:
  virtual ~Timer() = default;
  // The interval counts from now; a running timer starts over.
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool Running() const = 0;
};

// The local date and time as numbers, for names that must sort by time.
struct LocalTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string ShortDate() = 0;
  virtual std::string LongTime() = 0;
  virtual LocalTime Now() = 0;
  // A stopped timer on this clock's time: the desktop's runs on real time, a script's and a
  // test's only as far as they move their clock on. The name is how it is found from outside.
  virtual std::unique_ptr<Timer> MakeTimer(const std::string& name, int intervalMs, bool singleShot,
                                           std::function<void()> due) = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a file or an address (mailto:, http:) with the desktop's handler.
  virtual bool Open(const std::string& target) = 0;
  // Starts the program file anew; false when it could not be started.
  virtual bool Restart() = 0;
};

struct Ports {
  Dialogs& dialogs;
  SettingsStore& settings;
  Clipboard& clipboard;
  Clock& clock;
  Shell& shell;
};

}  // namespace veltox
