#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "files/AtomicFile.h"
#include "support/TempFolder.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace veltox {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

class AtomicFileTest : public ::testing::Test {
 protected:
  TempFolder folder_;
};

TEST_F(AtomicFileTest, ASymbolicLinkIsWrittenThrough) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
  const std::string target = folder_.File("real.cld");
  const std::string link = folder_.File("link.cld");
  TempFolder::Write(target, "old");
  std::filesystem::create_symlink(target, link);
  ASSERT_TRUE(WriteFileAtomically(link, "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(TempFolder::Read(target), "new");
#endif
}

// A process that has ended (and was waited for), and one that runs until the guard ends.
#ifdef _WIN32
// This test program itself, listing its tests: it ends at once.
unsigned long EndedProcess() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_list_tests";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process))
    return 0;
  WaitForSingleObject(process.hProcess, INFINITE);
  // The handle is closed, so the id is free to be reused only by a later process.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return process.dwProcessId;
}

// Windows has no fork; this process itself stands for a writer that is still running.
struct RunningProcess {
  unsigned long pid = GetCurrentProcessId();
};
unsigned long getpid() { return GetCurrentProcessId(); }
#else
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

struct RunningProcess {
  RunningProcess() : pid(fork()) {
    if (pid == 0) {
      pause();
      _exit(0);
    }
  }
  ~RunningProcess() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid_t pid;
};
#endif

TEST_F(AtomicFileTest, StaleTemporaryFilesOfEndedWritersAreRemoved) {
  const std::string ended = std::to_string(EndedProcess());
  RunningProcess writer;
  const std::string running = std::to_string(writer.pid);
  const std::string own = std::to_string(getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {"AutoSave.cld.tmp" + ended + "_0_0", true},
      {"ASMemory.vxm.tmp" + ended + "_17_3", true},
      {"Тёмная.vxcl.tmp" + ended + "_2_1", true},
      // Another instance is writing, or this one.
      {"AutoSave.cld.tmp" + running + "_0_0", false},
      {"AutoSave.cld.tmp" + own + "_1_0", false},
      // Not names the writer gives.
      {"AutoSave.cld", false},
      {"AutoSave.cld.tmp", false},
      {"AutoSave.cld.tmp" + ended + "_0", false},
      {"AutoSave.cld.tmp" + ended + "_0_0_", false},
      {"AutoSave.cld.tmp" + ended + "_0_0.cld", false},
      {"AutoSave.cld.tmp_0_0", false},
      {"AutoSave.cld.tmpx" + ended + "_0_0", false},
      {".tmp" + ended + "_0_0", false},
      {"AutoSave.cld.tmp0_0_0", false},
      {"AutoSave.cld.tmp99999999999999999999999_0_0", false},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
#ifndef _WIN32
  all.push_back({"AutoSave.cld.tmp1_0_0", false});  // init: another user's, and running
  // Names differ in case only where the file system tells them apart.
  all.push_back({"AutoSave.cld.TMP" + ended + "_0_0", false});
#endif
  for (const Case& c : all) TempFolder::Write(folder_.File(c.name), "x");
  // A folder and a link of a stale name are not the writer's either.
  const std::string staleFolder = "folder.tmp" + ended + "_0_0";
  const std::string staleLink = "link.tmp" + ended + "_0_0";
  fs::create_directory(folder_.File(staleFolder));
#ifdef _WIN32
  // Symbolic links need a privilege there; the folder stands for both.
  TempFolder::Write(folder_.File(staleLink), "x");
  fs::remove(folder_.File(staleLink));
  fs::create_directory(folder_.File(staleLink));
#else
  fs::create_symlink(folder_.File("AutoSave.cld"), folder_.File(staleLink));
#endif

  EXPECT_EQ(RemoveStaleTemporaryFiles(folder_.Slash()), 3);
  for (const Case& c : all) EXPECT_EQ(fs::exists(folder_.File(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(folder_.File(staleFolder)));
#ifndef _WIN32
  EXPECT_TRUE(fs::is_symlink(folder_.File(staleLink)));
#endif
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder_.Slash()), 0);
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder_.File("no-such-folder")), 0);
}

// Earlier versions wrote the settings through QSettings, whose lock file and temporary files a
// kill leaves behind; this program's writer leaves its own temporary names.
TEST_F(AtomicFileTest, LeftoversBesideASettingsFileAreRemoved) {
  const std::string ended = std::to_string(EndedProcess());
  RunningProcess writer;
  const std::string running = std::to_string(writer.pid);
  struct Case {
    std::string name;
    std::string content;
    bool removed;
  };
  const Case cases[] = {
      {"settings.ini", "[Pos]\nLeft=1\n", false},
      {"settings.ini.lock", "", true},
      {"settings.ini.AbCdEf", "[Pos]\n", true},
      {"settings.ini.x1Y2z3", "", true},
      {"settings.ini.tmp" + ended + "_0_0", "", true},
      {"settings.ini.tmp" + running + "_0_0", "", false},
      // Other names, and other files' leftovers.
      {"settings.ini.AbCdE", "", false},
      {"settings.ini.AbCdEfG", "", false},
      {"settings.ini.Ab-dEf", "", false},
      {"settings.ini.bak", "", false},
      {"settings.iniAbCdEf", "", false},
      {"other.ini.lock", "", false},
      {"other.ini.AbCdEf", "", false},
      {"other.ini.tmp" + ended + "_0_0", "", false},
      // A lock file names its process on its first line.
      {"Calc1.4.conf.lock", ended + "\nveltox\nhost\n", true},
      {"Calc1.4.conf", "", false},
  };
  for (const Case& c : cases) TempFolder::Write(folder_.File(c.name), c.content);
  fs::create_directory(folder_.File("settings.ini.QwErTy"));

  EXPECT_EQ(RemoveStaleLeftoversOf(folder_.File("settings.ini")), 4);
  EXPECT_EQ(RemoveStaleLeftoversOf(folder_.File("Calc1.4.conf")), 1);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(folder_.File(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(folder_.File("settings.ini.QwErTy")));

  // The lock of a running process stays.
  TempFolder::Write(folder_.File("settings.ini.lock"), running + "\nveltox\nhost\n");
  EXPECT_EQ(RemoveStaleLeftoversOf(folder_.File("settings.ini")), 0);
  EXPECT_TRUE(fs::exists(folder_.File("settings.ini.lock")));
  EXPECT_EQ(RemoveStaleLeftoversOf(folder_.File("no-such-folder/settings.ini")), 0);
}

TEST_F(AtomicFileTest, AFileTheUserMayNotWriteIsRefused) {
#ifndef _WIN32
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
#endif
  const std::string path = folder_.File("read-only.cld");
  TempFolder::Write(path, "old");
  std::filesystem::permissions(TempFolder::Fs(path), std::filesystem::perms::owner_read);
  EXPECT_FALSE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(TempFolder::Read(path), "old");
}

TEST_F(AtomicFileTest, SaveKeepsThePermissionsOfTheReplacedFile) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no permission bits of owner, group and others";
#else
  const std::string path = folder_.File("private.cld");
  TempFolder::Write(path, "old");
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(TempFolder::Read(path), "new");
#endif
}

}  // namespace
}  // namespace veltox
