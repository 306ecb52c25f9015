/*
 * Loads and saves sheets, memory and constants through one dispatcher, OpenFile, and implements
 * the file commands of the menus around it. A load parses the file into a local IniFile, checks it
 * against the limits for its kind, and only then passes it to the readers that change the
 * Calculator. The menu commands pick a path and run inside CatchAndReport, while OpenFile,
 * ReadSheet and LoadAutosave leave exceptions to their caller. The text export goes round the
 * dispatcher and writes its own file.
 */
#include "operations/SheetFiles.h"

#include <optional>
#include <string_view>

#include "core/CatchAndReport.h"
#include "core/NumberText.h"
#include "engineering/ConstantFiles.h"
#include "files/AtomicFile.h"
#include "files/CodePage1251.h"
#include "files/IniFile.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetArchive.h"
#include "sheet/SaveFile.h"
#include "sheet/SheetFormat.h"

namespace veltox {

namespace {

// Slots are numbered from 1, so the keys tested in "MSlots" run from "slot#1" up to and including
// kSlots; the first one that does not fit refuses the file.
bool SlotsFit(const IniFile& file) {
  for (int i = 1; i <= MemorySlots::kSlots; ++i)
    if (!FitsNumberText(file, "MSlots", "slot#" + std::to_string(i))) return false;
  return true;
}

// Checked before anything is read, so a refused file changes nothing.
bool FileIsSound(const IniFile& file, FileKind kind) {
  // The counts come before the length shortcut below, because a count can be out of range while
  // its text is short.
  if (kind == FileKind::Sheet && !SheetCountsFit(file)) return false;
  // The common case, settled without looking up a single key.
  if (file.LongestValue() <= kMaxNumberTextLength) return true;
  // Reached only when some value is longer than kMaxNumberTextLength; the checks then go by the
  // parts this kind of file is read for. A sheet file also carries memory slots and constants,
  // hence its three checks.
  switch (kind) {
    case FileKind::Sheet:
      return SheetRecordsFit(file) && SlotsFit(file) && ConstantSectionsFit(file);
    case FileKind::Memory:
      return SlotsFit(file);
    case FileKind::Constants:
      return ConstantSectionsFit(file);
  }
  return false;
}

}  // namespace

bool OpenFile(Calculator& calc, const std::string& path, FileMode mode, FileKind kind, bool quiet) {
  // The file may be the autosave or the memory file, or take the place of one.
  WaitForFileWrites(calc);
  if (mode == FileMode::Save) return SaveFile(calc, path, kind, quiet) == Saved::Yes;

  IniFile file;
  const IniFile::LoadStatus status = IniFile::Load(path, file);
  switch (status) {
    case IniFile::LoadStatus::Ok:
      break;
    case IniFile::LoadStatus::Missing:
      // The autosave and the memory file read as empty; a file the user named must exist.
      if (!quiet) {
        ReportCannotOpen(calc.dialogs, calc.messages(), path);
        return false;
      }
      // With quiet set, file stays empty and goes on to the readers like a loaded one, so the call
      // still returns true.
      break;
    case IniFile::LoadStatus::Unreadable:
      ReportCannotOpen(calc.dialogs, calc.messages(), path);
      return false;
  }
  if (status == IniFile::LoadStatus::Ok && !FileIsSound(file, kind)) {
    ReportCannotOpen(calc.dialogs, calc.messages(), path);
    return false;
  }
  // A past sheet is opened from its own window; it would push the user's files off the list.
  const std::string archive = ArchiveFolderOf(calc);
  // A prefix test: a path that starts with the archive folder's text is kept off the list. An
  // empty folder has to be tested separately, since an empty prefix matches every path and nothing
  // would be listed.
  if (archive.empty() || path.compare(0, archive.size(), archive) != 0)
    AddRecentFile(calc.recentFiles, calc.ports().settings, path);
  switch (kind) {
    case FileKind::Sheet:
      ReadSheet(calc, file);
      break;
    case FileKind::Memory:
      ReadMemory(file, calc.memory);
      break;
    case FileKind::Constants:
      LoadConstants(calc.constants, file, calc.dialogs, calc.messages());
      // ReadSheet does this itself for a sheet; constants loaded alone need it here, since the
      // sheet's file bytes include them.
      PrepareAutosave(calc);
      break;
  }
  return true;
}

void ReadSheet(Calculator& calc, const IniFile& file) {
  // Must come before the three reads below: the archived bytes are built from the current records,
  // memory and constants, which those reads replace.
  ArchiveSheet(calc);
  SheetTable& sheet = calc.sheet;
  ReadSheetRecords(file, sheet);
  ReadMemory(file, calc.memory);
  LoadConstants(calc.constants, file, calc.dialogs, calc.messages());
  calc.UpdateUndoRedo();
  // Slot 0 is never written: its flag is no angle unit the user chose.
  if (sheet.currentIndex > 0) calc.angleFlag = sheet.records[sheet.currentIndex].flag;
  Evaluate(calc, EvalMode::Restore);
  calc.RefreshSheetWindow();
  calc.commands.saveEnabled = true;
  PrepareAutosave(calc);
}

// The outcome of the load is dropped. Without a data folder the current sheet stays as it is.
void LoadAutosave(Calculator& calc) {
  if (calc.dataFolder.empty()) return;
  OpenFile(calc, calc.dataFolder + kAutosaveFile, FileMode::Load, FileKind::Sheet, true);
}

// ---- menu commands ----

void SaveSheetAs(Calculator& calc) {
  CatchAndReport(calc, [&] {
    const MessageTable& m = calc.messages();
    const auto path =
        calc.dialogs.ChooseSaveFile(m[Msg::SaveSheetTitle], m[Msg::SheetFilter], kAutosaveFile);
    if (!path) return;
    // The extension is added before the call, so the overwrite question and the write concern the
    // same final name.
    OpenFile(calc, WithDefaultExtension(*path, ".cld"), FileMode::Save, FileKind::Sheet, false);
  });
}

void OpenSheetFile(Calculator& calc) {
  CatchAndReport(calc, [&] {
    const MessageTable& m = calc.messages();
    const auto path = calc.dialogs.ChooseOpenFile(m[Msg::LoadSheetTitle], m[Msg::SheetOpenFilter]);
    if (!path) return;
    OpenFile(calc, *path, FileMode::Load, FileKind::Sheet, false);
  });
}

void OpenAutosave(Calculator& calc) {
  CatchAndReport(calc, [&] { LoadAutosave(calc); });
}

void OpenRecentFile(Calculator& calc, int entry) {
  CatchAndReport(calc, [&] {
    // Entries count from 0: with three recent files, 0 to 2 are accepted and 3 is ignored.
    if (entry < 0 || entry >= static_cast<int>(calc.recentFiles.size())) return;
    const std::string path = calc.recentFiles[entry];  // the list may change while loading
    if (HoldsFile(path)) OpenFile(calc, path, FileMode::Load, FileKind::Sheet, false);
  });
}

void OpenCommandLineFile(Calculator& calc, const std::string& path) {
  CatchAndReport(calc, [&] {
    if (!path.empty()) OpenFile(calc, path, FileMode::Load, FileKind::Sheet, false);
  });
}

void ExportSheetAsText(Calculator& calc) {
  CatchAndReport(calc, [&] {
    const MessageTable& m = calc.messages();
    const auto chosen = calc.dialogs.ChooseSaveFile(m[Msg::ExportTitle], m[Msg::ExportFilter]);
    if (!chosen) return;
    const std::string path = WithDefaultExtension(*chosen, ".txt");
    std::string text;
    // Records occupy slots 1 to recordCount, and slot 0 is skipped. A sheet without records gives
    // an empty file.
    for (int n = 1; n <= calc.sheet.recordCount; ++n) {
      text += RecordLine(calc.sheet, n);
      text += "\r\n";
    }
    // The lines are gathered as UTF-8 and converted once as a whole. Their "\r\n" endings are
    // already in the text.
    if (!WriteFileAtomically(path, Utf8ToCp1251(text))) ReportCannotOpen(calc.dialogs, m, path);
  });
}

void SaveConstantsFile(Calculator& calc) {
  CatchAndReport(calc, [&] {
    const MessageTable& m = calc.messages();
    const auto path = calc.dialogs.ChooseSaveFile(m[Msg::SaveConstsTitle], m[Msg::ConstFilter]);
    if (!path) return;
    OpenFile(calc, WithDefaultExtension(*path, ".const"), FileMode::Save, FileKind::Constants,
             false);
  });
}

void OpenConstantsFile(Calculator& calc) {
  CatchAndReport(calc, [&] {
    const MessageTable& m = calc.messages();
    const auto path = calc.dialogs.ChooseOpenFile(m[Msg::LoadConstsTitle], m[Msg::ConstFilter]);
    if (!path) return;
    OpenFile(calc, *path, FileMode::Load, FileKind::Constants, false);
  });
}

void ReadMemoryAtStartup(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (calc.settings.keepMemory && !calc.dataFolder.empty())
      OpenFile(calc, calc.dataFolder + kMemoryFile, FileMode::Load, FileKind::Memory, true);
  });
}

}  // namespace veltox
