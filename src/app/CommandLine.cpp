#include "app/CommandLine.h"

namespace veltox {

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    const QString value = i + 1 < arguments.size() ? arguments[i + 1] : QString();
    if (a == QLatin1String("--script")) {
      line.script = value;
      ++i;
    } else if (a == QLatin1String("--data-dir")) {
      line.dataDir = value;
      ++i;
    } else if (line.sheetFile.isEmpty()) {
      line.sheetFile = a;
    }
  }
  return line;
}

QStringList RestartArguments(const QStringList& arguments) { return arguments.mid(1); }

}  // namespace veltox
