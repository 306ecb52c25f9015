#pragma once
// A Dialogs fake for model tests: records everything shown and answers questions, the text
// input, the file, font and colour dialogs from queues filled by the test.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Ports.h"

namespace veltox::test {

class RecordingDialogs : public Dialogs {
 public:
  struct ErrorReport {
    std::string code;
    std::string message;
    bool operator==(const ErrorReport&) const = default;
  };
  struct AskCall {
    std::string text;
    Question kind;
    std::string title;  // empty: the main window's caption
  };
  struct InputCall {
    std::string title;
    std::string prompt;
    std::string initial;
  };
  enum class FileDialog { Open, Save };
  struct FileCall {
    FileDialog dialog;
    std::string title;
    std::string filter;
    std::string initialName;
    std::string folder;  // where an open dialog starts; empty: the dialog's own choice
  };

  // What was shown, in order.
  std::vector<ErrorReport> errors;
  std::vector<std::string> messages;
  std::vector<AskCall> asks;
  std::vector<InputCall> inputs;
  std::vector<FileCall> fileDialogs;
  std::vector<StoredFont> fontDialogs;  // the font each was opened on
  struct ColorCall {
    std::string title;
    std::int32_t current;
  };
  std::vector<ColorCall> colorDialogs;

  // Answers, taken from the front. An empty queue answers No, declines the text input and
  // cancels a file dialog, as a user who closes everything would.
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> inputAnswers;
  std::deque<std::optional<std::string>> fileAnswers;  // shared by open and save dialogs
  std::deque<std::optional<StoredFont>> fontAnswers;
  std::deque<std::optional<std::int32_t>> colorAnswers;

  // Runs inside ShowError after the report is recorded, to play the error window's buttons
  // (which call back into the model while the window is open) or to make the window fail.
  std::function<void(const ErrorReport&)> onShowError;

  void ShowError(const std::string& code, const std::string& message) override {
    errors.push_back({code, message});
    // A copy: the callback may report again and grow the vector.
    if (onShowError) onShowError(ErrorReport{code, message});
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  Answer Ask(const std::string& text, Question kind, const std::string& title = {}) override {
    asks.push_back({text, kind, title});
    return Take(answers, Answer::No);
  }
  std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override {
    inputs.push_back({title, prompt, initial});
    return Take(inputAnswers, std::optional<std::string>());
  }
  std::optional<std::string> ChooseOpenFile(const std::string& title,
                                            const std::string& filter) override {
    fileDialogs.push_back({FileDialog::Open, title, filter, {}, {}});
    return Take(fileAnswers, std::optional<std::string>());
  }
  std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                            const std::string& initialName = {}) override {
    fileDialogs.push_back({FileDialog::Save, title, filter, initialName, {}});
    return Take(fileAnswers, std::optional<std::string>());
  }

  std::optional<std::string> ChooseOpenFileIn(const std::string& folder, const std::string& title,
                                              const std::string& filter) override {
    fileDialogs.push_back({FileDialog::Open, title, filter, {}, folder});
    return Take(fileAnswers, std::optional<std::string>());
  }
  std::optional<StoredFont> ChooseFont(const StoredFont& current) override {
    fontDialogs.push_back(current);
    return Take(fontAnswers, std::optional<StoredFont>());
  }
  std::optional<std::int32_t> ChooseColor(const std::string& title, std::int32_t current) override {
    colorDialogs.push_back({title, current});
    return Take(colorAnswers, std::optional<std::int32_t>());
  }

  void QueueAnswer(Answer answer) { answers.push_back(answer); }
  void QueueInput(std::optional<std::string> text) { inputAnswers.push_back(std::move(text)); }
  void QueueFile(std::optional<std::string> path) { fileAnswers.push_back(std::move(path)); }

  // Error codes in the order they were reported, for compact expectations.
  std::vector<std::string> ErrorCodes() const {
    std::vector<std::string> codes;
    for (const ErrorReport& e : errors) codes.push_back(e.code);
    return codes;
  }
  bool NothingShown() const {
    return errors.empty() && messages.empty() && asks.empty() && inputs.empty() &&
           fileDialogs.empty() && fontDialogs.empty() && colorDialogs.empty();
  }
  // Forgets what was shown; queued answers stay.
  void ClearRecords() {
    errors.clear();
    messages.clear();
    asks.clear();
    inputs.clear();
    fileDialogs.clear();
    fontDialogs.clear();
    colorDialogs.clear();
  }

 private:
  template <typename T>
  static T Take(std::deque<T>& queue, T whenEmpty) {
    if (queue.empty()) return whenEmpty;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
  }
};

}  // namespace veltox::test
