#pragma once
// The keypad and entry handlers of the main window and the evaluation step they run:
// validate the input, record the expression, evaluate it, show it and keep the autosave.

#include <string>
#include <string_view>

#include "core/Calculator.h"
#include "core/NumberCheck.h"
#include "core/NumberText.h"
#include "engineering/OperationEvaluator.h"

namespace veltox {

enum class EvalMode { Equals = 0, Restore = 1, Percent = 2, Unary = 3 };

// The keys that type their text only when the input field does not already hold just that.
enum class ZeroKey { Zero, DoubleZero, DecimalComma };
enum class Operator { Plus, Minus, Multiply, Divide };
// What the keypad does to the input field's number at once.
enum class UnaryFunction { SquareRoot, Square, Reciprocal, RoundToHundredths, IntegerPart };

// The action as the sheet records it and the evaluator reads it: "+", "sqr", "Rn,00", ...
std::string_view ActionText(Operator op);
std::string_view ActionText(UnaryFunction function);

// Number entry.
void BeginNumberEntry(Calculator& calc);
void TypeDigit(Calculator& calc, int digit);  // 1..9
void TypeZeroOrComma(Calculator& calc, ZeroKey key);
void Backspace(Calculator& calc);
void ClearAll(Calculator& calc);

// Operators and the evaluation step.
void PressOperator(Calculator& calc, Operator op);
void Equals(Calculator& calc);
void Evaluate(Calculator& calc, EvalMode mode);

// The parts of the state the evaluator reads and writes.
EvaluatorContext EvaluatorContextIn(Calculator& calc);

enum class Appended { Yes, No };
// No when the last slot is in use and nothing was written.
Appended AppendRecord(Calculator& calc);
void ReadCurrentRecord(Calculator& calc);

// Keypad operations.
void ChangeSign(Calculator& calc);
void TakeSquareRoot(Calculator& calc);
void TakeReciprocal(Calculator& calc);
void RoundToHundredths(Calculator& calc);
void TakeIntegerPart(Calculator& calc);
void TakeSquare(Calculator& calc);
void Percent(Calculator& calc);

// Wheel, clipboard.
void WheelUp(Calculator& calc);
void WheelDown(Calculator& calc);
void CopyNumber(Calculator& calc);
// A first line longer than kMaxNumberOrNameLength is "#015" at once, and the input stays.
void PasteNumber(Calculator& calc);

// A result as shown under the precision settings.
struct Shown {
  std::string text;     // the failed-result text when the conversion failed
  bool failed = false;  // "#001" has been reported
};
// Sets the input field's hint, and copies the result when the setting asks for it.
Shown FormatResult(Calculator& calc, const Evaluation& result);

}  // namespace veltox
