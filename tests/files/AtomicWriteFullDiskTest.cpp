#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/AtomicFile.h"
#include "support/TempFolder.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace veltox {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

#ifdef __linux__
// A tmpfs of a few pages of its own, mounted where this process may (as the superuser, outside
// a locked-down container); a real disk running full, without filling the machine's.
class SmallDisk {
 public:
  SmallDisk() {
    if (geteuid() != 0) {
      why_ = "mounting a tmpfs needs the superuser";
      return;
    }
    if (mount("tmpfs", Path().c_str(), "tmpfs", 0, "size=64k") != 0) {
      why_ = std::string("mounting a tmpfs was refused: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) umount2(Path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return why_; }
  std::string File(const std::string& name) const { return folder_.File(name); }
  std::string Path() const { return folder_.Slash(); }

  std::uintmax_t PageBytes() const {
    struct statvfs disk {};
    statvfs(Path().c_str(), &disk);
    return disk.f_bsize;
  }
  std::uintmax_t FreeBytes() const {
    struct statvfs disk {};
    statvfs(Path().c_str(), &disk);
    return static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
  }
  // Fills the disk with a filler file until a write fails, then frees the given number of
  // pages at its end.
  void LeaveRoom(std::uintmax_t pages) {
    const int fd = open(File("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string page(PageBytes(), 'f');
    off_t size = 0;
    for (ssize_t n; (n = write(fd, page.data(), page.size())) > 0;) size += n;
    (void)ftruncate(fd, std::max<off_t>(0, size - static_cast<off_t>(pages * PageBytes())));
    close(fd);
  }

 private:
  TempFolder folder_;
  bool mounted_ = false;
  std::string why_;
};

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
#endif

// The old file stays byte for byte, the temporary file goes and gives its pages back, whether
// the disk is full before the first byte or runs full partway through the file.
TEST(AtomicWriteFullDiskTest, AWriteTheDiskCannotHoldKeepsTheOldFile) {
#ifndef __linux__
  GTEST_SKIP() << "a small file system is mounted on Linux only";
#else
  struct Case {
    const char* what;
    std::optional<std::string> old;  // none: no file there yet
    std::uintmax_t roomPages;
    std::uintmax_t newPages;  // the new file: this many pages and extraBytes
    std::uintmax_t extraBytes;
    bool written;
  };
  const std::string old = "[Parameters]\r\nversion=1.4\r\n";
  const Case cases[] = {
      {"full, a file there", old, 0, 0, 1, false},
      {"full, no file yet", std::nullopt, 0, 0, 1, false},
      {"room for the first of three pages", old, 1, 3, 0, false},
      {"room for all but the last byte", old, 2, 2, 1, false},
      {"room for no more than the new file", old, 2, 2, 0, true},
      {"a new file that fits", std::nullopt, 1, 0, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot();
    const std::string path = disk.File("AutoSave.cld");
    if (c.old) TempFolder::Write(path, *c.old);
    disk.LeaveRoom(c.roomPages);
    const std::uintmax_t room = c.roomPages * disk.PageBytes();
    ASSERT_EQ(disk.FreeBytes(), room);

    const std::string bytes(c.newPages * disk.PageBytes() + c.extraBytes, 'n');
    EXPECT_EQ(WriteFileAtomically(path, bytes), c.written);

    std::vector<std::string> files = {"filler"};
    if (c.written || c.old) files.insert(files.begin(), "AutoSave.cld");
    EXPECT_EQ(FilesIn(disk.Path()), files);
    if (c.written) {
      EXPECT_EQ(TempFolder::Read(path), bytes);
    } else {
      if (c.old) {
        EXPECT_EQ(TempFolder::Read(path), *c.old);
      }
      EXPECT_EQ(disk.FreeBytes(), room);
    }
  }
#endif
}

}  // namespace
}  // namespace veltox
