// veltox_icons DIR: writes the Windows icon files of the program and of its sheet files,
// Veltox.ico and VX_ld.ico, into DIR, from the pictures the program draws. Each size is a PNG
// image inside the icon file, as Windows reads them since Vista. Run by scripts/make-icons.sh.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QtEndian>
#include <cstdio>
#include <functional>

#include "ui/ProgramIcon.h"

namespace {

// The sizes Explorer and the taskbar ask for, from the small list view to the large icons.
constexpr int kSides[] = {16, 24, 32, 48, 256};

void Put16(QByteArray& out, quint16 v) {
  const quint16 le = qToLittleEndian(v);
  out.append(reinterpret_cast<const char*>(&le), 2);
}

void Put32(QByteArray& out, quint32 v) {
  const quint32 le = qToLittleEndian(v);
  out.append(reinterpret_cast<const char*>(&le), 4);
}

QByteArray IconFile(const std::function<QPixmap(int)>& picture) {
  QList<QByteArray> images;
  for (int side : kSides) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture(side).toImage().convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    images.append(png);
  }
  QByteArray out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<quint16>(images.size()));
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    const int side = kSides[i];
    out.append(static_cast<char>(side >= 256 ? 0 : side));  // 0 stands for 256
    out.append(static_cast<char>(side >= 256 ? 0 : side));
    out.append('\0');  // no palette
    out.append('\0');
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits a pixel
    Put32(out, static_cast<quint32>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const QByteArray& png : images) out.append(png);
  return out;
}

bool Write(const QString& path, const QByteArray& data) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
    std::fprintf(stderr, "veltox_icons: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s: %lld bytes\n", qPrintable(QDir::toNativeSeparators(path)),
              static_cast<long long>(data.size()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: veltox_icons DIR\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  const bool ok =
      Write(dir.filePath(QStringLiteral("Veltox.ico")), IconFile(veltox::ProgramPicture)) &&
      Write(dir.filePath(QStringLiteral("VX_ld.ico")), IconFile(veltox::SheetFilePicture));
  return ok ? 0 : 1;
}
