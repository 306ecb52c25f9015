#include "operations/ActionSheet.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/Calculator.h"
#include "core/CatchAndReport.h"
#include "core/NumberText.h"
#include "engineering/OperationEvaluator.h"
#include "operations/EvaluationStep.h"
#include "sheet/SaveFile.h"

namespace veltox {

namespace {

// A record's number as a value: the empty text is 0, a constant's name its current value. A
// number beyond the range stays an overflow; it names no constant.
std::optional<FailureKind> ReadRecordNumber(const ConstantsStore& constants,
                                            const std::string& text, long double& value) {
  if (text.empty()) {
    value = 0;
    return std::nullopt;
  }
  const std::optional<FailureKind> failure = ReadNumber(text, value);
  if (failure != FailureKind::Conversion) return failure;
  return ReadNumber(ResolveNumberText(constants, text), value);
}

// The standard number text of a record's number; a text that is no number stays as it is.
std::string StandardText(const ConstantsStore& constants, const std::string& text) {
  long double value;
  if (!ReadRecordNumber(constants, text, value)) return StandardNumberText(value);
  return text;
}

// The evaluator's answer; not a number when the expression cannot be computed: a number that
// does not resolve, a failure, an unknown action, or a domain error of the math library. The
// operands are finite numbers, so only a domain error makes a result not a number: errno may
// still hold an earlier one and must stay for the evaluator's own report.
Evaluation Compute(const ConstantsStore& constants, EvaluatorContext& context,
                   const std::string& number1, const std::string& action,
                   const std::string& number2) {
  const auto resolve = [&](const std::string& text, long double& value) {
    const std::optional<FailureKind> failure = ReadRecordNumber(constants, text, value);
    if (!failure) return Evaluation{Evaluation::Kind::Number, {}};
    ReportFailure(context.dialogs, context.messages, *failure, "#001", FailureScope::ConvertsText);
    return Evaluation{Evaluation::Kind::Failed, {}};
  };
  long double value1 = 0, value2 = 0;
  if (Evaluation e = resolve(number2, value2); !e.IsNumber()) return e;
  if (Evaluation e = resolve(number1, value1); !e.IsNumber()) return e;
  Evaluation result = EvaluateOperation(value1, action, value2, context);
  if (result.IsNumber() && result.text == "NAN") result.kind = Evaluation::Kind::Failed;
  return result;
}

// What a recomputation may change, as it stood before: the state a refused one goes back to.
// It is held in memory, not taken from the autosave, whose last write may have failed and left
// an older sheet on disk.
struct SheetBefore {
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

void ReportLinkLost(DialogGate& dialogs, const MessageTable& m, const std::string& oldResult,
                    const std::string& number1) {
  dialogs.ShowError("#002", m[Msg::LinkLost] + oldResult + m[Msg::NotEqual] + number1);
}

// The standard text of the negated value; false when the text is no number.
bool NegatedText(const std::string& text, std::string& negated) {
  long double value;
  if (ParseNumberText(text, value) != ParseStatus::Ok) return false;
  negated = StandardNumberText(-value);
  return true;
}

}  // namespace

void Undo(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (calc.sheet.currentIndex < 2) return;
    --calc.sheet.currentIndex;
    calc.UpdateUndoRedo();
    Evaluate(calc, EvalMode::Restore);
    calc.commands.redoEnabled = true;
  });
}

void Redo(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (calc.sheet.currentIndex >= calc.sheet.recordCount) return;
    ++calc.sheet.currentIndex;
    calc.UpdateUndoRedo();
    Evaluate(calc, EvalMode::Restore);
    calc.commands.undoEnabled = true;
  });
}

bool ReturnToRecord(Calculator& calc, int line) {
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

int EditRecord(Calculator& calc, int line) {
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

void DeleteRecord(Calculator& calc, int line) {
  CatchAndReport(calc, [&] {
    SheetTable& sheet = calc.sheet;
    const int k = line + 1;
    // A line without a record means the list is out of step; deleting would hit another.
    if (line < 0 || k > sheet.recordCount) return;
    Autosave(calc);
    if (k < sheet.recordCount) {
      // Taken whether or not the autosave could be written.
      const SheetBefore before{calc.sheet, calc.angleFlag};
      const ConstantsStore& constants = calc.constants;
      EvaluatorContext context = EvaluatorContextIn(calc);
      auto& records = sheet.records;
      // The deleted record's number #1 flows into its successor, whose link is tested against
      // the deleted result.
      std::string flowing = StandardText(constants, records[k].number1);
      std::string oldResult = records[k].result;
      // Each record moves up whole; the last slot keeps its copy, as a shift leaves it.
      std::copy(records.begin() + k + 1, records.begin() + sheet.recordCount + 1,
                records.begin() + k);
      std::string number1;
      for (int i = k; i < sheet.recordCount; ++i) {
        ExpressionRecord& r = records[i];
        const std::string old = StandardText(constants, oldResult);
        long double value1;
        const bool isNumber = !ReadRecordNumber(constants, r.number1, value1);
        if (isNumber && StandardNumberText(value1) == old) {
          number1 = flowing;
        } else if (isNumber && StandardNumberText(-value1) == old) {
          if (!NegatedText(flowing, number1)) number1 = flowing;
        } else {
          ReportLinkLost(context.dialogs, context.messages, old,
                         isNumber ? StandardNumberText(value1) : r.number1);
          break;
        }
        calc.angleFlag = r.flag;
        const Evaluation computed = Compute(constants, context, number1, r.action, r.number2);
        if (!computed.IsNumber()) {
          if (!AskToContinue(calc, before)) return;
          // Yes: the record keeps its values, and the chain goes on from its stored result.
          oldResult = r.result;
          flowing = StandardText(constants, r.result);
          continue;
        }
        oldResult.swap(r.result);
        r.number1 = number1;
        r.number2 = StandardText(constants, r.number2);
        r.result = StandardText(constants, computed.text);
        flowing = r.result;
      }
      calc.RefreshSheetWindow();
    }
    if (sheet.recordCount == 1) {
      ClearAll(calc);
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
    const NumberCheckContext check = NumberCheckIn(calc);
    if (!CheckNumberText(check, number1, true) || !CheckNumberText(check, number2, true)) return;
    SheetTable& sheet = calc.sheet;
    if (start >= 1 && start <= sheet.recordCount) {
      const SheetBefore before{calc.sheet, calc.angleFlag};
      const ConstantsStore& constants = calc.constants;
      EvaluatorContext context = EvaluatorContextIn(calc);
      std::string oldResult = ResolveNumberText(constants, sheet.records[start].result);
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
        const Evaluation evaluation = Compute(constants, context, *in1, *act, *in2);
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
          ReportLinkLost(context.dialogs, context.messages, oldResult, next.number1);
          break;
        }
        if (!allFollowing) break;  // the link is tested, the successor left as it is
        if (linked) {
          chained = r.result;
        } else if (!NegatedText(r.result, chained)) {
          ReportLinkLost(context.dialogs, context.messages, oldResult, next.number1);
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
