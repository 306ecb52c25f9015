// A window during which the sheet is replaced ends the step: the gate throws SheetReplaced, and
// CatchAndReport ends the step there without a further report.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/Calculator.h"
#include "core/CatchAndReport.h"
#include "core/DialogGate.h"
#include "support/FakePorts.h"

namespace veltox {
namespace {

// Runs `during` inside every window that runs the program's own code while it is open.
class LoadingDialogs : public test::RecordingDialogs {
 public:
  std::function<void()> during;

  void ShowError(const std::string& code, const std::string& message) override {
    RecordingDialogs::ShowError(code, message);
    if (during) during();
  }
  void ShowMessage(const std::string& text) override {
    RecordingDialogs::ShowMessage(text);
    if (during) during();
  }
  Answer Ask(const std::string& text, Question kind, const std::string& title = {}) override {
    const Answer answer = RecordingDialogs::Ask(text, kind, title);
    if (during) during();
    return answer;
  }
  std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override {
    auto text = RecordingDialogs::InputText(title, prompt, initial);
    if (during) during();
    return text;
  }
};

struct GateCall {
  const char* name;
  std::function<void(DialogGate&)> call;
};

const GateCall kGateCalls[] = {
    {"ShowError", [](DialogGate& gate) { gate.ShowError("#001", "m"); }},
    {"ShowMessage", [](DialogGate& gate) { gate.ShowMessage("m"); }},
    {"Ask", [](DialogGate& gate) { EXPECT_EQ(gate.Ask("q", Question::YesNoCancel), Answer::Yes); }},
    {"InputText",
     [](DialogGate& gate) {
       EXPECT_EQ(gate.InputText("t", "p", "i"), std::optional<std::string>("x"));
     }},
};

TEST(DialogGateTest, ThrowsOnlyWhenTheSheetWasLoadedWhileItsWindowWasOpen) {
  for (const GateCall& c : kGateCalls) {
    SCOPED_TRACE(c.name);
    LoadingDialogs dialogs;
    unsigned loads = 0;
    DialogGate gate{dialogs, loads};
    const auto queueAnswers = [&] {
      dialogs.QueueAnswer(Answer::Yes);
      dialogs.QueueInput("x");
    };

    // Loads before the window are not the window's doing.
    loads = 7;
    queueAnswers();
    EXPECT_NO_THROW(c.call(gate));

    dialogs.during = [&] { ++loads; };
    queueAnswers();
    EXPECT_THROW(c.call(gate), SheetReplaced);
  }
}

class CatchAndReportTest : public ::testing::Test {
 protected:
  CatchAndReportTest() {
    fakes.dialogs.onShowError = [this](const auto&) { ++calc.sheet.loads; };
  }

  test::FakePorts fakes;
  MessageTable messages;
  Calculator calc{fakes.ports(), messages};
};

TEST_F(CatchAndReportTest, AReplacedSheetEndsTheStepWithoutAnotherReport) {
  bool after = false;
  CatchAndReport(calc, [&] {
    calc.dialogs.ShowError("#003", "full");
    after = true;
  });
  EXPECT_FALSE(after);
  EXPECT_EQ(fakes.dialogs.ErrorCodes(), std::vector<std::string>{"#003"});
}

TEST_F(CatchAndReportTest, AReportWhoseWindowReplacedTheSheetEndsTheStepQuietly) {
  for (const FailureKind kind : {FailureKind::Overflow, FailureKind::Other}) {
    fakes.dialogs.ClearRecords();
    EXPECT_NO_THROW(CatchAndReport(calc, [&] { throw CalcFailure(kind); }));
    EXPECT_EQ(fakes.dialogs.errors.size(), 1u);
  }
}

// The steps a step runs (an undo runs the restoring evaluation) end on their own, and the
// outer step finishes its bookkeeping, as it does after any failure they report.
TEST_F(CatchAndReportTest, AnInnerStepEndsAndTheOuterOneGoesOn) {
  bool innerAfter = false, outerAfter = false;
  CatchAndReport(calc, [&] {
    CatchAndReport(calc, [&] {
      calc.dialogs.ShowError("#011", "m");
      innerAfter = true;
    });
    outerAfter = true;
  });
  EXPECT_FALSE(innerAfter);
  EXPECT_TRUE(outerAfter);
}

}  // namespace
}  // namespace veltox
