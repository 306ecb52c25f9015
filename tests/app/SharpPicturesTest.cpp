// The pictures at any scale of the screen: each is drawn, or picked from an image, with at least
// as many pixels as the screen shows it with, never blown up from a smaller one; and the main
// window with the sheet window beside it fits a laptop's screen at the scale laptops use.
// Also run by ctest at QT_SCALE_FACTOR 1.25, 1.5 and 2 (ui_at_scale_*).

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QToolButton>
#include <cmath>
#include <iostream>

#include "app/MainWindow.h"
#include "app/WindowShell.h"
#include "support/FakePorts.h"
#include "ui/ProgramIcon.h"
#include "windows/AboutDialog.h"
#include "windows/EditDialog.h"
#include "windows/SheetWindow.h"

namespace veltox {
namespace {

// The scales laptops use, and the one this run has.
QList<qreal> Scales() {
  QList<qreal> scales{1.0, 1.25, 1.5, 2.0};
  const qreal screen = qApp->devicePixelRatio();
  if (!scales.contains(screen)) scales.append(screen);
  return scales;
}

QImage Argb(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(SharpPicturesTest, TheProgramIconIsDrawnInTheScreensPixels) {
  const QIcon icon = ProgramIcon();
  for (const qreal scale : Scales())
    for (const int side : {16, 32, 48, 64}) {
      const int pixels = static_cast<int>(std::lround(side * scale));
      const QPixmap pixmap = icon.pixmap(QSize(side, side), scale);
      EXPECT_EQ(pixmap.width(), pixels) << side << " at " << scale;
      EXPECT_GE(pixmap.devicePixelRatio(), scale - 1e-9) << side << " at " << scale;
      // The picture drawn at that size, not a smaller one scaled up.
      EXPECT_EQ(Argb(pixmap), Argb(ProgramPicture(pixels))) << side << " at " << scale;
    }
}

TEST(SharpPicturesTest, TheAboutWindowsPictureHasTheScreensPixels) {
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
  AboutDialog about(calc);
  const QLabel* picture = nullptr;
  for (const QLabel* label : about.findChildren<QLabel*>())
    if (!label->pixmap().isNull()) picture = label;
  ASSERT_NE(picture, nullptr);
  const qreal scale = about.devicePixelRatioF();
  EXPECT_GE(picture->pixmap().devicePixelRatio(), scale - 1e-9);
  EXPECT_EQ(picture->pixmap().width(), std::lround(64 * scale));
}

// Each button's picture comes in a size at least as large as the button shows it at each scale.
TEST(SharpPicturesTest, TheSheetWindowsButtonsHaveTheirPicturesAtEachScale) {
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
  EditDialog editor(calc);
  SheetWindow sheet(calc, editor);
  int pictures = 0;
  for (const QToolButton* button : sheet.findChildren<QToolButton*>()) {
    if (button->icon().isNull()) continue;
    ++pictures;
    const QSize shown = button->iconSize();
    int largest = 0;
    for (const QSize& size : button->icon().availableSizes())
      largest = std::max(largest, std::min(size.width(), size.height()));
    for (const qreal scale : Scales()) {
      EXPECT_GE(largest, std::ceil(std::min(shown.width(), shown.height()) * scale))
          << button->objectName().toStdString() << " at " << scale;
      EXPECT_GE(button->icon().pixmap(shown, scale).devicePixelRatio(), scale - 1e-9)
          << button->objectName().toStdString() << " at " << scale;
    }
  }
  EXPECT_EQ(pictures, 3);
}

// At 1.5, a 1366×768 screen holds the main window in full and the sheet window beside it, each
// with a title bar, and a panel of the desktop along one edge.
TEST(SharpPicturesTest, AtOneAndAHalfTheMainAndSheetWindowsFitALaptopScreen) {
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
  MainWindow main(calc);
  WindowShell shell(calc, main);
  EditDialog editor(calc);
  SheetWindow sheet(calc, editor);
  main.show();
  sheet.show();
  constexpr qreal kScale = 1.5;
  constexpr int kTitleBar = 30;  // device pixels, as desktops draw them at this scale
  constexpr int kPanel = 32;     // the desktop's task bar
  const auto pixels = [](int logical) { return static_cast<int>(std::ceil(logical * kScale)); };
  const int width = pixels(main.width()) + pixels(sheet.width());
  const int height = std::max(pixels(main.height()), pixels(sheet.height())) + kTitleBar + kPanel;
  std::cout << "at 1.5: main " << pixels(main.width()) << "x" << pixels(main.height()) << ", sheet "
            << pixels(sheet.width()) << "x" << pixels(sheet.height()) << '\n';
  EXPECT_LE(width, 1366);
  EXPECT_LE(height, 768);
}

}  // namespace
}  // namespace veltox
