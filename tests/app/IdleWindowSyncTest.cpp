// Bringing the painted windows in step with the window system once they are idle: nothing is
// painted and no pixel changes, a translucent window's included.

#include <gtest/gtest.h>
#include <qpa/qplatformbackingstore.h>

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QtTest/QTest>

#include "ui/IdleWindowSync.h"

namespace veltox {
namespace {

class CountedWindow : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    ++paints;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 128, 128, 200));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("42"));
  }
};

TEST(IdleWindowSyncTest, SyncingPaintsNothingAndKeepsEveryPixel) {
  for (const bool translucent : {false, true}) {
    SCOPED_TRACE(translucent ? "translucent" : "opaque");
    IdleWindowSync sync(nullptr, 1000, true);
    CountedWindow window;
    window.setAttribute(Qt::WA_TranslucentBackground, translucent);
    window.resize(120, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint(QRect(10, 10, 30, 12));
    const int paints = window.paints;
    ASSERT_GT(paints, 0);
    const QImage before = window.backingStore()->handle()->toImage().copy();

    sync.SyncPaintedWindows();
    QApplication::processEvents();
    EXPECT_EQ(window.paints, paints);
    EXPECT_EQ(window.backingStore()->handle()->toImage(), before);
  }
}

}  // namespace
}  // namespace veltox
