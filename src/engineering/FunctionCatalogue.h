#pragma once
// The engineering actions of the evaluator: trigonometry with an angle unit, hyperbolic
// functions, logarithms, powers and roots, the factorial, shifts by ten and the unit changes.
// Each takes number #1 (a) and number #2 (b); the one-operand actions ignore b.

#include <cstdint>

#include "core/CalcFailure.h"
#include "core/EngineeringViews.h"
#include "core/MessageTable.h"

namespace veltox {

// What the engineering actions read and change besides their operands.
struct CatalogueState {
  std::uint8_t& angleFlag;  // 1 degrees, 0 radians
  EngineeringViews& views;  // status line and the Grad/Rad buttons
  const MessageTable& messages;
};

// A value still to be written as the standard number text, or one of the fixed texts "1" and
// "0" that some actions answer for special arguments.
struct CatalogueResult {
  long double value = 0;
  const char* text = nullptr;
};

using CatalogueHandler = CatalogueResult (*)(long double a, long double b, CatalogueState& state);

namespace catalogue {

CatalogueResult Modulus(long double a, long double b, CatalogueState& state);            // "mod"
CatalogueResult TenthOf(long double a, long double b, CatalogueState& state);            // "x/10"
CatalogueResult TenTimes(long double a, long double b, CatalogueState& state);           // "x*10"
CatalogueResult Cube(long double a, long double b, CatalogueState& state);               // "x^3"
CatalogueResult TenToThe(long double a, long double b, CatalogueState& state);           // "10^x"
CatalogueResult Power(long double a, long double b, CatalogueState& state);              // "x^y"
CatalogueResult PiToThe(long double a, long double b, CatalogueState& state);            // "pi^x"
CatalogueResult EToThe(long double a, long double b, CatalogueState& state);             // "e^x"
CatalogueResult TwoToThe(long double a, long double b, CatalogueState& state);           // "2^x"
CatalogueResult ToDegrees(long double a, long double b, CatalogueState& state);          // "tograd"
CatalogueResult ToRadians(long double a, long double b, CatalogueState& state);          // "torad"
CatalogueResult NaturalLog(long double a, long double b, CatalogueState& state);         // "log"
CatalogueResult Exponential(long double a, long double b, CatalogueState& state);        // "exp"
CatalogueResult DecimalLog(long double a, long double b, CatalogueState& state);         // "lg10"
CatalogueResult CubeRoot(long double a, long double b, CatalogueState& state);           // "sqr^3"
CatalogueResult Root(long double a, long double b, CatalogueState& state);               // "sqr^y"
CatalogueResult Factorial(long double a, long double b, CatalogueState& state);          // "n!"
CatalogueResult ArcSine(long double a, long double b, CatalogueState& state);            // "asin"
CatalogueResult ArcCosine(long double a, long double b, CatalogueState& state);          // "acos"
CatalogueResult ArcTangent(long double a, long double b, CatalogueState& state);         // "atg"
CatalogueResult ArcCotangent(long double a, long double b, CatalogueState& state);       // "actg"
CatalogueResult ArcSecant(long double a, long double b, CatalogueState& state);          // "asc"
CatalogueResult ArcCosecant(long double a, long double b, CatalogueState& state);        // "acsc"
CatalogueResult Sine(long double a, long double b, CatalogueState& state);               // "sin"
CatalogueResult Cosine(long double a, long double b, CatalogueState& state);             // "cos"
CatalogueResult Tangent(long double a, long double b, CatalogueState& state);            // "tg"
CatalogueResult Cotangent(long double a, long double b, CatalogueState& state);          // "ctg"
CatalogueResult Secant(long double a, long double b, CatalogueState& state);             // "sc"
CatalogueResult Cosecant(long double a, long double b, CatalogueState& state);           // "csc"
CatalogueResult HyperbolicSine(long double a, long double b, CatalogueState& state);     // "sinh"
CatalogueResult HyperbolicCosine(long double a, long double b, CatalogueState& state);   // "cosh"
CatalogueResult HyperbolicTangent(long double a, long double b, CatalogueState& state);  // "tgh"
CatalogueResult HyperbolicCotangent(long double a, long double b, CatalogueState& state);  // "ctgh"
CatalogueResult HyperbolicSecant(long double a, long double b, CatalogueState& state);     // "sch"
CatalogueResult HyperbolicCosecant(long double a, long double b, CatalogueState& state);   // "csch"

// The constants of the catalogue, bit for bit.
long double Pd();  // the double nearest to pi, as an extended value
long double E();   // the library's exponential of 1

}  // namespace catalogue
}  // namespace veltox
