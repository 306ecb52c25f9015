/*
 * Carries a calculation from the typed digit to the recorded and shown result. Typing edits
 * entry.inputText, an operator moves that text to number1 and sets pendingAction, and Evaluate
 * supplies or takes number2, appends a record, computes and puts the result back into inputText.
 * entryState decides what the next digit does: it replaces the text in WaitingForNumber, extends
 * it in Typing, and starts a new sheet in ResultShown. The operands stay texts until they are
 * computed, so a constant's name can stand where a number does.
 */
#include "operations/EvaluationStep.h"

#include <limits>
#include <optional>

#include "core/CatchAndReport.h"
#include "core/ExtendedArithmetic.h"
#include "core/NumberText.h"
#include "core/ResultFormat.h"
#include "engineering/NumberViews.h"
#include "engineering/OperationEvaluator.h"
#include "operations/SheetArchive.h"
#include "sheet/SaveFile.h"

namespace veltox {

namespace {

// Drops the last character of a UTF-8 text (a pasted constant name may be Cyrillic).
void DropLastCharacter(std::string& text) {
  if (text.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. "2Ж" is 32 D0 96: i
  // moves from 96 to D0, and erasing from there leaves "2" rather than half a letter.
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  text.erase(i);
}

// Resolves names; throws CalcFailure. The empty text is 0, as the validation takes it:
// number #1 is empty until the first operator, so "%" pressed first is an unknown action
// rather than a failure.
long double ValueOf(const ConstantsStore& constants, const std::string& text) {
  return NumberValue(text.empty() ? "0" : ResolveNumberText(constants, text));
}

// "/%" is recorded when number #1 × number #2 / 100 is not zero. The product is checked as the
// evaluator's arithmetic is: beyond the range it is an overflow, before anything is recorded.
bool DividePercentIsRecorded(const ConstantsStore& constants, const EntryFields& entry) {
  const long double value1 = ValueOf(constants, entry.number1);
  const long double value2 = ValueOf(constants, entry.number2);
  // 50 and 20 give 10, so a record is made; a zero on either side gives 0 and none is.
  return extended::Div(extended::Mul(value1, value2), 100) != 0;
}

// The value a shown result stands for; the texts of values that are not finite included.
std::optional<long double> ShownValue(const std::string& text) {
  // These three texts are matched before the parser sees them. A text that is neither one of them
  // nor a number gives nullopt, and Evaluate then leaves the number views as they were.
  if (text == "NAN") return std::numeric_limits<long double>::quiet_NaN();
  if (text == "INF") return std::numeric_limits<long double>::infinity();
  if (text == "-INF") return -std::numeric_limits<long double>::infinity();
  long double value;
  if (ParseNumberText(text, value) == ParseStatus::Ok) return value;
  return std::nullopt;
}

// Prepares both operands itself, because Evaluate does not read inputText in Unary mode; number2
// is a filler "0". The reciprocal of "0" ends with a message before Evaluate, so it leaves no
// record.
void UnaryKey(Calculator& calc, UnaryFunction function) {
  CatchAndReport(calc, [&] {
    EntryFields& entry = calc.entry;
    if (!CheckNumberText(NumberCheckIn(calc), entry.inputText, false)) return;
    entry.number1 = entry.inputText;
    entry.number2 = "0";
    if (function == UnaryFunction::Reciprocal && entry.number1 == "0") {
      calc.dialogs.ShowMessage(calc.messages()[Msg::DivByZero]);
      return;
    }
    entry.pendingAction = ActionText(function);
    Evaluate(calc, EvalMode::Unary);
  });
}

std::string_view TypedText(ZeroKey key) {
  switch (key) {
    case ZeroKey::Zero:
      return "0";
    case ZeroKey::DoubleZero:
      return "00";
    case ZeroKey::DecimalComma:
      return ",";
  }
  return {};
}

void WheelStep(Calculator& calc, int delta) {
  CatchAndReport(calc, [&] {
    std::string& input = calc.entry.inputText;
    if (!CheckNumberText(NumberCheckIn(calc), input, false)) return;
    // The step is added to the resolved value, so a constant's name is replaced by a number: a
    // name worth 3 becomes the text of 4 on WheelUp. entryState stays, so a digit typed while
    // waiting still replaces the stepped number.
    input = StandardNumberText(ValueOf(calc.constants, input) + delta);
  });
}

}  // namespace

// These texts are stored in the records and compared in Evaluate ("/", "/%"), and Percent builds
// its actions by adding "%" to them. Changing one means changing those places too.
std::string_view ActionText(Operator op) {
  switch (op) {
    case Operator::Plus:
      return "+";
    case Operator::Minus:
      return "-";
    case Operator::Multiply:
      return "*";
    case Operator::Divide:
      return "/";
  }
  return {};
}

// Mind the names: "sqr" is the square root here, and the square is "x^2".
std::string_view ActionText(UnaryFunction function) {
  switch (function) {
    case UnaryFunction::SquareRoot:
      return "sqr";
    case UnaryFunction::Square:
      return "x^2";
    case UnaryFunction::Reciprocal:
      return "1/x";
    case UnaryFunction::RoundToHundredths:
      return "Rn,00";
    case UnaryFunction::IntegerPart:
      return "int";
  }
  return {};
}

EvaluatorContext EvaluatorContextIn(Calculator& calc) {
  return {calc.entry.pendingAction, calc.angleFlag, calc.views, calc.dialogs, calc.messages()};
}

Shown FormatResult(Calculator& calc, const Evaluation& result) {
  const std::string_view raw = result.HintText();
  std::string& hint = calc.entry.inputHint;
  // The hint and the clipboard take the raw text, before the precision settings are applied to the
  // shown one.
  hint.assign(calc.messages()[Msg::RawResultHint]).append(raw);
  if (calc.settings.copyResults) calc.ports().clipboard.SetText(std::string(raw));
  if (!result.IsNumber()) return {};
  const SettingsFields& s = calc.settings;
  const PrecisionSettings precision{s.precisionType, s.decimalCount, s.roundDecimals,
                                    s.padWithZeros};
  if (auto shown = FormatResultText(result.text, precision)) return {std::move(*shown)};
  calc.dialogs.ShowError("#001", calc.messages()[Msg::Restart]);
  return {calc.messages()[Msg::FailedResult], true};
}

// ---- number entry ----

void BeginNumberEntry(Calculator& calc) {
  EntryFields& entry = calc.entry;
  if (entry.entryState == WaitingForNumber) {
    entry.inputText.clear();
    entry.entryState = Typing;
    return;
  }
  if (entry.entryState == ResultShown) {
    // ClearAll archives the old sheet and leaves "0" and WaitingForNumber, so the text and state
    // are set again after it. Typing 7 over a shown result gives "7" on an empty sheet, not "07".
    ClearAll(calc);
    entry.inputText.clear();
    entry.entryState = Typing;
  }
}

void TypeDigit(Calculator& calc, int digit) {
  CatchAndReport(calc, [&] {
    BeginNumberEntry(calc);
    // digit must be 0 to 9, whose characters follow one another.
    calc.entry.inputText += static_cast<char>('0' + digit);
  });
}

void TypeZeroOrComma(Calculator& calc, ZeroKey key) {
  CatchAndReport(calc, [&] {
    BeginNumberEntry(calc);
    const std::string_view text = TypedText(key);
    // Skipped only when the input is exactly the key's text: 0 on "0" stays "0", while 0 on "10"
    // gives "100".
    if (calc.entry.inputText != text) {
      calc.entry.inputText += text;
      CheckNumberText(NumberCheckIn(calc), calc.entry.inputText, false);
    }
  });
}

void Backspace(Calculator& calc) {
  CatchAndReport(calc, [&] {
    DropLastCharacter(calc.entry.inputText);
    // The input is never left empty by this key. Deleting the 7 of "7" shows "0" in the waiting
    // state, so typing 5 next gives "5" and not "05".
    if (calc.entry.inputText.empty()) {
      calc.entry.inputText = "0";
      calc.entry.entryState = WaitingForNumber;
    }
  });
}

void ClearAll(Calculator& calc) {
  CatchAndReport(calc, [&] {
    // The autosave of the sheet about to go is on disk first (mostly long since).
    WaitForFileWrites(calc);
    // Must come before the reset below, which overwrites the records and their count.
    ArchiveSheet(calc);
    EntryFields& entry = calc.entry;
    SheetTable& sheet = calc.sheet;
    entry.inputText = "0";
    entry.entryState = WaitingForNumber;
    entry.expressionText.clear();
    entry.pendingAction.clear();
    sheet.currentIndex = 0;
    sheet.recordCount = 0;
    // Slots 1 to 398 are reset; the flags stay.
    for (int i = 1; i <= SheetTable::sheetCapacity - 2; ++i) {
      ExpressionRecord& r = sheet.records[i];
      r.number1 = r.number2 = r.result = "0";
      r.action.clear();
    }
    CommandState& commands = calc.commands;
    commands.undoEnabled = commands.redoEnabled = commands.saveEnabled = false;
    ResetNumberViews(calc.views);
    calc.RefreshSheetWindow();
  });
}

// ---- operators and the evaluation step ----

void PressOperator(Calculator& calc, Operator op) {
  CatchAndReport(calc, [&] {
    EntryFields& entry = calc.entry;
    const std::string action(ActionText(op));
    // Chains operations: in 2 + 3 *, the "+" is evaluated first and its 5 becomes number1 of the
    // "*". In WaitingForNumber no second number has been typed, so 2 + * merely replaces the "+"
    // by "*".
    if (!entry.pendingAction.empty() && entry.entryState != WaitingForNumber) Equals(calc);
    if (entry.entryState == WaitingForNumber || entry.inputText == "0" || entry.inputText.empty()) {
      // A minus with no number before it starts a negative one. After 2 +, it makes the input "-"
      // and returns with "+" still pending, so 3 and "=" compute 2 + -3.
      if (op == Operator::Minus) {
        entry.inputText = "-";
        entry.entryState = Typing;
        return;
      }
    }
    entry.pendingAction = action;
    if (!CheckNumberText(NumberCheckIn(calc), entry.inputText, true)) return;
    entry.number1 = entry.inputText;
    entry.expressionText = entry.inputText + " " + action;
    entry.entryState = WaitingForNumber;
  });
}

void Equals(Calculator& calc) { Evaluate(calc, EvalMode::Equals); }

// The mode says where the operands come from. Equals takes number2 from the input, Unary and
// Percent find both numbers set by their callers, and Restore reads them from the current record,
// then neither appends nor autosaves.
void Evaluate(Calculator& calc, EvalMode mode) {
  CatchAndReport(
      calc, "#001r",
      [&] {
        EntryFields& entry = calc.entry;
        if (mode == EvalMode::Equals || mode == EvalMode::Restore) {
          if (!CheckNumberText(NumberCheckIn(calc), entry.inputText, true)) return;
          entry.number2 = entry.inputText;
        }
        if (mode == EvalMode::Restore) ReadCurrentRecord(calc);

        // Recorded before it is evaluated. Only a record appended by this evaluation receives
        // its result, so a refused append never overwrites the previous record's result.
        Appended appended = Appended::No;
        if (mode != EvalMode::Restore) {
          const std::string& action = entry.pendingAction;
          // The three conditions exclude one another, so at most one record is appended. Plain
          // division is recorded only when number2 is not "0": 8 / 0 is still passed to the
          // evaluator but leaves no record.
          if (!action.empty() && action != "/" && action != "/%") appended = AppendRecord(calc);
          if ((mode == EvalMode::Equals || mode == EvalMode::Unary) && action == "/" &&
              entry.number2 != "0")
            appended = AppendRecord(calc);
          if (action == "/%" && DividePercentIsRecorded(calc.constants, entry))
            appended = AppendRecord(calc);
        }
        // A "=" with nothing pending ends here, without a record or a new result.
        if (entry.pendingAction.empty()) return;

        entry.expressionText = entry.number1 + " " + entry.pendingAction + " " + entry.number2;
        const long double value2 = ValueOf(calc.constants, entry.number2);
        const long double value1 = ValueOf(calc.constants, entry.number1);
        EvaluatorContext context = EvaluatorContextIn(calc);
        const std::string action = entry.pendingAction;
        const Evaluation result = EvaluateOperation(value1, action, value2, context);
        const Shown shown = FormatResult(calc, result);
        // Both early returns skip the autosave and leave pendingAction, entryState and the input
        // text as they were.
        switch (result.kind) {
          case Evaluation::Kind::Failed:
            entry.expressionText.clear();
            return;
          case Evaluation::Kind::Unknown:
            return;
          case Evaluation::Kind::Number:
            break;
        }

        // The shown text, not the raw value, is what the next operation starts from. If the
        // settings round 1 / 3 to 0,33, multiplying by 3 gives 0,99.
        entry.number1 = shown.text;
        entry.expressionText += " = " + shown.text;
        entry.inputText = shown.text;
        if (const auto value = ShownValue(shown.text)) ShowNumberViews(calc.views, *value);

        if (mode != EvalMode::Restore) {
          // The result goes into the record before Autosave, so that the file holds it.
          if (appended == Appended::Yes)
            calc.sheet.records[calc.sheet.currentIndex].result = entry.number1;
          Autosave(calc);
          calc.UpdateUndoRedo();
        }
        calc.RefreshSheetWindow();
        calc.commands.saveEnabled = true;
        entry.entryState = ResultShown;
        // With the action cleared, a second "=" does nothing and the next operator does not
        // evaluate again.
        entry.pendingAction.clear();
      },
      FailureScope::ComputesFunctions);
}

Appended AppendRecord(Calculator& calc) {
  SheetTable& sheet = calc.sheet;
  const MessageTable& m = calc.messages();
  const int last = SheetTable::sheetCapacity - 1;
  if (sheet.currentIndex >= last) {
    calc.dialogs.ShowError("#003", m[Msg::SheetFull]);
    return Appended::No;
  }
  // The count grows only when the current record is the last. With 5 records and the current one
  // at 3 after two undos, the new one overwrites record 4, the count stays 5 and record 5 remains.
  if (sheet.recordCount == sheet.currentIndex) ++sheet.recordCount;
  ++sheet.currentIndex;
  // A warning only: with slots up to 399, the 399th record is still written, and the append after
  // it is refused above.
  if (sheet.recordCount > SheetTable::sheetCapacity - 2)
    calc.dialogs.ShowError("#003", m[Msg::SheetFull]);
  ExpressionRecord& r = sheet.records[sheet.currentIndex];
  r.number1 = calc.entry.number1;
  r.number2 = calc.entry.number2;
  r.action = calc.entry.pendingAction;
  // Kept per record, so that ReadCurrentRecord can bring back the angle unit the record was
  // computed with.
  r.flag = calc.angleFlag;
  // The sheet changed: its views follow even when the evaluation then fails.
  calc.RefreshSheetWindow();
  return Appended::Yes;
}

void ReadCurrentRecord(Calculator& calc) {
  SheetTable& sheet = calc.sheet;
  if (sheet.recordCount > SheetTable::sheetCapacity - 2)
    calc.dialogs.ShowMessage(calc.messages()[Msg::SheetFull]);
  // The stored result is not read: Evaluate computes it anew from these fields.
  const ExpressionRecord& r = sheet.records[sheet.currentIndex];
  calc.entry.number1 = r.number1;
  calc.entry.number2 = r.number2;
  calc.entry.pendingAction = r.action;
  // Slot 0 is never written: its flag is no angle unit the user chose.
  if (sheet.currentIndex > 0) calc.angleFlag = r.flag;
}

// ---- keypad operations ----

void ChangeSign(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (!CheckNumberText(NumberCheckIn(calc), calc.entry.inputText, false)) return;
    calc.entry.inputText = StandardNumberText(-ValueOf(calc.constants, calc.entry.inputText));
  });
}

void TakeSquareRoot(Calculator& calc) { UnaryKey(calc, UnaryFunction::SquareRoot); }
void RoundToHundredths(Calculator& calc) { UnaryKey(calc, UnaryFunction::RoundToHundredths); }
void TakeIntegerPart(Calculator& calc) { UnaryKey(calc, UnaryFunction::IntegerPart); }
void TakeSquare(Calculator& calc) { UnaryKey(calc, UnaryFunction::Square); }
void TakeReciprocal(Calculator& calc) { UnaryKey(calc, UnaryFunction::Reciprocal); }

void Percent(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (!CheckNumberText(NumberCheckIn(calc), calc.entry.inputText, false)) return;
    calc.entry.number2 = calc.entry.inputText;
    // The pending operator takes its percent form, "+" becoming "+%", while number1 stays as
    // PressOperator set it. number2 is filled here because Evaluate does not read the input in
    // Percent mode.
    calc.entry.pendingAction += "%";
    Evaluate(calc, EvalMode::Percent);
  });
}

// ---- wheel and clipboard ----

void WheelUp(Calculator& calc) { WheelStep(calc, 1); }
void WheelDown(Calculator& calc) { WheelStep(calc, -1); }

void CopyNumber(Calculator& calc) { calc.ports().clipboard.SetText(calc.entry.inputText); }

void PasteNumber(Calculator& calc) {
  // Only the first line can be a number; the port refuses an overlong one without a copy.
  std::optional<std::string> line = calc.ports().clipboard.GetFirstLine(kMaxNumberOrNameLength);
  if (!line) {
    ReportFailure(calc, FailureKind::Conversion, "#001", FailureScope::ConvertsText);
    return;
  }
  // An empty line leaves the input alone without a report, unlike a missing one. The pasted text
  // is not checked here; the operator, "=" and function keys check it when they use it.
  if (!line->empty()) calc.entry.inputText = std::move(*line);
}

}  // namespace veltox
