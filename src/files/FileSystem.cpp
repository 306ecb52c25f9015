#include "files/FileSystem.h"

#include <fstream>
#include <system_error>

namespace veltox {

// Texts are UTF-8; the path type is told so, which matters on Windows.
std::filesystem::path FsPath(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(FsPath(path), error);
}

FileReadStatus ReadWholeFile(const std::string& path, std::uintmax_t maxBytes, std::string& bytes) {
  namespace fs = std::filesystem;
  bytes.clear();
  const fs::path fsPath = FsPath(path);
  std::error_code error;
  const fs::file_status status = fs::status(fsPath, error);
  if (status.type() == fs::file_type::not_found) return FileReadStatus::Missing;
  if (error || !fs::is_regular_file(status)) return FileReadStatus::Unreadable;
  const std::uintmax_t size = fs::file_size(fsPath, error);
  if (error) return FileReadStatus::Unreadable;
  if (size > maxBytes) return FileReadStatus::TooLarge;
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) return FileReadStatus::Unreadable;
  // A file that grew since its size was taken is read as far as that size: the writer of this
  // program replaces files by rename, so a growing file is someone else's and half of it is as
  // good as any.
  bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    bytes.clear();
    return FileReadStatus::Unreadable;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return FileReadStatus::Ok;
}

}  // namespace veltox
