/*
 * Lists, opens and deletes past sheets. Opening and deleting run inside CatchAndReport and return
 * a bool that starts as false, so a body that ends early, such as after an answer other than Yes,
 * reports that nothing was done.
 */
#include "operations/ArchiveCommands.h"

#include <filesystem>

#include "core/CatchAndReport.h"
#include "files/FileSystem.h"
#include "operations/SheetArchive.h"
#include "operations/SheetFiles.h"
#include "sheet/SaveFile.h"

namespace veltox {

std::vector<ArchiveSummary> ListArchivedSheets(Calculator& calc) {
  if (calc.dataFolder.empty()) return {};
  // The sheets still on their way to the folder are listed too.
  WaitForFileWrites(calc);
  return ReadArchive(ArchiveFolderOf(calc));
}

bool OpenArchivedSheet(Calculator& calc, const std::string& path) {
  bool opened = false;
  CatchAndReport(calc,
                 [&] { opened = OpenFile(calc, path, FileMode::Load, FileKind::Sheet, false); });
  return opened;
}

bool DeleteArchivedSheet(Calculator& calc, const ArchiveSummary& sheet) {
  bool removed = false;
  CatchAndReport(calc, [&] {
    if (calc.dialogs.Ask(calc.messages()[Msg::ArchiveDeleteQuestion] + SummaryLine(sheet) + "?",
                         Question::YesNo) != Answer::Yes)
      return;
    // With an error_code, remove returns false instead of throwing, and also when the path no
    // longer exists.
    std::error_code error;
    removed = std::filesystem::remove(FsPath(sheet.path), error);
  });
  return removed;
}

}  // namespace veltox
