/*
 * Turns the argument list into a CommandLine in one pass, and builds a restart's arguments from
 * that same parse, so both agree on what the data folder is.
 */
#include "app/CommandLine.h"

#include <QFileInfo>

namespace veltox {

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // Stays empty when an option comes last; the extra step of i then simply ends the loop. An
    // empty dataDir is left out of a restart.
    const QString value = i + 1 < arguments.size() ? arguments[i + 1] : QString();
    if (a == QLatin1String("--script")) {
      line.script = value;
      ++i;
    } else if (a == QLatin1String("--data-dir")) {
      line.dataDir = value;
      ++i;
    } else if (a == QLatin1String("--restarted")) {
      line.restarted = true;
    } else if (line.sheetFile.isEmpty()) {
      line.sheetFile = a;
    }
  }
  return line;
}

QStringList RestartArguments(const QStringList& arguments) {
  const CommandLine line = ParseCommandLine(arguments);
  QStringList restart;
  // Absolute, so it names the same folder wherever the new program starts.
  if (!line.dataDir.isEmpty())
    restart << QStringLiteral("--data-dir") << QFileInfo(line.dataDir).absoluteFilePath();
  restart << QStringLiteral("--restarted");
  return restart;
}

}  // namespace veltox
