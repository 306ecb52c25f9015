// The design face: Tahoma from its files where the system has none, and a fallback squeezed
// to Tahoma's widths where the files are missing too.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTemporaryDir>

#include "app/UiFont.h"
#include "app/support/DesignFonts.h"

namespace veltox {
namespace {

TEST(UiFontTest, AFolderWithoutTheFilesLoadsNothing) {
  QTemporaryDir empty;
  EXPECT_FALSE(LoadDesignFontFiles({empty.path(), empty.filePath(QStringLiteral("missing"))}));
}

TEST(UiFontTest, TahomaComesFromItsFilesWithItsOwnBoldFace) {
  if (!test::DesignFontLoaded()) GTEST_SKIP() << "no Tahoma files (Debian package fonts-wine)";
  EXPECT_TRUE(QFontDatabase::hasFamily(QLatin1String(kDesignFamily)));
  EXPECT_EQ(ChooseDesignFont().family, kDesignFamily);
  EXPECT_TRUE(QFontDatabase::styles(QLatin1String(kDesignFamily)).contains(QStringLiteral("Bold")));
}

TEST(UiFontTest, TheFallbackIsAboutAsWideAsTahoma) {
  if (!test::DesignFontLoaded()) GTEST_SKIP() << "no Tahoma files (Debian package fonts-wine)";
  const FontChoice fallback = FallbackFont();
  ASSERT_FALSE(fallback.family.isEmpty()) << "no narrow face (Debian package fonts-dejavu-core)";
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
      EXPECT_LE(squeezed, design + 2) << caption << " at " << pixels << " px";
      EXPECT_GE(squeezed, design * 9 / 10) << caption << " at " << pixels << " px";
    }
}

}  // namespace
}  // namespace veltox
