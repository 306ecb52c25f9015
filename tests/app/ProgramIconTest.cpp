// The Windows icon files hold the pictures the program draws, at every size Explorer asks for.

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "ui/ProgramIcon.h"

namespace veltox {
namespace {

// The largest difference of one channel between two images of one size.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return largest;
}

struct IconFile {
  const char* name;
  QPixmap (*picture)(int side);
};

TEST(ProgramIconTest, TheWindowsIconFilesHoldTheDrawnPictures) {
  const IconFile files[] = {{"Veltox.ico", ProgramPicture}, {"VX_ld.ico", SheetFilePicture}};
  for (const IconFile& file : files) {
    SCOPED_TRACE(file.name);
    QImageReader reader(
        QStringLiteral(VELTOX_SOURCE_DIR "/packaging/windows/") + QLatin1String(file.name), "ico");
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    std::set<int> sides;
    do {
      const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
      ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
      ASSERT_EQ(image.width(), image.height());
      sides.insert(image.width());
      const QImage drawn =
          file.picture(image.width()).toImage().convertToFormat(QImage::Format_ARGB32);
      // Rounding of the antialiased edges may differ by a step; a changed picture differs by far
      // more. After changing a picture, run scripts/make-icons.sh.
      EXPECT_LE(LargestDifference(image, drawn), 2) << "side " << image.width();
    } while (reader.jumpToNextImage());
    EXPECT_EQ(sides, (std::set<int>{16, 24, 32, 48, 256}));
  }
}

TEST(ProgramIconTest, TheSheetFilePictureIsNotTheProgramsPicture) {
  EXPECT_GT(
      LargestDifference(ProgramPicture(32).toImage().convertToFormat(QImage::Format_ARGB32),
                        SheetFilePicture(32).toImage().convertToFormat(QImage::Format_ARGB32)),
      100);
}

}  // namespace
}  // namespace veltox
