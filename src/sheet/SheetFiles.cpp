#include "sheet/SheetFiles.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/Calculator.h"
#include "core/CatchAndReport.h"
#include "core/NumberText.h"
#include "engineering/ConstantFiles.h"
#include "sheet/ActionSheet.h"
#include "files/IniFile.h"

namespace veltox {

namespace {

constexpr const char* kSheetFilter = "Листы действий (*.cld)";
constexpr const char* kConstFilter = "Константы Вельтокса (*.const)";

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// ".cld" of "/a/b.CLD" (and of "/a/.cld"); empty when the file name has no dot.
std::string Extension(const std::string& path) {
  const size_t name = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) return {};
  return LowerAscii(path.substr(dot));
}

// A name typed without an extension gets the dialog's default one.
std::string WithDefaultExtension(std::string path, const char* extension) {
  if (Extension(path).empty()) path += extension;
  return path;
}

void ReportCannotOpen(Calculator& calc, const std::string& path) {
  const MessageTable& m = calc.messages();
  calc.ports().dialogs.ShowError("#041", m[Msg::File] + path + m[Msg::CannotOpen]);
}

// The stored counts must describe a table the sheet can hold. Every sheet file the program
// writes has both, so a file without them (a truncated one, random bytes, a file that is no
// sheet at all) is refused rather than read as an empty sheet; a missing or non-integer value
// reads as -1 here.
bool SheetCountsFit(const IniFile& file) {
  const long long count = file.ReadInteger("Main", "maxhd", -1);
  const long long current = file.ReadInteger("Main", "techd", -1);
  return count >= 0 && count <= SheetTable::sheetCapacity - 1 && current >= 0 && current <= count;
}

// A value longer than any number text is nothing the program wrote into a record or a slot:
// the file is damaged, and reading it on would only show millions of digits, slowly.
bool FitsNumberText(const IniFile& file, std::string_view section, const std::string& key) {
  const std::optional<std::string_view> value = file.ReadView(section, key);
  return !value || value->size() <= kMaxNumberTextLength;
}

bool SlotsFit(const IniFile& file) {
  for (int i = 1; i <= MemorySlots::kSlots; ++i)
    if (!FitsNumberText(file, "MSlots", "slot#" + std::to_string(i))) return false;
  return true;
}

// The counts are checked first, so maxhd is at most 399 here.
bool RecordsFit(const IniFile& file) {
  const long long count = file.ReadInteger("Main", "maxhd", 0);
  for (int n = 1; n <= count; ++n)
    for (const char* prefix : {"h1.", "dstv.", "h2.", "itg.", "grd."})
      if (!FitsNumberText(file, "Main", prefix + std::to_string(n))) return false;
  return true;
}

// Checked before anything is read, so a refused file changes nothing.
bool FileIsSound(const IniFile& file, FileKind kind) {
  if (kind == FileKind::Sheet && !SheetCountsFit(file)) return false;
  // The common case, settled without looking up a single key.
  if (file.LongestValue() <= kMaxNumberTextLength) return true;
  switch (kind) {
    case FileKind::Sheet:
      return RecordsFit(file) && SlotsFit(file) && ConstantSectionsFit(file);
    case FileKind::Memory:
      return SlotsFit(file);
    case FileKind::Constants:
      return ConstantSectionsFit(file);
  }
  return false;
}

void WriteSlots(const Calculator& calc, IniWriter& file) {
  for (int i = 0; i < MemorySlots::kSlots; ++i) file.Key("slot#", i + 1, calc.memory.texts[i]);
}

}  // namespace

bool HoldsFile(const std::string& entry) { return !entry.empty() && entry != "not"; }

bool OpenFile(Calculator& calc, const std::string& path, FileMode mode, FileKind kind, bool quiet) {
  Dialogs& dialogs = calc.ports().dialogs;
  const MessageTable& m = calc.messages();

  if (mode == FileMode::Save) {
    if (!quiet && FileExists(path) &&
        dialogs.Ask(m[Msg::File] + path + m[Msg::FileExists], Question::YesNo) != Answer::Yes)
      return false;
    // The file is built whole and then put in place, so a failure leaves the old one.
    std::string bytes;
    switch (kind) {
      case FileKind::Sheet:
        bytes = SheetFileBytes(calc);
        break;
      case FileKind::Memory:
        bytes = MemoryFileBytes(calc);
        break;
      case FileKind::Constants: {
        IniFile file;
        SaveConstants(calc.constants, file, calc.ports().clock.ShortDate());
        bytes = file.ToBytes();
        break;
      }
    }
    if (!WriteFileAtomically(path, bytes)) {
      ReportCannotOpen(calc, path);
      return false;
    }
    if (kind == FileKind::Memory) calc.memory.written = calc.memory.texts;
    AddRecentFile(calc, path);
    return true;
  }

  IniFile file;
  const IniFile::LoadStatus status = IniFile::Load(path, file);
  switch (status) {
    case IniFile::LoadStatus::Ok:
      break;
    case IniFile::LoadStatus::Missing:
      // The autosave and the memory file read as empty; a file the user named must exist.
      if (!quiet) {
        ReportCannotOpen(calc, path);
        return false;
      }
      break;
    case IniFile::LoadStatus::Unreadable:
      ReportCannotOpen(calc, path);
      return false;
  }
  if (status == IniFile::LoadStatus::Ok && !FileIsSound(file, kind)) {
    ReportCannotOpen(calc, path);
    return false;
  }
  AddRecentFile(calc, path);
  switch (kind) {
    case FileKind::Sheet:
      ReadSheet(calc, file);
      break;
    case FileKind::Memory:
      ReadMemory(calc, file);
      break;
    case FileKind::Constants:
      LoadConstants(calc.constants, file, dialogs, m);
      break;
  }
  return true;
}

// ---- the sheet file ----

std::string SheetFileBytes(Calculator& calc) {
  const TMyconsts& consts = calc.constants;
  const int records = calc.sheet.recordCount;
  IniWriter file(256 + 64 * static_cast<std::size_t>(records) +
                 96 * static_cast<std::size_t>(consts.Count()));
  const std::string date = calc.ports().clock.ShortDate();
  // The sections in the order of a file written key by key: the sheet's own, then those the
  // constants add (their keys of Parameters and Main included).
  file.Section("Parameters");
  file.Key("version", calc.messages()[Msg::Version]);
  file.Key("Date", date);
  file.Key("type", "SLD+M");
  file.Key("type_const", kConstantsType);
  file.Section("Main");
  for (int n = 1; n <= records; ++n) {
    const Tlisthd& r = calc.sheet.records[n];
    file.Key("h1.", n, r.number1);
    file.Key("dstv.", n, r.action);
    file.Key("h2.", n, r.number2);
    file.Key("itg.", n, r.result);
    file.Key("grd.", n, r.flag ? "1" : "0");
  }
  file.Key("maxhd", records);
  file.Key("techd", calc.sheet.currentIndex);
  file.Key("maxnumber", consts.Count());
  file.Section("MSlots");
  WriteSlots(calc, file);
  WriteConstantSections(consts, file);
  return file.Take();
}

void ReadSheet(Calculator& calc, const IniFile& file) {
  SheetTable& sheet = calc.sheet;
  ++sheet.loads;
  // Counts outside the table are refused before this; clamp anyway so no slot outside it
  // is ever touched.
  const int last = SheetTable::sheetCapacity - 1;
  sheet.recordCount =
      static_cast<int>(std::clamp<long long>(file.ReadInteger("Main", "maxhd", 0), 0, last));
  sheet.currentIndex = static_cast<int>(
      std::clamp<long long>(file.ReadInteger("Main", "techd", 0), 0, sheet.recordCount));
  std::string key;
  for (int n = 1; n <= sheet.recordCount; ++n) {
    Tlisthd& r = sheet.records[n];
    const std::string suffix = std::to_string(n);
    r.number1 = file.ReadString("Main", (key = "h1.") += suffix, "0");
    r.action = file.ReadString("Main", (key = "dstv.") += suffix, "");
    r.number2 = file.ReadString("Main", (key = "h2.") += suffix, "0");
    r.result = file.ReadString("Main", (key = "itg.") += suffix, "0");
    r.flag = file.ReadInteger("Main", (key = "grd.") += suffix, 1) != 0 ? 1 : 0;
  }
  ReadMemory(calc, file);
  LoadConstants(calc.constants, file, calc.ports().dialogs, calc.messages());

  calc.UpdateUndoRedo();
  calc.angleFlag = sheet.records[sheet.currentIndex].flag;
  calc.Evaluate(EvalMode::Restore);
  calc.RefreshSheetWindow();
  calc.commands.saveEnabled = true;
}

// ---- the memory file ----

std::string MemoryFileBytes(const Calculator& calc) {
  IniWriter file(256);
  file.Section("Parameters");
  file.Key("version", calc.messages()[Msg::Version]);
  file.Section("MSlots");
  WriteSlots(calc, file);
  return file.Take();
}

void ReadMemory(Calculator& calc, const IniFile& file) {
  for (int i = 0; i < MemorySlots::kSlots; ++i)
    if (auto text = file.Read("MSlots", "slot#" + std::to_string(i + 1)))
      calc.memory.texts[i] = std::move(*text);
}

// ---- recent files ----

void ReadRecentFiles(Calculator& calc) {
  for (size_t i = 0; i < calc.recentFiles.size(); ++i)
    calc.recentFiles[i] =
        calc.ports().settings.Read("Files", "pf" + std::to_string(i)).value_or("");
}

void AddRecentFile(Calculator& calc, const std::string& path) {
  if (Extension(path) != ".cld") return;
  auto& list = calc.recentFiles;
  if (std::find(list.begin(), list.end(), path) != list.end()) return;  // keeps its place
  std::move_backward(list.begin(), list.end() - 1, list.end());
  list[0] = path;
  for (size_t i = 0; i < list.size(); ++i)
    calc.ports().settings.Write("Files", "pf" + std::to_string(i), list[i]);
}

// ---- menu commands ----

void SaveClick(Calculator& calc) {
  CatchAndReport(calc, [&] {
    const auto path =
        calc.ports().dialogs.ChooseSaveFile("Сохранить лист действий", kSheetFilter, kAutosaveFile);
    if (!path) return;
    OpenFile(calc, WithDefaultExtension(*path, ".cld"), FileMode::Save, FileKind::Sheet, false);
  });
}

void LoadClick(Calculator& calc) {
  CatchAndReport(calc, [&] {
    const auto path = calc.ports().dialogs.ChooseOpenFile(
        "Загрузить лист действий", "Листы действий (*.cld);;Все файлы (*.*)");
    if (!path) return;
    OpenFile(calc, *path, FileMode::Load, FileKind::Sheet, false);
  });
}

void LoadAutosavse1Click(Calculator& calc) {
  CatchAndReport(calc, [&] { calc.LoadAutosave(); });
}

void OpenRecentFile(Calculator& calc, int entry) {
  CatchAndReport(calc, [&] {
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

void SaveTXTClick(Calculator& calc) {
  CatchAndReport(calc, [&] {
    const auto chosen = calc.ports().dialogs.ChooseSaveFile("Экспорт листа действий в TXT",
                                                            "TXT (*.txt);;ALL (*.*)");
    if (!chosen) return;
    const std::string path = WithDefaultExtension(*chosen, ".txt");
    std::string text;
    for (int n = 1; n <= calc.sheet.recordCount; ++n) {
      text += RecordLine(calc, n);
      text += "\r\n";
    }
    if (!WriteFileAtomically(path, Utf8ToCp1251(text))) ReportCannotOpen(calc, path);
  });
}

void SaveConstsClick(Calculator& calc) {
  CatchAndReport(calc, [&] {
    const auto path = calc.ports().dialogs.ChooseSaveFile("Сохранить константы", kConstFilter);
    if (!path) return;
    OpenFile(calc, WithDefaultExtension(*path, ".const"), FileMode::Save, FileKind::Constants,
             false);
  });
}

void LoadConstsClick(Calculator& calc) {
  CatchAndReport(calc, [&] {
    const auto path = calc.ports().dialogs.ChooseOpenFile("Загрузить константы", kConstFilter);
    if (!path) return;
    OpenFile(calc, *path, FileMode::Load, FileKind::Constants, false);
  });
}

void ReadMemoryAtStartup(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (calc.settings.atsvm && !calc.dataFolder.empty())
      OpenFile(calc, calc.dataFolder + kMemoryFile, FileMode::Load, FileKind::Memory, true);
  });
}

}  // namespace veltox
