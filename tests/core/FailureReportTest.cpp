/*
 * Runs a table of failures through FailureReportFor and compares the code and text that come back.
 * The kind is weighed together with the handler's scope and the errno value, so one kind can give
 * different reports: a Conversion is #015 where texts are converted, #014 where functions are
 * computed and errno is EDOM, and the handler's own code in the Plain scope.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/FailureReport.h"

namespace veltox {
namespace {

// Every handler and the evaluator show these; the texts are the message table's.
TEST(FailureReportTest, GivesEachFailureItsCodeAndMessage) {
  const MessageTable m;
  struct Case {
    FailureKind kind;
    FailureScope scope;
    // Handed over as an argument, so a row needs no failing math call to set the real errno.
    int errnoValue;
    const char* code;
    // A std::string rather than a pointer, because the #015 rows join two table texts into a new
    // one.
    std::string text;
  };
  const Case cases[] = {
      {FailureKind::Overflow, FailureScope::Plain, 0, "#011", m[Msg::Overflow]},
      {FailureKind::Overflow, FailureScope::ComputesFunctions, EDOM, "#011", m[Msg::Overflow]},
      {FailureKind::Overflow, FailureScope::ConvertsText, 0, "#011", m[Msg::Overflow]},
      {FailureKind::Underflow, FailureScope::Plain, 0, "#012", m[Msg::Underflow]},
      {FailureKind::Underflow, FailureScope::ComputesFunctions, EDOM, "#012", m[Msg::Underflow]},
      // A text that is no number, only where the handler converts texts.
      {FailureKind::Conversion, FailureScope::ConvertsText, 0, "#015",
       m[Msg::ErrorPrefix] + m[Msg::NotNumeric]},
      {FailureKind::Conversion, FailureScope::ConvertsText, EDOM, "#015",
       m[Msg::ErrorPrefix] + m[Msg::NotNumeric]},
      {FailureKind::Conversion, FailureScope::Plain, 0, "#004", m[Msg::Restart]},
      {FailureKind::Conversion, FailureScope::ComputesFunctions, EDOM, "#014", m[Msg::BadArgument]},
      // A domain error, only where the handler computes functions.
      {FailureKind::Other, FailureScope::ComputesFunctions, EDOM, "#014", m[Msg::BadArgument]},
      {FailureKind::Other, FailureScope::ComputesFunctions, ERANGE, "#004", m[Msg::Restart]},
      {FailureKind::Other, FailureScope::Plain, EDOM, "#004", m[Msg::Restart]},
      {FailureKind::Other, FailureScope::ConvertsText, EDOM, "#004", m[Msg::Restart]},
  };
  for (const Case& c : cases) {
    // Here #004 is the handler's own code. It comes back with the restart text when no more
    // specific rule applies, as for Other with ERANGE.
    const FailureReport report = FailureReportFor(c.kind, "#004", c.scope, c.errnoValue);
    const auto what = testing::Message() << "kind " << static_cast<int>(c.kind) << " scope "
                                         << static_cast<int>(c.scope) << " errno " << c.errnoValue;
    EXPECT_STREQ(report.code, c.code) << what;
    EXPECT_EQ(report.Text(m), c.text) << what;
  }
}

}  // namespace
}  // namespace veltox
