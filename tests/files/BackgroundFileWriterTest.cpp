#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/BackgroundFileWriter.h"
#include "support/TempFolder.h"

namespace veltox {
namespace {

using test::TempFolder;

// A write the test holds at its start until it lets go, so what is queued behind a write in
// flight can be seen. Records every write that reached it, in order.
class HeldWrites {
 public:
  BackgroundFileWriter::WriteFunction Function() {
    return [this](const std::string& path, std::string_view bytes) {
      std::unique_lock<std::mutex> lock(mutex_);
      started_.emplace_back(path, std::string(bytes));
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_ >= started_.size(); });
      return failing_.empty() || path != failing_;
    };
  }
  void WaitStarted(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return started_.size() >= count; });
  }
  void ReleaseAll() {
    const std::lock_guard<std::mutex> lock(mutex_);
    released_ = static_cast<std::size_t>(-1);
    changed_.notify_all();
  }
  void Fail(std::string path) {
    const std::lock_guard<std::mutex> lock(mutex_);
    failing_ = std::move(path);
  }
  std::vector<std::pair<std::string, std::string>> Started() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return started_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<std::string, std::string>> started_;
  std::size_t released_ = 0;
  std::string failing_;
};

std::vector<std::string> TakeAll(BackgroundFileWriter& writer, std::vector<bool>* written = {}) {
  std::vector<std::string> paths;
  while (std::optional<BackgroundFileWriter::Outcome> outcome = writer.TakeOutcome()) {
    paths.push_back(outcome->path);
    if (written) written->push_back(outcome->written);
  }
  return paths;
}

using Writes = std::vector<std::pair<std::string, std::string>>;

TEST(BackgroundFileWriterTest, TheNewestBytesOfAPathWinOverItsQueuedWrite) {
  HeldWrites held;
  BackgroundFileWriter writer(held.Function());
  writer.Submit("a", "1");
  held.WaitStarted(1);  // "1" is in flight; the rest waits behind it
  writer.Submit("a", "2");
  writer.Submit("a", "3");
  writer.Submit("a", "4");
  EXPECT_FALSE(writer.Idle());
  held.ReleaseAll();
  writer.WaitIdle();
  // The write in flight is never cut short; of those queued behind it only the newest is made.
  EXPECT_EQ(held.Started(), (Writes{{"a", "1"}, {"a", "4"}}));
  EXPECT_EQ(TakeAll(writer), (std::vector<std::string>{"a", "a"}));
  EXPECT_TRUE(writer.Idle());
}

TEST(BackgroundFileWriterTest, DistinctPathsAreAllWrittenInTheOrderFirstSubmitted) {
  HeldWrites held;
  BackgroundFileWriter writer(held.Function());
  writer.Submit("sheet", "s1");
  held.WaitStarted(1);
  writer.Submit("memory", "m1");
  writer.Submit("archive/1", "x");
  writer.Submit("sheet", "s2");
  writer.Submit("memory", "m2");  // replaces m1 in its place, before the sheet's s2
  held.ReleaseAll();
  writer.WaitIdle();
  EXPECT_EQ(held.Started(),
            (Writes{{"sheet", "s1"}, {"memory", "m2"}, {"archive/1", "x"}, {"sheet", "s2"}}));
}

// A task keeps its place and is never merged: two archive steps of one folder both run, between
// the writes queued around them, and a write of the task's label stays a write of its own.
TEST(BackgroundFileWriterTest, TasksRunInTheirPlaceAndAreNeverReplaced) {
  HeldWrites held;
  BackgroundFileWriter writer(held.Function());
  std::vector<std::string> ran;  // only the worker touches it until WaitIdle
  writer.Submit("sheet", "s1");
  held.WaitStarted(1);
  writer.SubmitTask("archive", [&] {
    ran.push_back("first");
    return true;
  });
  writer.Submit("archive", "bytes");
  writer.SubmitTask("archive", [&] {
    ran.push_back("second");
    return false;
  });
  writer.Submit("sheet", "s2");
  held.ReleaseAll();
  writer.WaitIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(held.Started(), (Writes{{"sheet", "s1"}, {"archive", "bytes"}, {"sheet", "s2"}}));
  std::vector<bool> written;
  EXPECT_EQ(TakeAll(writer, &written),
            (std::vector<std::string>{"sheet", "archive", "archive", "archive", "sheet"}));
  EXPECT_EQ(written, (std::vector<bool>{true, true, true, false, true}));
}

TEST(BackgroundFileWriterTest, WaitIdleReturnsOnlyOnceTheLastWriteIsOnDisk) {
  TempFolder folder;
  BackgroundFileWriter writer;
  writer.WaitIdle();  // nothing submitted: returns at once
  std::string big(1 << 20, 'x');
  for (int round = 0; round < 20; ++round) {
    big[0] = static_cast<char>('a' + round);
    writer.Submit(folder.File("big.cld"), big);
    writer.Submit(folder.File("small.vxm"), std::to_string(round));
  }
  writer.WaitIdle();
  EXPECT_TRUE(writer.Idle());
  EXPECT_EQ(TempFolder::Read(folder.File("big.cld")), big);
  EXPECT_EQ(TempFolder::Read(folder.File("small.vxm")), "19");
}

TEST(BackgroundFileWriterTest, AFailedWriteIsReportedWithItsPath) {
  TempFolder folder;
  BackgroundFileWriter writer;
  // No such folder: the write cannot even begin.
  writer.Submit(folder.File("missing/AutoSave.cld"), "sheet");
  writer.Submit(folder.File("ASMemory.vxm"), "memory");
  writer.WaitIdle();
  std::vector<bool> written;
  EXPECT_EQ(
      TakeAll(writer, &written),
      (std::vector<std::string>{folder.File("missing/AutoSave.cld"), folder.File("ASMemory.vxm")}));
  EXPECT_EQ(written, (std::vector<bool>{false, true}));
  EXPECT_FALSE(writer.TakeOutcome().has_value());  // each outcome is taken once
}

TEST(BackgroundFileWriterTest, AWriteThatThrowsCountsAsFailed) {
  BackgroundFileWriter writer(
      [](const std::string&, std::string_view) -> bool { throw std::bad_alloc(); });
  writer.Submit("a", "1");
  writer.WaitIdle();
  const std::optional<BackgroundFileWriter::Outcome> outcome = writer.TakeOutcome();
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->written);
}

TEST(BackgroundFileWriterTest, NoQueuedWriteIsLostWhenTheWriterEnds) {
  TempFolder folder;
  HeldWrites held;
  {
    BackgroundFileWriter writer(held.Function());
    writer.Submit("a", "1");
    held.WaitStarted(1);
    writer.Submit("b", "2");
    writer.Submit("a", "3");
    held.ReleaseAll();
  }  // ends here, with "b" and the newest "a" still queued
  EXPECT_EQ(held.Started(), (Writes{{"a", "1"}, {"b", "2"}, {"a", "3"}}));
  // And on the disk, through the program's own write.
  {
    BackgroundFileWriter writer;
    for (int i = 0; i < 50; ++i)
      writer.Submit(folder.File("f" + std::to_string(i % 5)), "v" + std::to_string(i));
  }
  for (int i = 45; i < 50; ++i)
    EXPECT_EQ(TempFolder::Read(folder.File("f" + std::to_string(i % 5))), "v" + std::to_string(i));
}

}  // namespace
}  // namespace veltox
