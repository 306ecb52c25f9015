#pragma once
// Calculator owns all calculator state; windows call its operations and repaint from it.

#include <array>
#include <cstdint>
#include <string>

#include "core/CalcFailure.h"
#include "core/EngineeringViews.h"
#include "core/MessageTable.h"
#include "core/Ports.h"
#include "core/SettingsFields.h"
#include "core/Tlisthd.h"
#include "core/TMyconsts.h"
#include "engineering/ConstantSearch.h"
#include "sheet/MemorySlots.h"

namespace veltox {

enum class EvalMode { Equals = 0, Restore = 1, Percent = 2, Unary = 3 };

enum EntryState : int { Typing = 0, WaitingForNumber = 1, ResultShown = 2 };

struct EntryFields {
  std::string calcText = "0";  // the input field
  std::string calcHint;        // its hint: the unconverted last result
  std::string tecText;         // the expression line
  int entryState = WaitingForNumber;
  std::string pendingAction;
  std::string number1;
  std::string number2;
  std::string savedDisplay;  // input text kept aside while the clock shows
};

struct SheetTable {
  static constexpr int sheetCapacity = 400;
  std::array<Tlisthd, sheetCapacity> records;  // slot 0 is never written
  int recordCount = 0;
  int currentIndex = 0;
  // Grows with every sheet file loaded; a step that showed a dialog checks it, because the
  // error window can load the autosave underneath it.
  unsigned loads = 0;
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
};

class Calculator {
 public:
  Calculator(Ports ports, const MessageTable& messages);
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  Ports& ports() { return ports_; }
  const MessageTable& messages() const { return messages_; }

  EntryFields entry;
  SheetTable sheet;
  CommandState commands;
  EngineeringViews views;
  SettingsFields settings;
  std::uint8_t angleFlag = 1;
  TMyconsts constants;
  ConstantSearch search;  // the search dialog's results and progress
  MemorySlots memory;
  std::array<std::string, 5> recentFiles;
  std::string programFolder;
  std::string dataFolder;  // where the autosave, the memory file and new schemes go

  // Number entry.
  void BeginNumberEntry();
  void NumButtonClick(const std::string& caption);  // "1".."9"
  void bNull1Click(const std::string& caption);     // "0", "00", ","
  void sbbk2Click();
  void scce1Click();

  // Operators and the evaluation step.
  void dstvClick(const std::string& caption);  // "+", "-", "*", "/"
  void sbravnClick();
  void Evaluate(EvalMode mode);
  bool AppendRecord();  // false when the last slot is in use and nothing was written
  void ReadCurrentRecord();

  // Keypad operations.
  void sbpmClick();
  void sbsqrClick();
  void sb1dxClick();
  void sbokgClick();
  void sbintClick();
  void SpeedButton19Click();
  void sbprcClick();

  // Wheel, clipboard.
  void FormMouseWheelUp();
  void FormMouseWheelDown();
  void copy1Click();
  void paste1Click();

  // Number texts against the constants store; these report through the error window.
  bool CheckNumberText(const std::string& text, bool allowNames);
  std::string ResolveNumberText(const std::string& text) const;
  std::string FormatResult(const std::string& text);

  // Keeps the commands and the sheet window's texts in step with the sheet.
  void UpdateUndoRedo();
  void RefreshSheetWindow();
  // Writes AutoSave.cld and the memory file quietly; without a data folder nothing is kept.
  void Autosave();
  void LoadAutosave();

  // Reports a caught failure with the catch convention; otherCode for anything else.
  void ReportFailure(FailureKind kind, const char* otherCode, bool conversion, bool domain);

 private:
  // Runs a handler's steps; any failure is reported as "#001" with the restart message.
  template <typename Body>
  void Guard(Body body);
  void UnaryKey(const char* action);
  void WheelStep(int delta);
  long double ValueOf(const std::string& text) const;  // resolves names; throws CalcFailure

  Ports ports_;
  const MessageTable& messages_;
};

}  // namespace veltox
