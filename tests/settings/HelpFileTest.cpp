// Which help is opened: the help file beside the program, else the installed page.

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/HelpFile.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

// Asks for the help path four times while more candidates appear on disk, so each new file has to
// outrank those already there.
TEST(HelpFileTest, TheHelpFileWinsOverTheInstalledPage) {
  TempFolder root;
  const std::string program = root.Slash() + "bin/";
  std::filesystem::create_directories(program);
  // With no candidate on disk the answer is still a path, not an empty string.
  EXPECT_EQ(HelpFilePath(program), program + "help/index.html");  // nothing there yet

  std::filesystem::create_directories(root.File("share/veltox/help"));
  TempFolder::Write(root.File("share/veltox/help/index.html"), "<html>");
  EXPECT_EQ(HelpFilePath(program), program + "../share/veltox/help/index.html");

  std::filesystem::create_directories(program + "help");
  TempFolder::Write(program + "help/index.html", "<html>");
  // The installed page still exists here, so this answer shows precedence, not mere presence.
  EXPECT_EQ(HelpFilePath(program), program + "help/index.html");

  std::filesystem::create_directories(program + "HELP");
  TempFolder::Write(program + "HELP/HELP.hlp", "?");
  EXPECT_EQ(HelpFilePath(program), program + "HELP/HELP.hlp");
}

}  // namespace
}  // namespace veltox
