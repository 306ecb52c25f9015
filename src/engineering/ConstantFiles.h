#pragma once
// The constants store in INI files: .const files and the constants part of every sheet file.

#include <cstddef>
#include <string>

#include "core/ConstantsStore.h"
#include "core/DialogGate.h"
#include "core/MessageTable.h"
#include "core/NumberText.h"

namespace veltox {

class IniFile;
class IniWriter;

inline constexpr const char* kConstantsType = "constsT1";  // "type_const" of the files

// The longest name and comment the dialogs take, in characters. A character is at most four
// bytes of UTF-8, so every name taken is within the length the readers hold names to, the
// number text's (a name stands for a number in the records); and a full store and sheet of
// such texts, in their "&#N;" form on disk, stay within the readers' file size.
inline constexpr std::size_t kMaxConstantTextChars = kMaxNumberTextLength / 4;

// date: today's short date, as the clock port gives it.
void SaveConstants(const ConstantsStore& store, IniFile& file, const std::string& date);
// The "Const_" sections alone, for a sheet file written in one pass.
void WriteConstantSections(const ConstantsStore& store, IniWriter& file);
// Reads the file's constants with the add/skip/replace question, the "#050" limit and the
// collision check.
enum class ConstantsLoad { NotRead, Read };
ConstantsLoad LoadConstants(ConstantsStore& store, const IniFile& file, DialogGate& dialogs,
                            const MessageTable& messages);
// False when a name or value the load would read is longer than any number text: no file the
// program wrote holds one (a name stands for a number in the records, so it is held to the
// same length), and the file is damaged. Comments may be of any length.
bool ConstantSectionsFit(const IniFile& file);
// Characters of a UTF-8 text.
std::size_t CharacterCount(const std::string& text);
void ResolveNameCollisions(ConstantsStore& store, DialogGate& dialogs,
                           const MessageTable& messages);
// False, after showing "#054", when name reads as a number or is longer than
// kMaxConstantTextChars.
bool IsValidConstantName(const std::string& name, DialogGate& dialogs,
                         const MessageTable& messages);

}  // namespace veltox
