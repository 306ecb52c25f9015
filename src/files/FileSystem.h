#pragma once
// Paths as the program's texts hold them (UTF-8) and whole-file reads of the program's files.

#include <cstdint>
#include <filesystem>
#include <string>

namespace veltox {

// A UTF-8 path as the file system takes it (on Windows the wide form).
std::filesystem::path FsPath(const std::string& path);

bool FileExists(const std::string& path);

enum class FileReadStatus { Ok, Missing, Unreadable, TooLarge };

// Reads the whole regular file at path into bytes. Folders, devices and pipes are Unreadable
// (a pipe or a device could block or never end), a file over maxBytes is TooLarge; bytes is
// then left empty.
FileReadStatus ReadWholeFile(const std::string& path, std::uintmax_t maxBytes, std::string& bytes);

}  // namespace veltox
