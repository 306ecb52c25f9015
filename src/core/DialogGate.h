#pragma once
// Every window the model shows goes through the gate. A modal window runs a nested event
// loop in which the error window's "Загрузить автосохранение" can replace the sheet. When
// that happened while the gate's window was open, the gate throws SheetReplaced: the step
// that asked ends there, so it never goes on writing into a sheet it did not read, and only
// CatchAndReport (core/CatchAndReport.h) catches it, ending the step without a word.

#include <optional>
#include <string>

#include "core/Ports.h"

namespace veltox {

// Neither a failure nor a std::exception: no handler may report it or take it for one.
class SheetReplaced {};

class DialogGate {
 public:
  // sheetLoads grows with every sheet file loaded.
  DialogGate(Dialogs& dialogs, const unsigned& sheetLoads)
      : dialogs_(dialogs), loads_(sheetLoads) {}

  // Each throws SheetReplaced when the sheet was replaced while its window was open.
  void ShowError(const std::string& code, const std::string& message);
  void ShowMessage(const std::string& text);
  Answer Ask(const std::string& text, Question kind, const std::string& title = {});
  std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                       const std::string& initial);

  // File, font and colour dialogs only pick; nothing of the program runs while they are open.
  std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter);
  std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                            const std::string& initialName = {});
  std::optional<std::string> ChooseOpenFileIn(const std::string& folder, const std::string& title,
                                              const std::string& filter);
  std::optional<StoredFont> ChooseFont(const StoredFont& current);
  std::optional<std::int32_t> ChooseColor(const std::string& title, std::int32_t current);

 private:
  void ThrowIfReplacedSince(unsigned before) const {
    if (loads_ != before) throw SheetReplaced{};
  }

  Dialogs& dialogs_;
  const unsigned& loads_;
};

}  // namespace veltox
