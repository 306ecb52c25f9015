#pragma once
// Windows-1251 at the file boundary. A character the code page cannot hold is written as
// "&#N;" (N its decimal code point) and read back, so no text is lost. On reading, "&#N;" is
// decoded only when the code page cannot hold N and N has no leading zero, exactly what the
// writer produces, so a literal "&#65;" stays as typed (only a typed "&#20013;" comes back as
// the character it names). The unassigned byte 0x98 stands for U+0098 both ways, as on Windows,
// so every byte of a file survives a read and a write. A byte that is not part of well-formed
// UTF-8 is written as "?".

#include <cstddef>
#include <string>
#include <string_view>

namespace veltox {

std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view bytes);

// For the INI readers and writers, which encode straight into a buffer sized once.

// The most a byte of UTF-8 grows to in Windows-1251: "&#2047;" for the two bytes of U+07FF.
constexpr std::size_t kCp1251BytesPerUtf8Byte = 4;
// Room the Windows-1251 form of utf8 may need: only bytes of non-ASCII characters grow, each
// by at most 3 bytes.
std::size_t EncodedCp1251Bound(std::string_view utf8);
// Writes the Windows-1251 form of utf8 to out, which has EncodedCp1251Bound(utf8) bytes of
// room, and returns the end of what it wrote.
char* EncodeCp1251(std::string_view utf8, char* out);
// Appends the UTF-8 of Windows-1251 bytes to out, growing it once, and returns where it starts.
std::size_t AppendCp1251AsUtf8(std::string& out, std::string_view bytes);

}  // namespace veltox
