/*
 * Passes dialog requests on to the port and watches whether a sheet was loaded while an error,
 * message, question or text prompt was open. Those calls note the load counter, wait for the
 * dialog, then compare; a change ends the caller's step with an exception, because the caller
 * would otherwise go on working with a sheet that has been replaced. The file, font and colour
 * choosers go straight through without this check.
 */
#include "core/DialogGate.h"

namespace veltox {

void DialogGate::ShowError(const std::string& code, const std::string& message) {
  // Copied before the dialog opens; a copy taken afterwards would already include the load to be
  // detected.
  const unsigned before = loads_;
  dialogs_.ShowError(code, message);
  ThrowIfReplacedSince(before);
}

void DialogGate::ShowMessage(const std::string& text) {
  const unsigned before = loads_;
  dialogs_.ShowMessage(text);
  ThrowIfReplacedSince(before);
}

Answer DialogGate::Ask(const std::string& text, Question kind, const std::string& title) {
  const unsigned before = loads_;
  const Answer answer = dialogs_.Ask(text, kind, title);
  // A throw here discards the answer, so the caller cannot apply it to the replaced sheet.
  ThrowIfReplacedSince(before);
  return answer;
}

std::optional<std::string> DialogGate::InputText(const std::string& title,
                                                 const std::string& prompt,
                                                 const std::string& initial) {
  const unsigned before = loads_;
  auto text = dialogs_.InputText(title, prompt, initial);
  ThrowIfReplacedSince(before);
  return text;
}

std::optional<std::string> DialogGate::ChooseOpenFile(const std::string& title,
                                                      const std::string& filter) {
  return dialogs_.ChooseOpenFile(title, filter);
}

std::optional<std::string> DialogGate::ChooseSaveFile(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& initialName) {
  return dialogs_.ChooseSaveFile(title, filter, initialName);
}

std::optional<std::string> DialogGate::ChooseOpenFileIn(const std::string& folder,
                                                        const std::string& title,
                                                        const std::string& filter) {
  return dialogs_.ChooseOpenFileIn(folder, title, filter);
}

std::optional<StoredFont> DialogGate::ChooseFont(const StoredFont& current) {
  return dialogs_.ChooseFont(current);
}

std::optional<std::int32_t> DialogGate::ChooseColor(const std::string& title,
                                                    std::int32_t current) {
  return dialogs_.ChooseColor(title, current);
}

}  // namespace veltox
