// veltox_icon_pngs DIR: writes the hicolor theme's PNGs of the program icon and of its sheet
// files into DIR/SIDExSIDE/{apps,mimetypes}, from the pictures the program draws.
// veltox_icon_pngs --compare PNG program|sheet: compares an image (the scalable icon, rendered)
// with the drawn picture of its size, so the SVG cannot drift away from the program's icon.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "ui/ProgramIcon.h"

namespace {

constexpr int kSides[] = {16, 32, 48, 64, 128, 256};

bool WritePng(const QString& path, const QPixmap& picture) {
  QDir().mkpath(QFileInfo(path).path());
  if (!picture.toImage().convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
    std::fprintf(stderr, "veltox_icon_pngs: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// The share of pixels that differ clearly in some channel, premultiplied so a hidden colour
// under a transparent pixel does not count. Two anti-aliasing renderers differ a little along
// the edges; a moved or recoloured shape makes whole areas differ.
double ShareDiffering(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const auto far = [](int u, int v) { return std::abs(u - v) > 96; };
  int differing = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      differing += far(qRed(p), qRed(q)) || far(qGreen(p), qGreen(q)) || far(qBlue(p), qBlue(q)) ||
                   far(qAlpha(p), qAlpha(q));
    }
  return 100.0 * differing / (x.width() * x.height());
}

int Compare(const QString& path, const QString& which) {
  const QImage image(path);
  if (image.isNull() || image.width() != image.height()) {
    std::fprintf(stderr, "veltox_icon_pngs: %s is no square image\n", qPrintable(path));
    return 2;
  }
  const QPixmap drawn = which == QLatin1String("sheet") ? veltox::SheetFilePicture(image.width())
                                                        : veltox::ProgramPicture(image.width());
  const double share = ShareDiffering(image, drawn.toImage());
  const double allowed = 0.5;  // per cent; one key of the keypad is 2 %
  std::printf("%s against the drawn %s picture: %.2f %% of the pixels differ (allowed %.1f %%)\n",
              qPrintable(path), qPrintable(which), share, allowed);
  return share <= allowed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() == 4 && args[1] == QLatin1String("--compare")) return Compare(args[2], args[3]);
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: veltox_icon_pngs DIR | --compare PNG program|sheet\n");
    return 2;
  }
  const QDir dir(args[1]);
  for (int side : kSides) {
    const QString size = QStringLiteral("%1x%1/").arg(side);
    if (!WritePng(dir.filePath(size + QStringLiteral("apps/veltox.png")),
                  veltox::ProgramPicture(side)) ||
        !WritePng(dir.filePath(size + QStringLiteral("mimetypes/application-x-veltox-sheet.png")),
                  veltox::SheetFilePicture(side)))
      return 1;
  }
  return 0;
}
