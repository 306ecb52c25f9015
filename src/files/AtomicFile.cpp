#include "files/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "files/FileSystem.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace veltox {

namespace {

// pid and a counter make the name unique among running writers; O_EXCL / CREATE_NEW guard
// against a leftover of a killed run, which the retry then steps over.
std::string TemporaryName(const std::string& path, unsigned long pid, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp" + std::to_string(pid) + "_" + std::to_string(counter++) + "_" +
         std::to_string(attempt);
}

constexpr unsigned kAttempts = 16;

// The writer's process id of a name TemporaryName made, 0 for any other name.
unsigned long WriterOfTemporaryName(std::string_view name) {
  // Backwards: attempt, counter, pid, each digits before a separator.
  const auto digitsBefore = [&](char separator) -> std::optional<std::string_view> {
    const std::size_t start = name.find_last_not_of("0123456789");
    if (start == std::string_view::npos || start + 1 == name.size() || name[start] != separator)
      return std::nullopt;
    const std::string_view digits = name.substr(start + 1);
    name = name.substr(0, start);
    return digits;
  };
  if (!digitsBefore('_') || !digitsBefore('_')) return 0;
  const std::optional<std::string_view> pid = digitsBefore('p');
  if (!pid || name.size() < 4 || name.substr(name.size() - 3) != ".tm") return 0;
  unsigned long value = 0;
  const auto [end, status] = std::from_chars(pid->data(), pid->data() + pid->size(), value);
  return status == std::errc() && end == pid->data() + pid->size() ? value : 0;
}

}  // namespace

#ifdef _WIN32

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

}  // namespace

namespace {

bool ProcessIsRunning(unsigned long pid) {
  if (pid == GetCurrentProcessId()) return true;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // No such process; any other failure (no rights) may be a running writer.
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::wstring target = Wide(path);
  // A read-only file is refused, as writing it in place would be.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return false;
  std::wstring temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < kAttempts && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = Wide(TemporaryName(path, GetCurrentProcessId(), attempt));
    handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    ok = WriteFile(handle, bytes.data(), chunk, &written, nullptr) && written > 0;
    bytes.remove_prefix(written);
  }
  ok = ok && FlushFileBuffers(handle);
  ok = CloseHandle(handle) && ok;
  ok = ok && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

#else

namespace {

bool ProcessIsRunning(unsigned long pid) {
  const auto id = static_cast<pid_t>(pid);
  if (id <= 0 || static_cast<unsigned long>(id) != pid) return true;  // no id a writer had
  if (id == getpid()) return true;
  // EPERM: it runs, under another user.
  return kill(id, 0) == 0 || errno != ESRCH;
}

}  // namespace

bool WriteFileAtomically(const std::string& linkOrPath, std::string_view bytes) {
  // A symbolic link is written through to the file it names, and a file the user may not
  // write is refused, as writing it in place would be: the rename alone needs only the folder.
  std::string path = linkOrPath;
  struct stat link {};
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      path = real;
      std::free(real);
    }
  }
  if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return false;
  std::string temporary;
  int fd = -1;
  for (unsigned attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    temporary = TemporaryName(path, static_cast<unsigned long>(getpid()), attempt);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // The replacement keeps the permissions of the file it replaces.
  struct stat old {};
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)fchmod(fd, old.st_mode & 07777);
  bool ok = true;
  while (ok && !bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    ok = written > 0;
    if (ok) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

#endif

int RemoveStaleTemporaryFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(FsPath(folder), error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& path = it->path();
    const std::u8string name = path.filename().u8string();
    const unsigned long pid = WriterOfTemporaryName(
        std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
    std::error_code ignored;
    // A link or a folder of such a name is nothing the writer made.
    if (pid == 0 || !it->is_regular_file(ignored) || it->is_symlink(ignored) ||
        ProcessIsRunning(pid))
      continue;
    if (fs::remove(path, ignored)) ++removed;
  }
  return removed;
}

namespace {

// Names that differ in letter case only are one file on Windows.
bool SameFileName(std::string_view a, std::string_view b) {
#ifdef _WIN32
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
#else
  return a == b;
#endif
}

// The lock file holds its writer's process id on its first line; one killed before it wrote
// that is empty.
bool LockIsStale(const std::filesystem::path& lock) {
  std::ifstream in(lock, std::ios::binary);
  char head[32] = {};
  in.read(head, sizeof head - 1);
  unsigned long pid = 0;
  const auto [end, status] = std::from_chars(head, head + in.gcount(), pid);
  if (status != std::errc() || end == head) return true;
  return !ProcessIsRunning(pid);
}

}  // namespace

int RemoveStaleLeftoversOf(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target = FsPath(path);
  const std::u8string targetName = target.filename().u8string();
  if (targetName.empty()) return 0;
  const std::string_view name(reinterpret_cast<const char*>(targetName.data()), targetName.size());
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::u8string entryName = it->path().filename().u8string();
    const std::string_view entry(reinterpret_cast<const char*>(entryName.data()), entryName.size());
    if (entry.size() <= name.size() + 1 || !SameFileName(entry.substr(0, name.size()), name) ||
        entry[name.size()] != '.')
      continue;
    const std::string_view rest = entry.substr(name.size() + 1);
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
    bool stale = false;
    if (SameFileName(rest, "lock")) {
      stale = LockIsStale(it->path());
    } else if (rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](char c) {
                 return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
               })) {
      // That library's writes last milliseconds, and this program makes none through it now.
      stale = true;
    } else if (rest.substr(0, 3) == "tmp") {
      const unsigned long pid = WriterOfTemporaryName(entry);
      stale = pid != 0 && !ProcessIsRunning(pid);
    }
    if (stale && fs::remove(it->path(), ignored)) ++removed;
  }
  return removed;
}

}  // namespace veltox
