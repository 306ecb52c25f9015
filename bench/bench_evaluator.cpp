// One evaluation of the operation evaluator, result text included. The target for "+" is
// well under a microsecond a call, and for each engineering action under a microsecond too
// (the factorial of 1754, 1754 multiplications, aside).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "NullPorts.h"
#include "core/EngineeringViews.h"
#include "core/MessageTable.h"
#include "core/NumberText.h"
#include "core/Ports.h"
#include "engineering/OperationEvaluator.h"

namespace {

using namespace veltox;

// Shared timing loop of every benchmark in this program. The context is built once, before the
// loop, so its construction is not timed; whatever an evaluation leaves in it is still there for
// the next iteration.
void EvaluateOne(benchmark::State& state, const std::string& action, long double a, long double b) {
  // A separate string for the context, so the action passed to each call stays the same.
  std::string pending = action;
  std::uint8_t angleFlag = 1;
  EngineeringViews views;
  bench::NullPorts dialogs;
  MessageTable messages;
  unsigned loads = 0;
  DialogGate gate{dialogs, loads};
  EvaluatorContext ctx{pending, angleFlag, views, gate, messages};
  for (auto _ : state) {
    // Without this the compiler could treat a as a known constant and move work out of the loop.
    benchmark::DoNotOptimize(a);
    Evaluation result = EvaluateOperation(a, action, b, ctx);
    benchmark::DoNotOptimize(result);
  }
}

void BM_Plus(benchmark::State& state) { EvaluateOne(state, "+", 1234.5678L, 0.125L); }
void BM_DividePercent(benchmark::State& state) { EvaluateOne(state, "/%", 200, 7); }
void BM_SquareRoot(benchmark::State& state) { EvaluateOne(state, "sqr", 2, 0); }
// The nearest two-decimal value is -3.00, so the rounding carries through both decimals into the
// integer part.
void BM_RoundTwoDecimals(benchmark::State& state) { EvaluateOne(state, "Rn,00", -2.996L, 0); }

BENCHMARK(BM_Plus);
BENCHMARK(BM_DividePercent);
BENCHMARK(BM_SquareRoot);
BENCHMARK(BM_RoundTwoDecimals);

// Every engineering action once, in degrees, on an argument of its usual range.
struct EngineeringCase {
  // A pointer to a literal keeps the struct usable in the constexpr table below.
  const char* action;
  long double a;
  // 0 also means "no second operand" to the naming code below, which then leaves it out.
  long double b;
};
// An action may appear more than once, as sqr^3 and n! do, because the argument is part of the
// benchmark's name. 1E4000 lies far beyond the range of a double, and 1754 is the largest argument
// whose factorial fits an 80-bit long double.
constexpr EngineeringCase kEngineering[] = {
    {"mod", -5.25L, 0},    {"x/10", 1234.5L, 0}, {"x*10", 1234.5L, 0}, {"x^3", -1.5L, 0},
    {"10^x", 2.5L, 0},     {"x^y", 2.5L, 7.25L}, {"pi^x", 2.5L, 0},    {"e^x", 2.5L, 0},
    {"2^x", 10.5L, 0},     {"tograd", 1.25L, 0}, {"torad", 45, 0},     {"log", 2, 0},
    {"exp", 2, 0},         {"lg10", 2, 0},       {"sqr^3", 27, 0},     {"sqr^3", 10, 0},
    {"sqr^3", 1E4000L, 0}, {"sqr^y", 81, 4},     {"n!", 20, 0},        {"n!", 1754, 0},
    {"asin", 0.5L, 0},     {"acos", 0.5L, 0},    {"atg", 2, 0},        {"actg", 2, 0},
    {"asc", 2, 0},         {"acsc", 2, 0},       {"sin", 30, 0},       {"cos", 30, 0},
    {"tg", 30, 0},         {"ctg", 30, 0},       {"sc", 30, 0},        {"csc", 30, 0},
    {"sinh", 30, 0},       {"cosh", 30, 0},      {"tgh", 30, 0},       {"ctgh", 30, 0},
    {"sch", 30, 0},        {"csch", 30, 0},
};

// The initializer runs before main, so the cases are registered by the time BENCHMARK_MAIN looks
// for them. The bool exists only to trigger it.
[[maybe_unused]] const bool kEngineeringRegistered = [] {
  for (const EngineeringCase& c : kEngineering) {
    // The case sqr^y with 81 and 4 becomes "BM_Engineering/sqr^y/81;4".
    const std::string name = "BM_Engineering/" + std::string(c.action) + "/" +
                             StandardNumberText(c.a) +
                             (c.b != 0 ? ";" + StandardNumberText(c.b) : "");
    // The case is captured by value because the function runs long after this loop has ended.
    benchmark::RegisterBenchmark(
        name.c_str(), [c](benchmark::State& state) { EvaluateOne(state, c.action, c.a, c.b); });
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
