/*
 * Builds a file's bytes in memory, puts them on disk in one step and then updates the recent list.
 * Autosave runs the same path quietly for the sheet and, when needed, the memory file. The recent
 * list is kept both in the calculator and in the settings store, and the two are brought into line
 * on each insertion.
 */
#include "sheet/SaveFile.h"

#include <algorithm>

#include "engineering/ConstantFiles.h"
#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "files/IniFile.h"
#include "sheet/SheetFormat.h"

namespace veltox {

namespace {

// Changes only A to Z, so the bytes of non-ASCII UTF-8 characters pass through untouched.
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
  // "/a/.cld" gives ".cld".
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) return {};
  return LowerAscii(path.substr(dot));
}

std::string WithDefaultExtension(std::string path, const char* extension) {
  // Any existing extension counts, so "sheet.v2" stays as it is.
  if (Extension(path).empty()) path += extension;
  return path;
}

void ReportCannotOpen(DialogGate& dialogs, const MessageTable& m, const std::string& path) {
  dialogs.ShowError("#041", m[Msg::File] + path + m[Msg::CannotOpen]);
}

bool HoldsFile(const std::string& entry) { return !entry.empty() && entry != "not"; }

Saved SaveFile(Calculator& calc, const std::string& path, FileKind kind, bool quiet) {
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
  // Recorded only after a successful write, so that after a failure Autosave still sees a
  // difference and tries again.
  if (kind == FileKind::Memory) calc.memory.written = calc.memory.texts;
  AddRecentFile(calc.recentFiles, calc.ports().settings, path);
  return Saved::Yes;
}

Saved Autosave(Calculator& calc) {
  if (calc.dataFolder.empty()) return Saved::No;
  const Saved sheet = SaveFile(calc, calc.dataFolder + kAutosaveFile, FileKind::Sheet, true);
  // Most evaluations leave the memory alone; its file is rewritten only when it would change.
  const std::string memoryFile = calc.dataFolder + kMemoryFile;
  if (calc.memory.written != calc.memory.texts || !FileExists(memoryFile))
    return SaveFile(calc, memoryFile, FileKind::Memory, true);
  return sheet;
}

void ReadRecentFiles(RecentFiles& list, SettingsStore& settings) {
  // A missing setting reads as an empty entry, which HoldsFile rejects.
  for (size_t i = 0; i < list.size(); ++i)
    list[i] = settings.Read("Files", "pf" + std::to_string(i)).value_or("");
}

void ReadRecentFiles(Calculator& calc) { ReadRecentFiles(calc.recentFiles, calc.ports().settings); }

void AddRecentFile(RecentFiles& list, SettingsStore& settings, const std::string& path) {
  if (Extension(path) != ".cld") return;
  if (std::find(list.begin(), list.end(), path) != list.end()) return;  // keeps its place
  // Shifts from the back so no entry is overwritten before it moves; the last one drops out. With
  // three entries, a, b, c becomes x, a, b when x is added.
  std::move_backward(list.begin(), list.end() - 1, list.end());
  list[0] = path;
  // The shift changes the index of the entries, so the whole list is written again.
  for (size_t i = 0; i < list.size(); ++i)
    settings.Write("Files", "pf" + std::to_string(i), list[i]);
}

}  // namespace veltox
