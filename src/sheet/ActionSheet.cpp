#include "sheet/ActionSheet.h"

#include <algorithm>
#include <cerrno>

#include "core/Calculator.h"
#include "core/CatchAndReport.h"
#include "core/NumberText.h"
#include "core/OperationEvaluator.h"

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
  return ParseNumberText(calc.ResolveNumberText(text), value);
}

// The standard number text of a record's number; a text that is no number stays as it is.
std::string StandardText(const Calculator& calc, const std::string& text) {
  long double value;
  if (ValueOfText(calc, text, value) == ParseStatus::Ok) return StandardNumberText(value);
  return text;
}

// The evaluator's result text, or false when the expression cannot be computed: a number
// that does not resolve, "Err", "NOT", or a domain error of the math library.
bool Compute(Calculator& calc, const std::string& number1, const std::string& action,
             const std::string& number2, std::string& result) {
  const auto resolve = [&calc](const std::string& text, long double& value) {
    const ParseStatus status = ValueOfText(calc, text, value);
    if (status == ParseStatus::Ok) return true;
    calc.ReportFailure(
        status == ParseStatus::Overflow ? FailureKind::Overflow : FailureKind::Conversion, "#001",
        true, false);
    return false;
  };
  long double value1 = 0, value2 = 0;
  if (!resolve(number2, value2) || !resolve(number1, value1)) return false;
  errno = 0;
  EvaluatorContext context{calc.entry.pendingAction, calc.angleFlag, calc.views,
                           calc.ports().dialogs, calc.messages()};
  result = EvaluateOperation(value1, action, value2, context);
  return result != "Err" && result != "NOT" && errno != EDOM;
}

// After a failed computation. No brings back the autosave written before the change.
bool AskToContinue(Calculator& calc) {
  const MessageTable& m = calc.messages();
  if (calc.ports().dialogs.Ask(m[Msg::ErrorPrefix] + m[Msg::Continue], Question::WarningYesNo) ==
      Answer::Yes)
    return true;
  calc.LoadAutosave();
  return false;
}

void ReportLinkLost(Calculator& calc, const std::string& oldResult, const std::string& number1) {
  const MessageTable& m = calc.messages();
  calc.ports().dialogs.ShowError("#002", m[Msg::LinkLost] + oldResult + m[Msg::NotEqual] + number1);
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
    calc.Evaluate(EvalMode::Restore);
    calc.commands.redoEnabled = true;
  });
}

void RedoClick(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (calc.sheet.currentIndex >= calc.sheet.recordCount) return;
    ++calc.sheet.currentIndex;
    calc.UpdateUndoRedo();
    calc.Evaluate(EvalMode::Restore);
    calc.commands.undoEnabled = true;
  });
}

std::string RecordLine(const Calculator& calc, int n) {
  if (n < 0 || n >= SheetTable::sheetCapacity) return {};
  const Tlisthd& r = calc.sheet.records[n];
  std::string line;
  line.reserve(r.number1.size() + r.action.size() + r.number2.size() + r.result.size() + 5);
  line.append(r.number1).append(" ").append(r.action).append(" ").append(r.number2);
  line.append(" = ").append(r.result);
  return line;
}

bool ReturnClick(Calculator& calc, int line) {
  bool restored = false;
  CatchAndReport(calc, [&] {
    if (line < 0) return;
    if (line >= calc.sheet.recordCount) {
      calc.ports().dialogs.ShowError("#006", calc.messages()[Msg::CannotReturn]);
      return;
    }
    calc.sheet.currentIndex = line + 1;
    calc.UpdateUndoRedo();
    calc.Evaluate(EvalMode::Restore);
    restored = true;
  });
  return restored;
}

void YdalitClick(Calculator& calc, int line) {
  CatchAndReport(calc, [&] {
    SheetTable& sheet = calc.sheet;
    const int k = line + 1;
    // A line without a record means the list is out of step; deleting would hit another.
    if (line < 0 || k > sheet.recordCount) return;
    // The error window can load the autosave under any report; that sheet then stands.
    const unsigned loads = sheet.loads;
    calc.Autosave();
    if (sheet.loads != loads) return;
    if (k < sheet.recordCount) {
      auto& records = sheet.records;
      // The deleted record's number #1 flows into its successor, whose link is tested against
      // the deleted result.
      std::string flowing = StandardText(calc, records[k].number1);
      std::string oldResult = records[k].result;
      // Each record moves up whole; the last slot keeps its copy, as a shift leaves it.
      std::copy(records.begin() + k + 1, records.begin() + sheet.recordCount + 1,
                records.begin() + k);
      std::string number1, result;
      for (int i = k; i < sheet.recordCount; ++i) {
        Tlisthd& r = records[i];
        const std::string old = StandardText(calc, oldResult);
        long double value1;
        const bool isNumber = ValueOfText(calc, r.number1, value1) == ParseStatus::Ok;
        if (isNumber && StandardNumberText(value1) == old) {
          number1 = flowing;
        } else if (isNumber && StandardNumberText(-value1) == old) {
          if (!NegatedText(flowing, number1)) number1 = flowing;
        } else {
          ReportLinkLost(calc, old, isNumber ? StandardNumberText(value1) : r.number1);
          if (sheet.loads != loads) return;
          break;
        }
        calc.angleFlag = r.flag;
        const bool computed = Compute(calc, number1, r.action, r.number2, result);
        // The error window may have loaded the autosave meanwhile: that sheet stands.
        if (sheet.loads != loads) return;
        if (!computed) {
          if (!AskToContinue(calc)) return;
          // Yes: the record keeps its values, and the chain goes on from its stored result.
          oldResult = r.result;
          flowing = StandardText(calc, r.result);
          continue;
        }
        oldResult.swap(r.result);
        r.number1 = number1;
        r.number2 = StandardText(calc, r.number2);
        r.result = StandardText(calc, result);
        flowing = r.result;
      }
      calc.RefreshSheetWindow();
    }
    if (sheet.recordCount == 1) {
      calc.scce1Click();
      return;
    }
    --sheet.recordCount;
    sheet.currentIndex = sheet.recordCount;
    calc.UpdateUndoRedo();
    // The list loses its line even when the restore below stops early.
    calc.RefreshSheetWindow();
    calc.Evaluate(EvalMode::Restore);
  });
}

void RecomputeChain(Calculator& calc, const std::string& number1, const std::string& action,
                    bool allFollowing, int start, const std::string& number2) {
  CatchAndReport(calc, [&] {
    if (!calc.CheckNumberText(number1, true) || !calc.CheckNumberText(number2, true)) return;
    SheetTable& sheet = calc.sheet;
    if (start >= 1 && start <= sheet.recordCount) {
      const unsigned loads = sheet.loads;
      std::string oldResult = calc.ResolveNumberText(sheet.records[start].result);
      std::string result, negated;
      // Number #1 of the next record, taken from the result before it. It is written into
      // the record only with that record's own new result.
      std::string chained;
      // The start record takes the given texts; each following one its own.
      const std::string* in1 = &number1;
      const std::string* act = &action;
      const std::string* in2 = &number2;
      for (int i = start;; ++i) {
        Tlisthd& r = sheet.records[i];
        calc.angleFlag = r.flag;
        bool computed = Compute(calc, *in1, *act, *in2, result);
        if (computed) {
          result = calc.FormatResult(result);
          computed = result != "Ошибка";  // reported by FormatResult
        }
        // The error window may have loaded the autosave meanwhile: that sheet stands.
        if (sheet.loads != loads) return;
        if (!computed) {
          if (!AskToContinue(calc)) return;
          // Yes: the record keeps all its values, and its stored result flows on as if it had
          // been computed, so the chain resumes from the stored values.
        } else {
          if (in1 != &r.number1) r.number1 = *in1;
          if (in2 != &r.number2) r.number2 = *in2;
          if (act != &r.action) r.action = *act;
          r.result.swap(result);
        }
        if (i >= sheet.recordCount) break;
        Tlisthd& next = sheet.records[i + 1];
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
    calc.Evaluate(EvalMode::Restore);
  });
}

void RecomputeWholeSheet(Calculator& calc) {
  // Nothing to recompute; the closing restore would read the unused slot 0 and its flag.
  if (calc.sheet.recordCount == 0) return;
  const Tlisthd& first = calc.sheet.records[1];
  RecomputeChain(calc, first.number1, first.action, true, 1, first.number2);
}

}  // namespace veltox
