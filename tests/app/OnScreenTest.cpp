// Centring on the screen, as the dialogs that open in the middle of it do.

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "core/Calculator.h"
#include "support/FakePorts.h"
#include "ui/OnScreen.h"
#include "windows/EditDialog.h"

namespace veltox {
namespace {

QPoint ScreenCentre() { return QGuiApplication::primaryScreen()->availableGeometry().center(); }

TEST(CentreOnScreenTest, PutsTheWindowsMiddleOnTheScreensMiddle) {
  ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
  // Odd and even sizes: the middle of an odd size is a whole pixel, of an even one it is not.
  const QSize sizes[] = {{392, 148}, {287, 166}, {301, 211}, {1, 1}};
  for (const QSize& size : sizes) {
    QDialog window;
    window.setFixedSize(size);
    window.move(3, 5);
    CentreOnScreen(window);
    EXPECT_EQ(window.frameGeometry().center(), ScreenCentre())
        << size.width() << "x" << size.height();
    // Shown, the frame is known and counts as well.
    window.show();
    window.move(0, 0);
    CentreOnScreen(window);
    EXPECT_EQ(window.frameGeometry().center(), ScreenCentre())
        << size.width() << "x" << size.height() << " shown";
    window.hide();
  }
}

TEST(CentreOnScreenTest, TheEditDialogOpensCentredAgain) {
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc(fake.ports(), messages);
  EditDialog form(calc);
  form.Prepare(0);
  form.ShowPrepared();
  // Opened again from elsewhere, once its frame is known.
  form.hide();
  form.move(0, 0);
  form.ShowPrepared();
  EXPECT_EQ(form.frameGeometry().center(), ScreenCentre());
  form.hide();
}

}  // namespace
}  // namespace veltox
