// The sheet's scroll bar: a new range or position repaints it only where it then looks
// different, and it always looks as a plain scroll bar in the same place.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QScrollBar>

#include "app/support/PaintCounter.h"
#include "ui/SteadyScrollBar.h"

namespace veltox {
namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(SteadyScrollBarTest, ANewRangeRepaintsTheBarOnlyWhereItLooksDifferent) {
  struct Step {
    const char* what;
    int maximum;
    int value;
    bool repainted;
  };
  const Step steps[] = {
      {"a line more, the slider where it was", 398, 398, false},
      {"another line more", 399, 399, false},
      {"far fewer lines: a longer slider", 10, 10, true},
      {"off the end: the lower arrow comes alive", 10, 9, true},
      {"at the top", 10, 0, true},
      {"the same place again", 10, 0, false},
  };
  SteadyScrollBar steady(Qt::Vertical);
  QScrollBar plain(Qt::Vertical);
  for (QScrollBar* bar : {static_cast<QScrollBar*>(&steady), &plain}) {
    bar->resize(17, 331);
    bar->setPageStep(23);
    bar->setRange(0, 397);
    bar->setValue(397);
    bar->show();
  }
  Settle();
  test::PaintCounter count(&steady);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    count.paints = 0;
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&steady), &plain}) {
      bar->setRange(0, step.maximum);
      bar->setValue(step.value);
    }
    Settle();
    EXPECT_EQ(count.paints > 0, step.repainted);
    EXPECT_EQ(steady.grab().toImage(), plain.grab().toImage());
  }
}

}  // namespace
}  // namespace veltox
