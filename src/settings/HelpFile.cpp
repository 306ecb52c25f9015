/*
 * Tests three places for the help in turn and returns the first that exists, or else the page
 * beside the program, which may be absent.
 */
#include "settings/HelpFile.h"

#include "files/FileSystem.h"

namespace veltox {

std::string HelpFilePath(const std::string& programFolder) {
  const std::string candidates[] = {
      programFolder + "HELP/HELP.hlp",
      programFolder + "help/index.html",
      programFolder + "../share/veltox/help/index.html",
  };
  for (const std::string& path : candidates)
    if (FileExists(path)) return path;
  return candidates[1];
}

}  // namespace veltox
