#pragma once
// Colour-scheme files (.vxcl): an INI text with the sections "Parameters" (version, date, type)
// and "Main" (the four colours), always written whole.

#include <string>

#include "core/Calculator.h"
#include "core/ColorScheme.h"

namespace veltox {

class IniFile;

inline constexpr const char* kDefaultSchemeFile = "Default.vxcl";

enum class SchemeMode { Read, Write };

// The program's own scheme file, the one a first start uses: Default.vxcl in the data folder
// (the program folder when there is none). Whatever it holds is the program's: damaged, it
// reads as the standard colours and the next write replaces it.
std::string DefaultSchemeFile(const std::string& dataFolder, const std::string& programFolder);
std::string DefaultSchemeFile(const Calculator& calc);

// Read: the four colours of the file into the settings' scheme; missing keys and values that
// are not integers give the standard colours, and so does a file that is not there.
// Write: the settings' scheme into the file, replacing it whole.
// A file that cannot be opened or created is the plain message "Файл PATH невозможно открыть! "
// and changes nothing. Neither is a foreign file (a sheet chosen by mistake, an archive) ever
// written over.
void SchemeFile(Calculator& calc, const std::string& path, SchemeMode mode);

// Before the settings store FNC: a foreign FNC other than the default file is left alone and
// FNC becomes the default file, said once in a plain message, so the colours are kept there.
void KeepSchemeWritable(Calculator& calc);

// The colours of a parsed file.
ColorScheme ReadSchemeColors(const IniFile& file);
// The file's bytes: the seven keys in their order.
std::string SchemeFileBytes(const ColorScheme& scheme, const std::string& version,
                            const std::string& date);
// True for anything at path that is not a scheme: a file with content and none of a scheme's
// keys, one the INI reader refuses (over its size or name limits), a folder. A missing file and
// an empty one (as "новая" makes) are not foreign.
bool IsForeignSchemeFile(const std::string& path);
// True when path may be written as a scheme: the default file (defaultFile, as
// DefaultSchemeFile gives it), or a file that is not foreign.
bool IsWritableSchemeFile(const std::string& path, const std::string& defaultFile);
bool IsWritableSchemeFile(const Calculator& calc, const std::string& path);

}  // namespace veltox
