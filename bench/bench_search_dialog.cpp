// The search through the real dialog on the offscreen platform: 700 constants with the
// dialog's list, progress bar and status line painted and pending input handled after each
// constant, as the user sees it. And what making the engineering window and the two constant
// dialogs costs the deferred start-up.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "NullPorts.h"
#include "core/Calculator.h"
#include "windows/AddConstantDialog.h"
#include "windows/ConstantSearchDialog.h"
#include "windows/EditDialog.h"
#include "windows/EngineeringWindow.h"

namespace {

using namespace veltox;

// 0: one match; 1: every tenth constant matches; 2: every constant matches.
void BM_SearchDialog(benchmark::State& state) {
  bench::NullPorts ports;
  MessageTable messages;
  Calculator calc(ports.ports(), messages);
  for (int i = 0; i < ConstantsStore::kCapacity; ++i) {
    const std::string n = std::to_string(i);
    calc.constants.PutAt(i, "const" + n, "6,67E-" + n, "12.05.2004 || 14:30:00");
  }
  AddConstantDialog editor(calc);
  ConstantSearchDialog dialog(calc, editor);
  dialog.ShowSearch();
  QApplication::processEvents();
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("FindEdit"));
  auto* find = dialog.findChild<QPushButton*>(QStringLiteral("FindButton"));
  auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ConstList"));
  const char* texts[] = {"const351", "5", "const"};
  edit->setText(QLatin1String(texts[state.range(0)]));
  // By name; part of the field (the second group's second item) for the many matches.
  if (state.range(0) != 0)
    dialog.findChild<QWidget*>(QStringLiteral("RG2"))->findChildren<QRadioButton*>().at(1)->click();
  for (auto _ : state) {
    find->click();
    QApplication::processEvents();  // the last repaint, as the user sees the end
  }
  state.counters["found"] = list->count();
  dialog.hide();
}

void BM_MakeEngineeringWindows(benchmark::State& state) {
  bench::NullPorts ports;
  MessageTable messages;
  Calculator calc(ports.ports(), messages);
  EditDialog editor(calc);
  for (auto _ : state) {
    EngineeringWindow ing(calc, editor);
    AddConstantDialog add(calc);
    ConstantSearchDialog find(calc, add);
    benchmark::DoNotOptimize(&find);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::RegisterBenchmark("BM_SearchDialog", BM_SearchDialog)
      ->Arg(0)
      ->Arg(1)
      ->Arg(2)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_MakeEngineeringWindows", BM_MakeEngineeringWindows)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
