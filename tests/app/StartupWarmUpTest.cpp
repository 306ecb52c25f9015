// What start-up begins on threads of its own leaves Qt working on the main thread.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "app/support/DesignFonts.h"
#include "ui/StartupWarmUp.h"

namespace veltox {
namespace {

TEST(StartupWarmUpTest, PicturesAreReadOnTheMainThreadAfterThePluginsWereLoadedOnAnother) {
  StartupWarmUp(LoadImageFormatPlugins).Wait();
  EXPECT_FALSE(QImage(QStringLiteral(":/sheet/icons/return.png")).isNull());

  // A kind only a plugin reads: the plugin was made on the warm-up's thread.
  if (!QImageWriter::supportedImageFormats().contains("jpeg"))
    GTEST_SKIP() << "no JPEG plugin here";
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(picture.save(&buffer, "jpeg"));
  buffer.close();
  QImage back;
  ASSERT_TRUE(back.loadFromData(bytes));
  EXPECT_EQ(back.size(), picture.size());
}

TEST(StartupWarmUpTest, TheFontListReadOnAThreadHasTheFacesAddedBefore) {
  if (!test::DesignFontLoaded()) GTEST_SKIP() << "no Tahoma files (Debian package fonts-wine)";
  StartupWarmUp(ReadFontList).Wait();
  EXPECT_TRUE(QFontDatabase::families().contains(QLatin1String(kDesignFamily)));
}

}  // namespace
}  // namespace veltox
