#include "operations/SheetArchive.h"

#include <exception>

#include "sheet/SheetFormat.h"

namespace veltox {

std::string ArchiveFolderOf(const Calculator& calc) {
  if (calc.dataFolder.empty()) return {};
  return calc.dataFolder + kArchiveFolder + "/";
}

void ArchiveSheet(Calculator& calc) {
  if (calc.sheet.recordCount < 1 || calc.dataFolder.empty()) return;
  const std::string bytes =
      SheetFileBytes(calc.sheet, calc.memory, calc.constants, calc.messages()[Msg::Version],
                     calc.ports().clock.ShortDate());
  CommandState& commands = calc.commands;
  Archived archived = Archived::Failed;
  // Whatever goes wrong here (a name the file system refuses, memory), the step goes on.
  try {
    archived = ArchiveSheetFile(ArchiveFolderOf(calc), bytes, calc.ports().clock.Now());
  } catch (const std::exception&) {
    archived = Archived::Failed;
  }
  if (archived != Archived::Failed) {
    commands.archiveFailureTold = false;
    return;
  }
  if (commands.archiveFailureTold) return;
  commands.archiveFailureTold = true;
  commands.statusNote = calc.messages()[Msg::ArchiveNotWritten];
  ++commands.statusNoteRevision;
}

}  // namespace veltox
