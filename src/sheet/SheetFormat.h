#pragma once
// The sheet file and the memory file as bytes: both are always written whole.

#include <string>
#include <string_view>

#include "core/ConstantsStore.h"
#include "core/FileWrites.h"
#include "core/MemorySlots.h"
#include "core/SheetTable.h"

namespace veltox {

class IniFile;

inline constexpr const char* kAutosaveFile = "AutoSave.cld";
inline constexpr const char* kMemoryFile = "ASMemory.vxm";

// version and date go into "Parameters".
std::string SheetFileBytes(const SheetTable& sheet, const MemorySlots& memory,
                           const ConstantsStore& constants, const std::string& version,
                           const std::string& date);
// The same bytes, built from what of cache still holds and leaving cache in step: for the
// autosave, which writes nearly the same file after every evaluation.
std::string SheetFileBytes(const SheetTable& sheet, const MemorySlots& memory,
                           const ConstantsStore& constants, const std::string& version,
                           const std::string& date, SheetFileCache& cache);
// What the build above would leave in a cold cache, made from copies of the sheet and the store
// (so off the calculator's thread) for a later build against cachedStore, the store they copy.
SheetFileCache BuildSheetFileCache(const SheetTable& sheet, const ConstantsStore& constants,
                                   const ConstantsStore* cachedStore);
// The stored counts describe a table the sheet can hold.
bool SheetCountsFit(const IniFile& file);
// A value longer than any number text is nothing the program wrote into a record or a slot:
// the file is damaged, and reading it on would only show millions of digits, slowly.
bool FitsNumberText(const IniFile& file, std::string_view section, const std::string& key);
// Every record's texts fit; the counts are checked first, so maxhd is at most 399 here.
bool SheetRecordsFit(const IniFile& file);
// The counts and the records of "Main"; counts the load.
void ReadSheetRecords(const IniFile& file, SheetTable& sheet);

// "n1 action n2 = result" of record n (from 1), as the sheet window and the text export show it.
std::string RecordLine(const SheetTable& sheet, int n);

std::string MemoryFileBytes(const MemorySlots& memory, const std::string& version);
void ReadMemory(const IniFile& file, MemorySlots& memory);

}  // namespace veltox
