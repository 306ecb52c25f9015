#include "core/Calculator.h"

#include <cerrno>

#include "core/NumberText.h"
#include "core/OperationEvaluator.h"
#include "core/ResultFormat.h"
#include "engineering/NumberViews.h"
#include "files/IniFile.h"
#include "sheet/SheetFiles.h"

namespace veltox {

namespace {

// Drops the last character of a UTF-8 text (a pasted constant name may be Cyrillic).
void DropLastCharacter(std::string& text) {
  if (text.empty()) return;
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  text.erase(i);
}

}  // namespace

template <typename Body>
void Calculator::Guard(Body body) {
  try {
    body();
  } catch (...) {
    ReportFailure(FailureKind::Other, "#001", false, false);
  }
}

Calculator::Calculator(Ports ports, const MessageTable& messages)
    : constants(ports.dialogs, messages),
      search(ports.dialogs, messages),
      ports_(ports),
      messages_(messages) {
  commands.statusCount = messages_[Msg::Count] + "0";
}

void Calculator::ReportFailure(FailureKind kind, const char* otherCode, bool conversion,
                               bool domain) {
  switch (kind) {
    case FailureKind::Overflow:
      ports_.dialogs.ShowError("#011", messages_[Msg::Overflow]);
      return;
    case FailureKind::Underflow:
      ports_.dialogs.ShowError("#012", messages_[Msg::Underflow]);
      return;
    case FailureKind::Conversion:
      if (conversion) {
        ports_.dialogs.ShowError("#015", messages_[Msg::ErrorPrefix] + messages_[Msg::NotNumeric]);
        return;
      }
      break;
    case FailureKind::Other:
      break;
  }
  if (domain && errno == EDOM) {
    ports_.dialogs.ShowError("#014", messages_[Msg::BadArgument]);
    return;
  }
  ports_.dialogs.ShowError(otherCode, messages_[Msg::Restart]);
}

// ---- number texts against the constants store ----

bool Calculator::CheckNumberText(const std::string& text, bool allowNames) {
  std::string t = text;
  if (allowNames && !t.empty() && !IsNumberText(t)) t = constants.LookupValue(t);
  if (t.empty()) t = "0";
  long double value;
  switch (ParseNumberText(t, value)) {
    case ParseStatus::Ok:
      return true;
    case ParseStatus::Overflow:
      ReportFailure(FailureKind::Overflow, "#001", true, false);
      return false;
    case ParseStatus::NotNumber:
      break;
  }
  ReportFailure(FailureKind::Conversion, "#001", true, false);
  return false;
}

std::string Calculator::ResolveNumberText(const std::string& text) const {
  if (IsNumberText(text)) return text;
  return constants.LookupValue(text);
}

long double Calculator::ValueOf(const std::string& text) const {
  // The empty text is 0, as the validation takes it; number #1 is empty until the first
  // operator, so "%" pressed first is an unknown action rather than a failure.
  long double value;
  switch (ParseNumberText(text.empty() ? "0" : ResolveNumberText(text), value)) {
    case ParseStatus::Ok:
      return value;
    case ParseStatus::Overflow:
      throw CalcFailure(FailureKind::Overflow);
    case ParseStatus::NotNumber:
      break;
  }
  throw CalcFailure(FailureKind::Conversion);
}

std::string Calculator::FormatResult(const std::string& text) {
  entry.calcHint = "Число без преобразований:" + text;
  if (settings.acrb) ports_.clipboard.SetText(text);
  const PrecisionSettings precision{settings.TipT, settings.kolvo, settings.okg, settings.dost};
  if (auto shown = FormatResultText(text, precision)) return *shown;
  ports_.dialogs.ShowError("#001", messages_[Msg::Restart]);
  return "Ошибка";
}

// ---- number entry ----

void Calculator::BeginNumberEntry() {
  if (entry.entryState == WaitingForNumber) {
    entry.calcText.clear();
    entry.entryState = Typing;
    return;
  }
  if (entry.entryState == ResultShown) {
    scce1Click();
    entry.calcText.clear();
    entry.entryState = Typing;
  }
}

void Calculator::NumButtonClick(const std::string& caption) {
  Guard([&] {
    BeginNumberEntry();
    entry.calcText += caption;
  });
}

void Calculator::bNull1Click(const std::string& caption) {
  Guard([&] {
    BeginNumberEntry();
    if (entry.calcText != caption) {
      entry.calcText += caption;
      CheckNumberText(entry.calcText, false);
    }
  });
}

void Calculator::sbbk2Click() {
  Guard([&] {
    DropLastCharacter(entry.calcText);
    if (entry.calcText.empty()) {
      entry.calcText = "0";
      entry.entryState = WaitingForNumber;
    }
  });
}

void Calculator::scce1Click() {
  Guard([&] {
    entry.calcText = "0";
    entry.entryState = WaitingForNumber;
    entry.tecText.clear();
    entry.pendingAction.clear();
    sheet.currentIndex = 0;
    sheet.recordCount = 0;
    // Slots 1 to 398 are reset; the flags stay.
    for (int i = 1; i <= SheetTable::sheetCapacity - 2; ++i) {
      Tlisthd& r = sheet.records[i];
      r.number1 = r.number2 = r.result = "0";
      r.action.clear();
    }
    commands.undoEnabled = commands.redoEnabled = commands.saveEnabled = false;
    views.dec = views.bin = views.oct = views.hex = "0";
    RefreshSheetWindow();
  });
}

// ---- operators and the evaluation step ----

void Calculator::dstvClick(const std::string& caption) {
  try {
    if (!entry.pendingAction.empty() && entry.entryState != WaitingForNumber) sbravnClick();
    if (entry.entryState == WaitingForNumber || entry.calcText == "0" || entry.calcText.empty()) {
      if (caption == "-") {
        entry.calcText = "-";
        entry.entryState = Typing;
        return;
      }
    }
    entry.pendingAction = caption;
    if (!CheckNumberText(entry.calcText, true)) return;
    entry.number1 = entry.calcText;
    entry.tecText = entry.calcText + " " + caption;
    entry.entryState = WaitingForNumber;
  } catch (const CalcFailure& f) {
    ReportFailure(f.Kind(), "#001", false, false);
  } catch (...) {
    ReportFailure(FailureKind::Other, "#001", false, false);
  }
}

void Calculator::sbravnClick() { Evaluate(EvalMode::Equals); }

void Calculator::Evaluate(EvalMode mode) {
  // A domain error left over from an earlier computation must not colour this one's report.
  errno = 0;
  try {
    if (mode == EvalMode::Equals || mode == EvalMode::Restore) {
      if (!CheckNumberText(entry.calcText, true)) return;
      entry.number2 = entry.calcText;
    }
    if (mode == EvalMode::Restore) ReadCurrentRecord();

    // Recorded before it is evaluated. Only a record appended by this evaluation receives its
    // result, so a refused append never overwrites the previous record's result.
    bool recorded = false;
    if (mode != EvalMode::Restore) {
      const std::string& action = entry.pendingAction;
      if (!action.empty() && action != "/" && action != "/%") recorded = AppendRecord();
      if ((mode == EvalMode::Equals || mode == EvalMode::Unary) && action == "/" &&
          entry.number2 != "0")
        recorded = AppendRecord();
      if (action == "/%" && ValueOf(entry.number1) * ValueOf(entry.number2) / 100 != 0)
        recorded = AppendRecord();
    }
    if (entry.pendingAction.empty()) return;

    entry.tecText = entry.number1 + " " + entry.pendingAction + " " + entry.number2;
    const long double value2 = ValueOf(entry.number2);
    const long double value1 = ValueOf(entry.number1);
    EvaluatorContext context{entry.pendingAction, angleFlag, views, ports_.dialogs, messages_};
    const std::string action = entry.pendingAction;
    const unsigned loads = sheet.loads;
    const std::string result = EvaluateOperation(value1, action, value2, context);
    const std::string shown = FormatResult(result);
    if (sheet.loads != loads) return;  // the autosave was loaded from the error window
    if (shown == "Err") {
      entry.tecText.clear();
      return;
    }
    if (shown == "NOT") return;

    entry.number1 = shown;
    entry.tecText += " = " + shown;
    entry.calcText = shown;
    long double shownValue;
    if (ParseNumberText(shown, shownValue) == ParseStatus::Ok) ShowNumberViews(views, shownValue);

    if (mode != EvalMode::Restore) {
      if (recorded) sheet.records[sheet.currentIndex].result = entry.number1;
      Autosave();
      UpdateUndoRedo();
    }
    RefreshSheetWindow();
    commands.saveEnabled = true;
    entry.entryState = ResultShown;
    entry.pendingAction.clear();
  } catch (const CalcFailure& f) {
    ReportFailure(f.Kind(), "#001r", false, true);
  } catch (...) {
    ReportFailure(FailureKind::Other, "#001r", false, true);
  }
}

bool Calculator::AppendRecord() {
  const int last = SheetTable::sheetCapacity - 1;
  if (sheet.currentIndex >= last) {
    ports_.dialogs.ShowError("#003", messages_[Msg::SheetFull]);
    return false;
  }
  if (sheet.recordCount == sheet.currentIndex) ++sheet.recordCount;
  ++sheet.currentIndex;
  if (sheet.recordCount > SheetTable::sheetCapacity - 2)
    ports_.dialogs.ShowError("#003", messages_[Msg::SheetFull]);
  Tlisthd& r = sheet.records[sheet.currentIndex];
  r.number1 = entry.number1;
  r.number2 = entry.number2;
  r.action = entry.pendingAction;
  r.flag = angleFlag;
  // The sheet changed: its views follow even when the evaluation then fails.
  RefreshSheetWindow();
  return true;
}

void Calculator::ReadCurrentRecord() {
  if (sheet.recordCount > SheetTable::sheetCapacity - 2)
    ports_.dialogs.ShowMessage(messages_[Msg::SheetFull]);
  const Tlisthd& r = sheet.records[sheet.currentIndex];
  entry.number1 = r.number1;
  entry.number2 = r.number2;
  entry.pendingAction = r.action;
  angleFlag = r.flag;
}

// ---- keypad operations ----

void Calculator::sbpmClick() {
  Guard([&] {
    if (!CheckNumberText(entry.calcText, false)) return;
    entry.calcText = StandardNumberText(-ValueOf(entry.calcText));
  });
}

void Calculator::UnaryKey(const char* action) {
  Guard([&] {
    if (!CheckNumberText(entry.calcText, false)) return;
    entry.number1 = entry.calcText;
    entry.number2 = "0";
    entry.pendingAction = action;
    Evaluate(EvalMode::Unary);
  });
}

void Calculator::sbsqrClick() { UnaryKey("sqr"); }
void Calculator::sbokgClick() { UnaryKey("Rn,00"); }
void Calculator::sbintClick() { UnaryKey("int"); }
void Calculator::SpeedButton19Click() { UnaryKey("x^2"); }

void Calculator::sb1dxClick() {
  Guard([&] {
    if (!CheckNumberText(entry.calcText, false)) return;
    entry.number1 = entry.calcText;
    entry.number2 = "0";
    if (entry.number1 == "0") {
      ports_.dialogs.ShowMessage(messages_[Msg::DivByZero]);
      return;
    }
    entry.pendingAction = "1/x";
    Evaluate(EvalMode::Unary);
  });
}

void Calculator::sbprcClick() {
  Guard([&] {
    if (!CheckNumberText(entry.calcText, false)) return;
    entry.number2 = entry.calcText;
    entry.pendingAction += "%";
    Evaluate(EvalMode::Percent);
  });
}

// ---- wheel and clipboard ----

void Calculator::WheelStep(int delta) {
  Guard([&] {
    if (!CheckNumberText(entry.calcText, false)) return;
    entry.calcText = StandardNumberText(ValueOf(entry.calcText) + delta);
  });
}

void Calculator::FormMouseWheelUp() { WheelStep(1); }
void Calculator::FormMouseWheelDown() { WheelStep(-1); }

void Calculator::copy1Click() { ports_.clipboard.SetText(entry.calcText); }

void Calculator::paste1Click() {
  std::string text = ports_.clipboard.GetText();
  // A copied cell or line usually ends with a line break; only the first line is a number.
  const auto end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.erase(end);
  if (!text.empty()) entry.calcText = text;
}

// ---- keeping the windows in step ----

void Calculator::UpdateUndoRedo() {
  commands.undoEnabled = sheet.currentIndex >= 2;
  commands.redoEnabled = sheet.currentIndex < sheet.recordCount;
}

void Calculator::RefreshSheetWindow() {
  commands.statusCount = messages_[Msg::Count] + std::to_string(sheet.recordCount);
  ++commands.sheetRevision;
}

void Calculator::Autosave() {
  if (dataFolder.empty()) return;
  OpenFile(*this, dataFolder + kAutosaveFile, FileMode::Save, FileKind::Sheet, true);
  // Most evaluations leave the memory alone; its file is rewritten only when it would change.
  const std::string memoryFile = dataFolder + kMemoryFile;
  if (memory.written != memory.texts || !FileExists(memoryFile))
    OpenFile(*this, memoryFile, FileMode::Save, FileKind::Memory, true);
}

void Calculator::LoadAutosave() {
  if (dataFolder.empty()) return;
  OpenFile(*this, dataFolder + kAutosaveFile, FileMode::Load, FileKind::Sheet, true);
}

}  // namespace veltox
