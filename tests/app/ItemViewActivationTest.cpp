// A list whose palette looks the same in the front and behind is not repainted as its window
// changes between the two; one whose selection colour differs still is.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QPalette>
#include <QWidget>

#include "app/support/PaintCounter.h"
#include "ui/ItemViewActivation.h"

namespace veltox {
namespace {

// Paints of the list's viewport after its window comes to the front and goes behind again.
int PaintsOnActivation(bool sameLookBehind) {
  QWidget window;
  auto* list = new QListWidget(&window);
  list->setGeometry(0, 0, 200, 120);
  for (int i = 0; i < 20; ++i) list->addItem(QStringLiteral("%1 + 1 = %2").arg(i).arg(i + 1));
  list->setCurrentRow(3);
  if (!sameLookBehind) {
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
    list->setPalette(palette);
  }
  SkipActivationRepaints(*list);
  window.show();
  QCoreApplication::processEvents();
  test::PaintCounter counter(list->viewport());
  for (const QEvent::Type type : {QEvent::WindowActivate, QEvent::WindowDeactivate}) {
    QEvent event(type);
    QCoreApplication::sendEvent(&window, &event);
    QCoreApplication::processEvents();
  }
  return counter.paints;
}

TEST(ItemViewActivationTest, OnlyAListThatLooksDifferentBehindIsRepainted) {
  EXPECT_EQ(PaintsOnActivation(true), 0);
  EXPECT_GT(PaintsOnActivation(false), 0);
}

}  // namespace
}  // namespace veltox
