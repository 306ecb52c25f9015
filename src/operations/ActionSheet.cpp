#include "operations/ActionSheet.h"

#include <algorithm>
#include <cstdint>

#include "core/Calculator.h"
#include "core/CatchAndReport.h"
#include "operations/EvaluationStep.h"
#include "core/NumberText.h"
#include "engineering/OperationEvaluator.h"
#include "sheet/SaveFile.h"

namespace veltox {

namespace {

// A record's number as a value: the empty text is 0, a constant's name its current value.
ParseStatus ValueOfText(const Calculator& calc, const std::string& text, long double& value) {
  if (text.empty()) {
    value = 0;
    return ParseStatus::Ok;
  }
  const ParseStatus status = ParseNumberText(text, value);
  if (status != ParseStatus::NotNumber || IsNumberText(text)) return status;
  return ParseNumberText(ResolveNumberText(calc, text), value);
}

// The standard number text of a record's number; a text that is no number stays as it is.
std::string StandardText(const Calculator& calc, const std::string& text) {
  long double value;
  if (ValueOfText(calc, text, value) == ParseStatus::Ok) return StandardNumberText(value);
  return text;
}

// The evaluator's answer; not a number when the expression cannot be computed: a number that
// does not resolve, a failure, an unknown action, or a domain error of the math library. The
// operands are finite numbers, so only a domain error makes a result not a number: errno may
// still hold an earlier one and must stay for the evaluator's own report.
Evaluation Compute(Calculator& calc, const std::string& number1, const std::string& action,
                   const std::string& number2) {
  const auto resolve = [&calc](const std::string& text, long double& value) {
    const ParseStatus status = ValueOfText(calc, text, value);
    if (status == ParseStatus::Ok) return Evaluation{Evaluation::Kind::Number, {}};
    ReportFailure(calc,
                  status == ParseStatus::Overflow ? FailureKind::Overflow : FailureKind::Conversion,
                  "#001", FailureScope::ConvertsText);
    return Evaluation{Evaluation::Kind::Failed, {}};
  };
  long double value1 = 0, value2 = 0;
  if (Evaluation e = resolve(number2, value2); !e.IsNumber()) return e;
  if (Evaluation e = resolve(number1, value1); !e.IsNumber()) return e;
  EvaluatorContext context{calc.entry.pendingAction, calc.angleFlag, calc.views, calc.dialogs,
                           calc.messages()};
  Evaluation result = EvaluateOperation(value1, action, value2, context);
  if (result.IsNumber() && result.text == "NAN") result.kind = Evaluation::Kind::Failed;
  return result;
}

// What a recomputation may change, as it stood before: the state a refused one goes back to.
// It is held in memory, not taken from the autosave, whose last write may have failed and left
// an older sheet on disk.
struct SheetBefore {
  explicit SheetBefore(const Calculator& calc) : sheet(calc.sheet), angleFlag(calc.angleFlag) {}
  SheetTable sheet;
  std::uint8_t angleFlag;
};

// Puts the state back as loading a sheet file would, and the autosave with it.
void RestoreSheet(Calculator& calc, const SheetBefore& before) {
  const unsigned loads = calc.sheet.loads;
  calc.sheet = before.sheet;
  // The sheet was replaced: a window open around this step ends the step when it closes.
  calc.sheet.loads = loads + 1;
  calc.angleFlag = before.angleFlag;
  Autosave(calc);
  calc.UpdateUndoRedo();
  Evaluate(calc, EvalMode::Restore);
  calc.RefreshSheetWindow();
  calc.commands.saveEnabled = true;
}

// After a failed computation. No brings back the state from before the change.
bool AskToContinue(Calculator& calc, const SheetBefore& before) {
  const MessageTable& m = calc.messages();
  if (calc.dialogs.Ask(m[Msg::ErrorPrefix] + m[Msg::Continue], Question::WarningYesNo) ==
      Answer::Yes)
    return true;
  RestoreSheet(calc, before);
  return false;
}

void ReportLinkLost(Calculator& calc, const std::string& oldResult, const std::string& number1) {
  const MessageTable& m = calc.messages();
  calc.dialogs.ShowError("#002", m[Msg::LinkLost] + oldResult + m[Msg::NotEqual] + number1);
}

// The standard text of the negated value; false when the text is no number.
bool NegatedText(const std::string& text, std::string& negated) {
  long double value;
  if (ParseNumberText(text, value) != ParseStatus::Ok) return false;
  negated = StandardNumberText(-value);
  return true;
}

}  // namespace

void UndoClick(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (calc.sheet.currentIndex < 2) return;
    --calc.sheet.currentIndex;
    calc.UpdateUndoRedo();
    Evaluate(calc, EvalMode::Restore);
    calc.commands.redoEnabled = true;
  });
}

void RedoClick(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (calc.sheet.currentIndex >= calc.sheet.recordCount) return;
    ++calc.sheet.currentIndex;
    calc.UpdateUndoRedo();
    Evaluate(calc, EvalMode::Restore);
    calc.commands.undoEnabled = true;
  });
}

bool ReturnClick(Calculator& calc, int line) {
  bool restored = false;
  CatchAndReport(calc, [&] {
    if (line < 0) return;
    if (line >= calc.sheet.recordCount) {
      calc.dialogs.ShowError("#006", calc.messages()[Msg::CannotReturn]);
      return;
    }
    calc.sheet.currentIndex = line + 1;
    calc.UpdateUndoRedo();
    Evaluate(calc, EvalMode::Restore);
    restored = true;
  });
  return restored;
}

int EditSelectedClick(Calculator& calc, int line) {
  int record = 0;
  CatchAndReport(calc, [&] {
    if (line < 0 || line >= calc.sheet.recordCount) return;
    Autosave(calc);
    record = line + 1;
  });
  return record;
}

std::string PercentAction(const std::string& action) {
  if (action == "+" || action == "-" || action == "*" || action == "/") return action + "%";
  return action;
}

void DeleteRecordClick(Calculator& calc, int line) {
  CatchAndReport(calc, [&] {
    SheetTable& sheet = calc.sheet;
    const int k = line + 1;
    // A line without a record means the list is out of step; deleting would hit another.
    if (line < 0 || k > sheet.recordCount) return;
    Autosave(calc);
    if (k < sheet.recordCount) {
      // Taken whether or not the autosave could be written.
      const SheetBefore before(calc);
      auto& records = sheet.records;
      // The deleted record's number #1 flows into its successor, whose link is tested against
      // the deleted result.
      std::string flowing = StandardText(calc, records[k].number1);
      std::string oldResult = records[k].result;
      // Each record moves up whole; the last slot keeps its copy, as a shift leaves it.
      std::copy(records.begin() + k + 1, records.begin() + sheet.recordCount + 1,
                records.begin() + k);
      std::string number1;
      for (int i = k; i < sheet.recordCount; ++i) {
        ExpressionRecord& r = records[i];
        const std::string old = StandardText(calc, oldResult);
        long double value1;
        const bool isNumber = ValueOfText(calc, r.number1, value1) == ParseStatus::Ok;
        if (isNumber && StandardNumberText(value1) == old) {
          number1 = flowing;
        } else if (isNumber && StandardNumberText(-value1) == old) {
          if (!NegatedText(flowing, number1)) number1 = flowing;
        } else {
          ReportLinkLost(calc, old, isNumber ? StandardNumberText(value1) : r.number1);
          break;
        }
        calc.angleFlag = r.flag;
        const Evaluation computed = Compute(calc, number1, r.action, r.number2);
        if (!computed.IsNumber()) {
          if (!AskToContinue(calc, before)) return;
          // Yes: the record keeps its values, and the chain goes on from its stored result.
          oldResult = r.result;
          flowing = StandardText(calc, r.result);
          continue;
        }
        oldResult.swap(r.result);
        r.number1 = number1;
        r.number2 = StandardText(calc, r.number2);
        r.result = StandardText(calc, computed.text);
        flowing = r.result;
      }
      calc.RefreshSheetWindow();
    }
    if (sheet.recordCount == 1) {
      ResetClick(calc);
      return;
    }
    --sheet.recordCount;
    sheet.currentIndex = sheet.recordCount;
    calc.UpdateUndoRedo();
    // The list loses its line even when the restore below stops early.
    calc.RefreshSheetWindow();
    Evaluate(calc, EvalMode::Restore);
  });
}

void RecomputeChain(Calculator& calc, const std::string& number1, const std::string& action,
                    bool allFollowing, int start, const std::string& number2) {
  CatchAndReport(calc, [&] {
    if (!CheckNumberText(calc, number1, true) || !CheckNumberText(calc, number2, true)) return;
    SheetTable& sheet = calc.sheet;
    if (start >= 1 && start <= sheet.recordCount) {
      const SheetBefore before(calc);
      std::string oldResult = ResolveNumberText(calc, sheet.records[start].result);
      std::string result, negated;
      // Number #1 of the next record, taken from the result before it. It is written into
      // the record only with that record's own new result.
      std::string chained;
      // The start record takes the given texts; each following one its own.
      const std::string* in1 = &number1;
      const std::string* act = &action;
      const std::string* in2 = &number2;
      for (int i = start;; ++i) {
        ExpressionRecord& r = sheet.records[i];
        calc.angleFlag = r.flag;
        const Evaluation evaluation = Compute(calc, *in1, *act, *in2);
        bool computed = evaluation.IsNumber();
        if (computed) {
          Shown shown = FormatResult(calc, evaluation);
          computed = !shown.failed;
          result = std::move(shown.text);
        }
        if (!computed) {
          if (!AskToContinue(calc, before)) return;
          // Yes: the record keeps all its values, and its stored result flows on as if it had
          // been computed, so the chain resumes from the stored values.
        } else {
          if (in1 != &r.number1) r.number1 = *in1;
          if (in2 != &r.number2) r.number2 = *in2;
          if (act != &r.action) r.action = *act;
          r.result.swap(result);
        }
        if (i >= sheet.recordCount) break;
        ExpressionRecord& next = sheet.records[i + 1];
        const bool linked = next.number1 == oldResult;
        if (!linked && !(NegatedText(next.number1, negated) && negated == oldResult)) {
          ReportLinkLost(calc, oldResult, next.number1);
          break;
        }
        if (!allFollowing) break;  // the link is tested, the successor left as it is
        if (linked) {
          chained = r.result;
        } else if (!NegatedText(r.result, chained)) {
          ReportLinkLost(calc, oldResult, next.number1);
          break;
        }
        oldResult = next.result;
        in1 = &chained;
        act = &next.action;
        in2 = &next.number2;
      }
    }
    calc.RefreshSheetWindow();
    calc.UpdateUndoRedo();
    Evaluate(calc, EvalMode::Restore);
  });
}

void RecomputeWholeSheet(Calculator& calc) {
  // Nothing to recompute; the closing restore would read the unused slot 0 and its flag.
  if (calc.sheet.recordCount == 0) return;
  const ExpressionRecord& first = calc.sheet.records[1];
  RecomputeChain(calc, first.number1, first.action, true, 1, first.number2);
}

}  // namespace veltox
