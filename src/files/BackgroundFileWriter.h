#pragma once
// Writes files on a thread of its own, so a step that saves need not wait for the disk.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace veltox {

// One worker thread, started by the first Submit. For one path the newest bytes win: a write
// of it that has not started yet is replaced, so a burst of saves costs one or two writes, not
// one each. Distinct paths are all written, in the order first submitted. One write is in
// flight at a time, each through WriteFileAtomically (whole, flushed, renamed). The destructor
// writes whatever is still queued before the thread ends, so no submitted file is lost.
class BackgroundFileWriter {
 public:
  // Writes bytes to path whole; true when they are in place.
  using WriteFunction = std::function<bool(const std::string& path, std::string_view bytes)>;

  struct Outcome {
    std::string path;
    bool written;
  };

  BackgroundFileWriter();
  // Tests give their own write, to see what reaches the disk and when.
  explicit BackgroundFileWriter(WriteFunction write);
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  void Submit(std::string path, std::string bytes);
  // Runs task on the worker after what is queued before it, never replaced by a later job; its
  // outcome is told under label. For a write that must first look at what is on disk.
  void SubmitTask(std::string label, std::function<bool()> task);
  // Returns once nothing is queued or being written.
  void WaitIdle();
  bool Idle();
  // The oldest finished write not yet taken. A replaced write never finishes, so only the
  // newest bytes of a path have an outcome.
  std::optional<Outcome> TakeOutcome();

 private:
  struct Job {
    std::string path;
    std::string bytes;
    std::function<bool()> task;  // set: run instead of writing bytes to path
  };

  void Work();

  WriteFunction write_;
  std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job or the end
  std::condition_variable idle_;  // the waiters: nothing queued or in flight
  std::deque<Job> queue_;
  std::deque<Outcome> outcomes_;
  bool writing_ = false;
  bool ending_ = false;
  std::thread worker_;  // last: started after the rest is in place
};

}  // namespace veltox
