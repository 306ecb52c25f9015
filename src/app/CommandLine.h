#pragma once
// The program's command line: what a start was given, and what a restart starts with.

#include <QString>
#include <QStringList>

namespace veltox {

struct CommandLine {
  QString script;          // --script FILE ("-" is standard input)
  QString dataDir;         // --data-dir DIR
  QString sheetFile;       // the first other argument
  bool restarted = false;  // --restarted: started by a restart of the program
};

// arguments: the program first, as QCoreApplication::arguments() gives them.
CommandLine ParseCommandLine(const QStringList& arguments);

// The arguments a restart of a program started with these arguments starts it with: the same
// data folder, not the sheet file it opened at its start, and the mark of a restart.
QStringList RestartArguments(const QStringList& arguments);

}  // namespace veltox
