#pragma once
// Every window the model shows goes through the gate. A modal window runs a nested event
// loop in which the error window's "Загрузить автосохранение" can replace the sheet; each
// call says whether that happened, so a step never goes on writing into a sheet it did not
// read.

#include <optional>
#include <string>

#include "core/Ports.h"

namespace veltox {

class DialogGate {
 public:
  // sheetLoads grows with every sheet file loaded.
  DialogGate(Dialogs& dialogs, const unsigned& sheetLoads)
      : dialogs_(dialogs), loads_(sheetLoads) {}

  struct Asked {
    Answer answer;
    bool sheetReplaced;
  };
  struct Typed {
    std::optional<std::string> text;
    bool sheetReplaced;
  };

  // True when the sheet was replaced while the window was open.
  [[nodiscard]] bool ShowError(const std::string& code, const std::string& message);
  [[nodiscard]] bool ShowMessage(const std::string& text);
  [[nodiscard]] Asked Ask(const std::string& text, Question kind, const std::string& title = {});
  [[nodiscard]] Typed InputText(const std::string& title, const std::string& prompt,
                                const std::string& initial);
  // For a step of several windows: a mark taken before them, and whether the sheet was replaced
  // since.
  unsigned Mark() const { return loads_; }
  bool ReplacedSince(unsigned mark) const { return loads_ != mark; }

  // File, font and colour dialogs only pick; nothing of the program runs while they are open.
  std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter);
  std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                            const std::string& initialName = {});
  std::optional<std::string> ChooseOpenFileIn(const std::string& folder, const std::string& title,
                                              const std::string& filter);
  std::optional<StoredFont> ChooseFont(const StoredFont& current);
  std::optional<std::int32_t> ChooseColor(const std::string& title, std::int32_t current);

 private:
  Dialogs& dialogs_;
  const unsigned& loads_;
};

}  // namespace veltox
