/*
 * Stores no INI content: reads give the fallback or nothing, writes are ignored, Load reports
 * Missing and Save returns false. What does work is the ownership of the data object, which each
 * IniFile allocates and deletes itself.
 */
#include "sheet/IniFile.h"

// Placeholder until the codec lands.
namespace veltox {
struct IniFile::Data {};
IniFile::IniFile() : data_(new Data) {}
// Data must be complete here for the delete; after a move the pointer is null, which delete
// accepts.
IniFile::~IniFile() { delete data_; }
IniFile::IniFile(IniFile&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }
IniFile& IniFile::operator=(IniFile&& other) noexcept {
  // Swapping leaves the old data to the other object's destructor, and a self-move changes
  // nothing.
  std::swap(data_, other.data_);
  return *this;
}
IniFile IniFile::FromBytes(std::string_view) { return {}; }
std::string IniFile::ToBytes() const { return {}; }
IniFile::LoadStatus IniFile::Load(const std::string&, IniFile&) { return LoadStatus::Missing; }
bool IniFile::Save(const std::string&) const { return false; }
std::optional<std::string> IniFile::Read(std::string_view, std::string_view) const { return {}; }
std::string IniFile::ReadString(std::string_view, std::string_view, const std::string& f) const {
  return f;
}
long long IniFile::ReadInteger(std::string_view, std::string_view, long long f) const { return f; }
void IniFile::WriteString(std::string_view, std::string_view, std::string_view) {}
void IniFile::WriteInteger(std::string_view, std::string_view, long long) {}
bool IniFile::HasSection(std::string_view) const { return false; }
bool WriteFileAtomically(const std::string&, std::string_view) { return false; }
std::string Utf8ToCp1251(std::string_view s) { return std::string(s); }
std::string Cp1251ToUtf8(std::string_view s) { return std::string(s); }
}  // namespace veltox
