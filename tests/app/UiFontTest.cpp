// The design face: Tahoma from its files where the system has none, and a fallback squeezed
// to Tahoma's widths where the files are missing too.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <unistd.h>  // environ
#endif

#include "app/support/DesignFonts.h"
#include "ui/UiFont.h"

namespace veltox {
namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// Qt removes the launch id while the warm-up's thread reads the environment: it must be the
// last entry by then, or its removal would shift another entry past the reader.
TEST(UiFontTest, TheFontWarmUpPutsTheLaunchIdLastAndKeepsItsValue) {
  setenv("DESKTOP_STARTUP_ID", "launcher-42_TIME7", 1);
  setenv("VELTOX_AFTER_THE_ID", "1", 1);
  {
    FontConfigurationWarmUp warmUp;
    warmUp.Wait();
  }
  int count = 0;
  while (environ[count] != nullptr) ++count;
  ASSERT_GT(count, 0);
  EXPECT_STREQ(environ[count - 1], "DESKTOP_STARTUP_ID=launcher-42_TIME7");
  EXPECT_STREQ(std::getenv("VELTOX_AFTER_THE_ID"), "1");
  unsetenv("DESKTOP_STARTUP_ID");
  unsetenv("VELTOX_AFTER_THE_ID");
}
#endif

TEST(UiFontTest, AFolderWithoutTheFilesLoadsNothing) {
  QTemporaryDir empty;
  EXPECT_TRUE(
      LoadDesignFontFiles({empty.path(), empty.filePath(QStringLiteral("missing"))}).isEmpty());
}

// How much a caption blackens a white field.
int Ink(QFont font, bool bold) {
  // A size in pixels keeps the sums comparable whatever the resolution of the screen.
  font.setPixelSize(11);
  font.setBold(bold);
  QImage image(160, 20, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(2, 15, QStringLiteral("Закрыть Backspace"));
  painter.end();
  // A white pixel adds 0, a black one 255 and a smoothed edge something between, so the sum grows
  // with both the number and the darkness of the strokes.
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += 255 - qGray(image.pixel(x, y));
  return ink;
}

TEST(UiFontTest, TahomaComesFromItsFileAndItsBoldLooksBold) {
  if (!test::DesignFontLoaded()) GTEST_SKIP() << "no Tahoma files (Debian package fonts-wine)";
  EXPECT_TRUE(QFontDatabase::hasFamily(QLatin1String(kDesignFamily)));
  EXPECT_EQ(ChooseDesignFont().family, kDesignFamily);
  // The family the start-up takes from the file, without a look at the font list.
  EXPECT_EQ(LoadDesignFontFiles(), kDesignFamily);
  const QFont tahoma{QString::fromLatin1(kDesignFamily)};
  EXPECT_GT(Ink(tahoma, true), Ink(tahoma, false) * 5 / 4);
}

TEST(UiFontTest, TheFallbacksBoldLooksBold) {
  const FontChoice fallback = FallbackFont();
  if (fallback.family.isEmpty()) GTEST_SKIP() << "no fallback face on this system";
  QFont narrow(fallback.family);
  if (fallback.stretch > 0) narrow.setStretch(fallback.stretch);
  EXPECT_GT(Ink(narrow, true), Ink(narrow, false) * 5 / 4);
}

TEST(UiFontTest, TheFallbackIsAboutAsWideAsTahoma) {
  // Without the face Qt would quietly substitute another, and the widths below would not be
  // Tahoma's.
  if (!test::DesignFontLoaded()) GTEST_SKIP() << "no Tahoma files (Debian package fonts-wine)";
  const FontChoice fallback = FallbackFont();
  ASSERT_FALSE(fallback.family.isEmpty()) << "no narrow face (Debian package fonts-dejavu-extra)";
  QFont tahoma{QString::fromLatin1(kDesignFamily)};
  QFont narrow(fallback.family);
  if (fallback.stretch > 0) narrow.setStretch(fallback.stretch);
  for (const char* caption : {"Открыть лист действий", "Десятичный вид ответа:", "Число прописью",
                              "Произошла ошибка #054"})
    for (int pixels : {11, 13}) {
      tahoma.setPixelSize(pixels);
      narrow.setPixelSize(pixels);
      const int design = QFontMetrics(tahoma).horizontalAdvance(QString::fromUtf8(caption));
      const int squeezed = QFontMetrics(narrow).horizontalAdvance(QString::fromUtf8(caption));
      // The two bounds form a band in whole pixels: a caption 120 wide in Tahoma may take 108 to
      // 122 in the fallback. Wider text could overrun controls sized for Tahoma, while much
      // narrower text would mean too strong a squeeze.
      EXPECT_LE(squeezed, design + 2) << caption << " at " << pixels << " px";
      EXPECT_GE(squeezed, design * 9 / 10) << caption << " at " << pixels << " px";
    }
}

}  // namespace
}  // namespace veltox
