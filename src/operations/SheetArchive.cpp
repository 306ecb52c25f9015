#include "operations/SheetArchive.h"

#include "sheet/SaveFile.h"
#include "sheet/SheetFormat.h"

namespace veltox {

void ArchiveSheet(Calculator& calc) {
  if (calc.sheet.recordCount < 1 || calc.dataFolder.empty()) return;
  // The autosave's cache holds this sheet's bytes already, but for the date.
  std::string bytes =
      SheetFileBytes(calc.sheet, calc.memory, calc.constants, calc.messages()[Msg::Version],
                     calc.ports().clock.ShortDate(), calc.writes.autosave);
  // Looking for the same sheet, writing and trimming the folder all go to the writer thread:
  // the step that empties the sheet does not wait for the disk.
  std::string folder = ArchiveFolderOf(calc);
  calc.writes.writer.SubmitTask(folder,
                                [folder, bytes = std::move(bytes), now = calc.ports().clock.Now()] {
                                  return ArchiveSheetFile(folder, bytes, now) != Archived::Failed;
                                });
  if (calc.writes.timing == WriteTiming::Waited) WaitForFileWrites(calc);
}

}  // namespace veltox
