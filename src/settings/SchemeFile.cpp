/*
 * Turns a colour-scheme INI file into a ColorScheme and back, and keeps files that are not schemes
 * from being overwritten. A read parses the file and looks up each colour by key, with the
 * standard colour standing in for a missing or unusable value. A write builds the whole text in
 * memory and passes it on in one piece, but only after the path has proved to be the default file
 * or not foreign. KeepSchemeWritable applies the same test to the path in the settings, so it has
 * to run before that path is stored.
 */
#include "settings/SchemeFile.h"

#include <filesystem>
#include <system_error>

#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "files/IniFile.h"
#include "files/IniWriter.h"
#include "settings/IntegerText.h"

namespace veltox {

namespace {

constexpr const char* kMain = "Main";
constexpr const char* kParameters = "Parameters";
// Reading, writing and the test for a scheme file share these names. Renaming one makes existing
// files read as the standard colour for it.
constexpr const char* kKeyMainWindow = "Color_Main_Window";
constexpr const char* kKeyType1 = "Color_Button_type1";
constexpr const char* kKeyType2 = "Color_Button_type2";
constexpr const char* kKeyType3 = "Color_Button_type3";

// Hexadecimal text is accepted as well as decimal, so "$0000FF" gives 255.
std::int32_t ReadColor(const IniFile& file, const char* key, std::int32_t standard) {
  const auto text = file.Read(kMain, key);
  if (!text) return standard;
  return ParseInteger32(*text, Radix::DecimalOrHex).value_or(standard);
}

void ReportCannotOpen(DialogGate& dialogs, const MessageTable& m, const std::string& path) {
  dialogs.ShowMessage(m[Msg::File] + path + m[Msg::CannotOpen]);
}

// One known key is enough, whatever its value, so a partly filled scheme still counts as one.
bool HasSchemeKey(const IniFile& file) {
  for (const char* key : {kKeyMainWindow, kKeyType1, kKeyType2, kKeyType3})
    if (file.Read(kMain, key)) return true;
  return file.Read(kParameters, "type").has_value();
}

// Compares the paths as text without touching the disk, so it also works for a file that does not
// exist yet: "a/./b" equals "a/b".
bool IsSameFile(const std::string& a, const std::string& b) {
  return FsPath(a).lexically_normal() == FsPath(b).lexically_normal();
}

}  // namespace

ColorScheme ReadSchemeColors(const IniFile& file) {
  const ColorScheme standard;
  ColorScheme scheme;
  scheme.SetColorMainWindow(ReadColor(file, kKeyMainWindow, standard.GetColorMainWindow()));
  scheme.SetColorButtonType1(ReadColor(file, kKeyType1, standard.GetColorButtonType1()));
  scheme.SetColorButtonType2(ReadColor(file, kKeyType2, standard.GetColorButtonType2()));
  scheme.SetColorButtonType3(ReadColor(file, kKeyType3, standard.GetColorButtonType3()));
  return scheme;
}

std::string SchemeFileBytes(const ColorScheme& scheme, const std::string& version,
                            const std::string& date) {
  IniWriter out(256);
  out.Section(kParameters);
  out.Key("version", version);
  out.Key("Date", date);
  out.Key("type", "C1");
  out.Section(kMain);
  out.Key(kKeyMainWindow, scheme.GetColorMainWindow());
  out.Key(kKeyType1, scheme.GetColorButtonType1());
  out.Key(kKeyType2, scheme.GetColorButtonType2());
  out.Key(kKeyType3, scheme.GetColorButtonType3());
  return out.Take();
}

bool IsForeignSchemeFile(const std::string& path) {
  IniFile file;
  switch (IniFile::Load(path, file)) {
    case IniFile::LoadStatus::Missing:
      return false;
    // A file over the reader's limits is no scheme however it starts: a large archive chosen
    // by mistake must not be replaced by seven keys.
    case IniFile::LoadStatus::Unreadable:
      return true;
    case IniFile::LoadStatus::Ok:
      break;
  }
  if (HasSchemeKey(file)) return false;
  std::error_code error;
  // An empty file has no keys and still is not foreign; a size that cannot be read counts as
  // foreign.
  return std::filesystem::file_size(FsPath(path), error) != 0 || error;
}

// The default file passes before its content is looked at, so damage in it cannot block the next
// write.
bool IsWritableSchemeFile(const std::string& path, const std::string& defaultFile) {
  return IsSameFile(path, defaultFile) || !IsForeignSchemeFile(path);
}

bool IsWritableSchemeFile(const Calculator& calc, const std::string& path) {
  return IsWritableSchemeFile(path, DefaultSchemeFile(calc));
}

// The name is appended directly, so both folder strings must end in a separator.
std::string DefaultSchemeFile(const std::string& dataFolder, const std::string& programFolder) {
  return (dataFolder.empty() ? programFolder : dataFolder) + kDefaultSchemeFile;
}

std::string DefaultSchemeFile(const Calculator& calc) {
  return DefaultSchemeFile(calc.dataFolder, calc.programFolder);
}

void KeepSchemeWritable(Calculator& calc) {
  std::string& schemePath = calc.settings.schemeFile;
  const std::string own = DefaultSchemeFile(calc);
  if (IsWritableSchemeFile(schemePath, own)) return;
  const MessageTable& m = calc.messages();
  // Built before schemePath changes, because the message names both the refused file and the new
  // one.
  calc.dialogs.ShowMessage(m[Msg::File] + schemePath + m[Msg::SchemeKeptInDefault] + own);
  schemePath = own;
}

void SchemeFile(Calculator& calc, const std::string& path, SchemeMode mode) {
  ColorScheme& scheme = calc.settings.scheme;
  const std::string own = DefaultSchemeFile(calc);
  const MessageTable& m = calc.messages();
  if (mode == SchemeMode::Write) {
    // The test comes first, so a foreign file is never handed to the writer.
    if (!IsWritableSchemeFile(path, own) ||
        !WriteFileAtomically(
            path, SchemeFileBytes(scheme, m[Msg::Version], calc.ports().clock.ShortDate())))
      ReportCannotOpen(calc.dialogs, m, path);
    return;
  }
  IniFile file;
  // A missing file gets past this test and yields the standard colours. A refused one returns
  // before the scheme is assigned, so the colours in use stay.
  if (IniFile::Load(path, file) == IniFile::LoadStatus::Unreadable && !IsSameFile(path, own)) {
    ReportCannotOpen(calc.dialogs, m, path);
    return;
  }
  // The default file the reader refuses is only damaged: it reads as the standard colours.
  scheme = ReadSchemeColors(file);
}

}  // namespace veltox
