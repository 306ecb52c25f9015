// The command line: what a start is given, and what a restart starts the program with.

#include <gtest/gtest.h>

#include <QDir>

#include "app/CommandLine.h"

namespace veltox {
namespace {

// Runs each argument list through RestartArguments and compares the result with the expected list:
// the data folder survives, the sheet file is dropped, and a single --restarted mark ends the
// line.
TEST(CommandLineTest, ARestartKeepsTheDataFolderAndLeavesTheSheetFile) {
  // Built from the current folder at run time, because the relative "rel" has to come back as an
  // absolute path.
  const QString here = QDir::current().absoluteFilePath(QStringLiteral("rel"));
  struct Case {
    const char* what;
    QStringList given;  // without the program
    QStringList restart;
  };
  const Case cases[] = {
      {"nothing", {}, {"--restarted"}},
      {"a sheet file", {"a.cld"}, {"--restarted"}},
      {"a data folder and a sheet file",
       {"a.cld", "--data-dir", "/d"},
       {"--data-dir", "/d", "--restarted"}},
      {"the file after the folder",
       {"--data-dir", "/d", "a.cld"},
       {"--data-dir", "/d", "--restarted"}},
      // The restart may run in another working folder.
      {"a folder named from the working folder",
       {"--data-dir", "rel"},
       {"--data-dir", here, "--restarted"}},
      {"a restart restarting",
       {"--data-dir", "/d", "--restarted"},
       {"--data-dir", "/d", "--restarted"}},
  };
  for (const Case& c : cases) {
    // The program's name goes in first and is absent from the expected lists, so {"veltox",
    // "a.cld"} must give --restarted alone.
    const QStringList arguments = QStringList{QStringLiteral("veltox")} + c.given;
    EXPECT_EQ(RestartArguments(arguments).join(QLatin1Char(' ')).toStdString(),
              c.restart.join(QLatin1Char(' ')).toStdString())
        << c.what;
  }
}

TEST(CommandLineTest, TheRestartMarkIsNoSheetFile) {
  // The mark stands before the file, so a parser that took the first argument after the program as
  // the sheet would fail here.
  const CommandLine line = ParseCommandLine(
      {QStringLiteral("veltox"), QStringLiteral("--restarted"), QStringLiteral("a.cld")});
  EXPECT_TRUE(line.restarted);
  EXPECT_EQ(line.sheetFile, QStringLiteral("a.cld"));
  EXPECT_FALSE(ParseCommandLine({QStringLiteral("veltox"), QStringLiteral("a.cld")}).restarted);
}

}  // namespace
}  // namespace veltox
