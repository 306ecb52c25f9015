/*
 * Builds the bytes of sheet, memory and constants files and puts them on disk in two ways. A save
 * the user names is written at once on the calling thread, while the autosave and the memory file
 * go through the background writer's queue. Their outcomes are collected later on the calculator's
 * side, where they become error messages, status notes or recent file entries. calc.memory.written
 * holds the slot texts last written or handed over, and a failed memory write clears it so that
 * the next autosave tries again.
 */
#include "sheet/SaveFile.h"

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <utility>

#include "engineering/ConstantFiles.h"
#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "files/IniFile.h"
#include "sheet/Archive.h"
#include "sheet/SheetFormat.h"

namespace veltox {

namespace {

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

std::string Extension(const std::string& path) {
  const size_t name = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: "/a.b/c" has no extension, while
  // "/a/.cld" has ".cld".
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) return {};
  return LowerAscii(path.substr(dot));
}

std::string WithDefaultExtension(std::string path, const char* extension) {
  // A name ending in a bare dot has the extension "." and so gets nothing appended.
  if (Extension(path).empty()) path += extension;
  return path;
}

void ReportCannotOpen(DialogGate& dialogs, const MessageTable& m, const std::string& path) {
  dialogs.ShowError("#041", m[Msg::File] + path + m[Msg::CannotOpen]);
}

bool HoldsFile(const std::string& entry) { return !entry.empty() && entry != "not"; }

Saved SaveFile(Calculator& calc, const std::string& path, FileKind kind, bool quiet) {
  // Without this, an older write still in the queue could land on the same path after this save
  // and replace it.
  WaitForFileWrites(calc);
  const MessageTable& m = calc.messages();
  if (!quiet && FileExists(path) &&
      calc.dialogs.Ask(m[Msg::File] + path + m[Msg::FileExists], Question::YesNo) != Answer::Yes)
    return Saved::No;
  std::string bytes;
  switch (kind) {
    case FileKind::Sheet:
      bytes = SheetFileBytes(calc.sheet, calc.memory, calc.constants, m[Msg::Version],
                             calc.ports().clock.ShortDate());
      break;
    case FileKind::Memory:
      bytes = MemoryFileBytes(calc.memory, m[Msg::Version]);
      break;
    case FileKind::Constants: {
      IniFile file;
      SaveConstants(calc.constants, file, calc.ports().clock.ShortDate());
      bytes = file.ToBytes();
      break;
    }
  }
  if (!WriteFileAtomically(path, bytes)) {
    ReportCannotOpen(calc.dialogs, m, path);
    return Saved::No;
  }
  if (kind == FileKind::Memory) calc.memory.written = calc.memory.texts;
  // Called for each kind of file; AddRecentFile itself passes over paths that are not ".cld".
  AddRecentFile(calc.recentFiles, calc.ports().settings, path);
  return Saved::Yes;
}

namespace {

// Reports what failed; false when anything did.
// Said in the status bar, not in a box: the step the user asked for went on as asked.
void NoteArchiveOutcome(Calculator& calc, bool written) {
  CommandState& commands = calc.commands;
  // A success clears the flag and a repeated failure leaves it set, both without a note. For
  // failure, failure, success, failure, the note appears at the first and the fourth.
  if (written || commands.archiveFailureTold) {
    commands.archiveFailureTold = !written;
    return;
  }
  commands.archiveFailureTold = true;
  commands.statusNote = calc.messages()[Msg::ArchiveNotWritten];
  // The text is the same each time, so the counter is what tells a new note from the previous one.
  ++commands.statusNoteRevision;
}

bool ReportOutcomes(Calculator& calc) {
  bool allWritten = true;
  // One at a time: a report may end the step (the error window loaded the autosave), and what
  // is not reported yet then stays for the next report.
  while (std::optional<BackgroundFileWriter::Outcome> outcome = calc.writes.writer.TakeOutcome()) {
    // Archive steps are told apart by their folder label, and their failure does not make the
    // result false.
    if (outcome->path == ArchiveFolderOf(calc)) {
      NoteArchiveOutcome(calc, outcome->written);
      continue;
    }
    if (outcome->written) {
      if (outcome->path == calc.dataFolder + kAutosaveFile)
        AddRecentFile(calc.recentFiles, calc.ports().settings, outcome->path);
      continue;
    }
    allWritten = false;
    // An empty optional differs from any texts, so the comparison in Autosave asks for the file
    // again.
    if (outcome->path == calc.dataFolder + kMemoryFile) calc.memory.written.reset();
    ReportCannotOpen(calc.dialogs, calc.messages(), outcome->path);
  }
  return allWritten;
}

Saved Submit(Calculator& calc, std::string path, std::string bytes) {
  calc.writes.writer.Submit(std::move(path), std::move(bytes));
  if (calc.writes.timing == WriteTiming::Background) return Saved::Yes;
  // The wait covers the whole queue, so the result reflects each outcome taken now, not just the
  // one for this path.
  calc.writes.writer.WaitIdle();
  return ReportOutcomes(calc) ? Saved::Yes : Saved::No;
}

}  // namespace

Saved WriteMemoryFile(Calculator& calc) {
  if (calc.dataFolder.empty()) return Saved::No;
  // Set before the hand-over, because a waited write reports inside Submit: set afterwards, it
  // would undo the reset that a failure makes.
  calc.memory.written = calc.memory.texts;
  return Submit(calc, calc.dataFolder + kMemoryFile,
                MemoryFileBytes(calc.memory, calc.messages()[Msg::Version]));
}

void PrepareAutosave(Calculator& calc) {
  if (calc.dataFolder.empty()) return;
  FileWrites& writes = calc.writes;
  // Collects an earlier build first, waiting for it if it still runs; get() also leaves the future
  // invalid, ready for the new one.
  if (writes.preparedAutosave.valid()) writes.autosave = writes.preparedAutosave.get();
  // Copies, so the build reads nothing the calculator's thread may change meanwhile.
  auto sheet = std::make_unique<SheetTable>(calc.sheet);
  auto constants = std::make_unique<ConstantsStore>(calc.constants);
  // The async policy starts the build now instead of putting it off until get(). The lambda owns
  // both copies, so they last as long as the task needs them.
  writes.preparedAutosave = std::async(
      std::launch::async,
      [sheet = std::move(sheet), constants = std::move(constants), store = &calc.constants] {
        return BuildSheetFileCache(*sheet, *constants, store);
      });
}

Saved Autosave(Calculator& calc) {
  if (calc.dataFolder.empty()) return Saved::No;
  // Done before the memory comparison below, so that a memory write that failed since the last
  // report is repeated in this autosave.
  ReportFinishedWrites(calc);
  // Whatever of it still holds is checked record by record and by the store's revision.
  if (calc.writes.preparedAutosave.valid())
    calc.writes.autosave = calc.writes.preparedAutosave.get();
  const MessageTable& m = calc.messages();
  const Saved sheet =
      Submit(calc, calc.dataFolder + kAutosaveFile,
             SheetFileBytes(calc.sheet, calc.memory, calc.constants, m[Msg::Version],
                            calc.ports().clock.ShortDate(), calc.writes.autosave));
  // Most evaluations leave the memory alone; its file is rewritten only when it would change.
  if (calc.memory.written != calc.memory.texts || !FileExists(calc.dataFolder + kMemoryFile))
    return WriteMemoryFile(calc);
  return sheet;
}

void ReportFinishedWrites(Calculator& calc) { ReportOutcomes(calc); }

void WaitForFileWrites(Calculator& calc) {
  // The wait comes first so that the outcomes of all queued writes are there to be reported.
  calc.writes.writer.WaitIdle();
  ReportOutcomes(calc);
}

std::string ArchiveFolderOf(const Calculator& calc) {
  if (calc.dataFolder.empty()) return {};
  return calc.dataFolder + kArchiveFolder + "/";
}

void ReadRecentFiles(RecentFiles& list, SettingsStore& settings) {
  for (size_t i = 0; i < list.size(); ++i)
    list[i] = settings.Read("Files", "pf" + std::to_string(i)).value_or("");
}

void ReadRecentFiles(Calculator& calc) { ReadRecentFiles(calc.recentFiles, calc.ports().settings); }

void AddRecentFile(RecentFiles& list, SettingsStore& settings, const std::string& path) {
  if (Extension(path) != ".cld") return;
  // Paths are compared as exact text, and a known one leaves the settings untouched.
  if (std::find(list.begin(), list.end(), path) != list.end()) return;  // keeps its place
  // Shifts the entries one place and drops the last: adding N to A, B, C gives N, A, B. The ranges
  // overlap, so the copy has to run from the back.
  std::move_backward(list.begin(), list.end() - 1, list.end());
  list[0] = path;
  // Each entry may have moved, so the whole list is written again.
  for (size_t i = 0; i < list.size(); ++i)
    settings.Write("Files", "pf" + std::to_string(i), list[i]);
}

}  // namespace veltox
