#include "engineering/OperationEvaluator.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/CalcFailure.h"
#include "core/ExtendedArithmetic.h"
#include "core/FailureReport.h"
#include "core/NumberText.h"
#include "engineering/FunctionCatalogue.h"

namespace veltox {
namespace {

using extended::Add;
using extended::Div;
using extended::Ext;
using extended::Fail;
using extended::Mul;
using extended::Sub;
using extended::ToDouble;

// The extended value nearest to 0,01 (a little below it); every percent action uses it.
const Ext kPercent = extended::FromBits(0x3FF8, 0xA3D70A3D70A3D70AULL);

// "Rn,00" works with the double values of these, not the extended ones.
constexpr Ext kHundredth = 0.01;
constexpr Ext kThousandth = 0.001;
constexpr Ext kHalfHundredth = 0.005;

// What an action produced: a value still to be written as standard text, a finished text,
// or the refusal of an explicit zero check.
struct Outcome {
  enum class Kind { Value, Text, ZeroDivisor };
  Kind kind = Kind::Value;
  Ext value = 0;
  std::string text;
};

Outcome ValueOf(Ext v) { return {Outcome::Kind::Value, v, {}}; }
Outcome TextOf(std::string t) { return {Outcome::Kind::Text, 0, std::move(t)}; }
Outcome ZeroDivisor() { return {Outcome::Kind::ZeroDivisor, 0, {}}; }

// a is number #1, b number #2; one-operand actions ignore b.
using Handler = Outcome (*)(Ext a, Ext b, EvaluatorContext& ctx);

Outcome Plus(Ext a, Ext b, EvaluatorContext&) { return ValueOf(Add(a, b)); }
Outcome Minus(Ext a, Ext b, EvaluatorContext&) { return ValueOf(Sub(a, b)); }
Outcome Times(Ext a, Ext b, EvaluatorContext&) { return ValueOf(Mul(a, b)); }

Outcome Divide(Ext a, Ext b, EvaluatorContext& ctx) {
  if (b == 0) {
    ctx.pendingAction.clear();
    return ZeroDivisor();
  }
  return ValueOf(Div(a, b));
}

// b per cent of a, always grouped as (a × c) × b.
Ext PercentOf(Ext a, Ext b) { return Mul(Mul(a, kPercent), b); }

Outcome PlusPercent(Ext a, Ext b, EvaluatorContext&) { return ValueOf(Add(PercentOf(a, b), a)); }
Outcome MinusPercent(Ext a, Ext b, EvaluatorContext&) { return ValueOf(Sub(a, PercentOf(a, b))); }
Outcome TimesPercent(Ext a, Ext b, EvaluatorContext&) { return ValueOf(PercentOf(a, b)); }

Outcome DividePercent(Ext a, Ext b, EvaluatorContext& ctx) {
  const Ext p = PercentOf(a, b);
  if (p == 0) {
    ctx.pendingAction.clear();
    return ZeroDivisor();
  }
  return ValueOf(Div(a, p));
}

// The library's domain error of a negative argument is a "NAN" result, not a failure.
Outcome SquareRoot(Ext a, Ext, EvaluatorContext&) { return ValueOf(std::sqrt(ToDouble(a))); }

Outcome Reciprocal(Ext a, Ext, EvaluatorContext&) {
  if (a == 0) return ZeroDivisor();  // the pending action stays
  return ValueOf(Div(1, a));
}

Outcome IntegerPart(Ext a, Ext, EvaluatorContext&) { return ValueOf(std::floor(ToDouble(a))); }

Outcome RoundTwoDecimals(Ext a, Ext, EvaluatorContext&) {
  const Ext fraction = Sub(a, std::floor(ToDouble(a)));
  // A fraction above one thousandth but below one hundredth ends in 01 rather than 00.
  if (fraction < kHundredth && fraction != 0 && fraction > kThousandth) a = Add(a, kHalfHundredth);
  return TextOf(TwoDecimalText(a));
}

Outcome Square(Ext a, Ext, EvaluatorContext&) { return ValueOf(Mul(a, a)); }

// An engineering action of the catalogue, in the shape of the table's handlers.
template <CatalogueHandler run>
Outcome FromCatalogue(Ext a, Ext b, EvaluatorContext& ctx) {
  CatalogueState state{ctx.angleFlag, ctx.views, ctx.messages};
  const CatalogueResult result = run(a, b, state);
  return result.text != nullptr ? TextOf(result.text) : ValueOf(result.value);
}

struct ActionEntry {
  std::string_view name;
  Handler run;
};

// Matched in this order, exactly and case-sensitively; the first equal name wins. The
// engineering actions follow "x^2" in the order of their catalogue.
constexpr ActionEntry kActions[] = {
    {"+", Plus},         {"-", Minus},         {"/", Divide},         {"*", Times},
    {"+%", PlusPercent}, {"-%", MinusPercent}, {"/%", DividePercent}, {"*%", TimesPercent},
    {"sqr", SquareRoot}, {"1/x", Reciprocal},  {"int", IntegerPart},  {"Rn,00", RoundTwoDecimals},
    {"x^2", Square},
};

constexpr ActionEntry kEngineeringActions[] = {
    {"mod", FromCatalogue<catalogue::Modulus>},
    {"x/10", FromCatalogue<catalogue::TenthOf>},
    {"x*10", FromCatalogue<catalogue::TenTimes>},
    {"x^3", FromCatalogue<catalogue::Cube>},
    {"10^x", FromCatalogue<catalogue::TenToThe>},
    {"x^y", FromCatalogue<catalogue::Power>},
    {"pi^x", FromCatalogue<catalogue::PiToThe>},
    {"e^x", FromCatalogue<catalogue::EToThe>},
    {"2^x", FromCatalogue<catalogue::TwoToThe>},
    {"tograd", FromCatalogue<catalogue::ToDegrees>},
    {"torad", FromCatalogue<catalogue::ToRadians>},
    {"log", FromCatalogue<catalogue::NaturalLog>},
    {"exp", FromCatalogue<catalogue::Exponential>},
    {"lg10", FromCatalogue<catalogue::DecimalLog>},
    {"sqr^3", FromCatalogue<catalogue::CubeRoot>},
    {"sqr^y", FromCatalogue<catalogue::Root>},
    {"n!", FromCatalogue<catalogue::Factorial>},
    {"asin", FromCatalogue<catalogue::ArcSine>},
    {"acos", FromCatalogue<catalogue::ArcCosine>},
    {"atg", FromCatalogue<catalogue::ArcTangent>},
    {"actg", FromCatalogue<catalogue::ArcCotangent>},
    {"asc", FromCatalogue<catalogue::ArcSecant>},
    {"acsc", FromCatalogue<catalogue::ArcCosecant>},
    {"sin", FromCatalogue<catalogue::Sine>},
    {"cos", FromCatalogue<catalogue::Cosine>},
    {"tg", FromCatalogue<catalogue::Tangent>},
    {"ctg", FromCatalogue<catalogue::Cotangent>},
    {"sc", FromCatalogue<catalogue::Secant>},
    {"csc", FromCatalogue<catalogue::Cosecant>},
    {"sinh", FromCatalogue<catalogue::HyperbolicSine>},
    {"cosh", FromCatalogue<catalogue::HyperbolicCosine>},
    {"tgh", FromCatalogue<catalogue::HyperbolicTangent>},
    {"ctgh", FromCatalogue<catalogue::HyperbolicCotangent>},
    {"sch", FromCatalogue<catalogue::HyperbolicSecant>},
    {"csch", FromCatalogue<catalogue::HyperbolicCosecant>},
};

const ActionEntry* FindAction(std::string_view name) {
  for (const ActionEntry& entry : kActions)
    if (entry.name == name) return &entry;
  for (const ActionEntry& entry : kEngineeringActions)
    if (entry.name == name) return &entry;
  return nullptr;
}

// An action's failure: a domain error of the math library is "#014", anything else "#001".
FailureReport ReportFor(FailureKind kind, int errnoValue) {
  return FailureReportFor(kind, "#001", FailureScope::ComputesFunctions, errnoValue);
}

// Throws only SheetReplaced.
void Show(EvaluatorContext& ctx, const FailureReport& report) {
  try {
    ctx.dialogs.ShowError(report.code, report.Text(ctx.messages));
  } catch (const SheetReplaced&) {
    throw;
  } catch (...) {
    // The caller only needs to know it failed; a failing error window must not take it down.
  }
}

}  // namespace

std::string_view Evaluation::HintText() const {
  switch (kind) {
    case Kind::Number:
      return text;
    case Kind::Failed:
      return "Err";
    case Kind::Unknown:
      break;
  }
  return "NOT";
}

Evaluation EvaluateOperation(long double a, const std::string& action, long double b,
                             EvaluatorContext& ctx) {
  // errno is left as it is: a domain error of an earlier computation still makes a failure
  // "#014".
  FailureReport report{"#001", Msg::Restart};
  try {
    const ActionEntry* entry = FindAction(action);
    if (entry == nullptr) return {Evaluation::Kind::Unknown, {}};
    Outcome outcome = entry->run(a, b, ctx);
    switch (outcome.kind) {
      case Outcome::Kind::Value:
        // A NaN from numbers can only be a library function's domain error. Not every math
        // library records it (MinGW's extended functions do not), so it is recorded here.
        if (std::isnan(outcome.value) && !std::isnan(a) && !std::isnan(b)) errno = EDOM;
        return {Evaluation::Kind::Number, StandardNumberText(outcome.value)};
      case Outcome::Kind::Text:
        return {Evaluation::Kind::Number, std::move(outcome.text)};
      case Outcome::Kind::ZeroDivisor:
        report = {"#010", Msg::DivByZero};
        break;
    }
  } catch (const ArithmeticFailure& failure) {
    report = ReportFor(failure.Kind(), failure.ErrnoValue());
  } catch (const CalcFailure& failure) {
    report = ReportFor(failure.Kind(), errno);
  } catch (...) {
    report = ReportFor(FailureKind::Other, errno);
  }
  Show(ctx, report);
  return {Evaluation::Kind::Failed, {}};
}

}  // namespace veltox
