#pragma once
// Calculator owns all calculator state; windows call its operations and repaint from it.

#include <array>
#include <cstdint>
#include <string>

#include "core/ConstantSearch.h"
#include "core/ConstantsStore.h"
#include "core/DialogGate.h"
#include "core/EngineeringViews.h"
#include "core/FileWrites.h"
#include "core/MemorySlots.h"
#include "core/MessageTable.h"
#include "core/Ports.h"
#include "core/SettingsFields.h"
#include "core/SheetTable.h"

namespace veltox {

enum EntryState : int { Typing = 0, WaitingForNumber = 1, ResultShown = 2 };

struct EntryFields {
  std::string inputText = "0";  // the input field
  std::string inputHint;        // its hint: the unconverted last result
  std::string expressionText;   // the expression line
  int entryState = WaitingForNumber;
  std::string pendingAction;
  std::string number1;
  std::string number2;
  std::string savedDisplay;  // input text kept aside while the clock shows
};

// Enabled state and texts of commands that several windows show.
struct CommandState {
  bool undoEnabled = false;
  bool redoEnabled = false;
  bool saveEnabled = false;
  std::string statusCount;  // second panel of the status bar
  // Grows with every change of the sheet; the sheet window rebuilds its list when it moves.
  unsigned sheetRevision = 0;
  // Grows when the constants list is to be rebuilt even though the store may not have changed
  // (the rebuild drops the selection).
  unsigned constListRevision = 0;
  // A note the main window's status bar shows for a while; said anew when the revision grows.
  std::string statusNote;
  unsigned statusNoteRevision = 0;
  // The archive could not be written and the user was told; told again only after a success.
  bool archiveFailureTold = false;
};

// Recent sheet files, entry 0 the newest.
using RecentFiles = std::array<std::string, 5>;

// The ports other than the dialogs, which go through the gate.
struct OuterPorts {
  SettingsStore& settings;
  Clipboard& clipboard;
  Clock& clock;
  Shell& shell;
};

// Owns the state; the operations on it live with their subsystems (the evaluation step in
// core/EvaluationStep.h, the sheet's in sheet/, ...).
class Calculator {
 public:
  Calculator(Ports ports, const MessageTable& messages);
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  OuterPorts& ports() { return ports_; }
  const MessageTable& messages() const { return messages_; }

  EntryFields entry;
  SheetTable sheet;
  DialogGate dialogs;  // declared after the sheet, whose loads it watches
  CommandState commands;
  EngineeringViews views;
  SettingsFields settings;
  std::uint8_t angleFlag = 1;
  ConstantsStore constants;
  ConstantSearch search;  // the search dialog's results and progress
  MemorySlots memory;
  RecentFiles recentFiles;
  std::string programFolder;
  std::string dataFolder;  // where the autosave, the memory file and new schemes go
  FileWrites writes;       // its destructor writes what is still queued

  // Keep the commands and the sheet window's texts in step with the sheet.
  void UpdateUndoRedo();
  void RefreshSheetWindow();

 private:
  OuterPorts ports_;
  const MessageTable& messages_;
};

}  // namespace veltox
