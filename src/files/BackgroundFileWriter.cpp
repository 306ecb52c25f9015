#include "files/BackgroundFileWriter.h"

#include <algorithm>
#include <utility>

#include "files/AtomicFile.h"

namespace veltox {

BackgroundFileWriter::BackgroundFileWriter() : BackgroundFileWriter(WriteFileAtomically) {}

BackgroundFileWriter::BackgroundFileWriter(WriteFunction write) : write_(std::move(write)) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void BackgroundFileWriter::Submit(std::string path, std::string bytes) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto queued = std::find_if(queue_.begin(), queue_.end(),
                                     [&](const Job& job) { return !job.task && job.path == path; });
    if (queued != queue_.end())
      queued->bytes = std::move(bytes);
    else
      queue_.push_back(Job{std::move(path), std::move(bytes), {}});
    if (!worker_.joinable()) worker_ = std::thread(&BackgroundFileWriter::Work, this);
  }
  wake_.notify_one();
}

void BackgroundFileWriter::SubmitTask(std::string label, std::function<bool()> task) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(Job{std::move(label), {}, std::move(task)});
    if (!worker_.joinable()) worker_ = std::thread(&BackgroundFileWriter::Work, this);
  }
  wake_.notify_one();
}

void BackgroundFileWriter::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

bool BackgroundFileWriter::Idle() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return queue_.empty() && !writing_;
}

std::optional<BackgroundFileWriter::Outcome> BackgroundFileWriter::TakeOutcome() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (outcomes_.empty()) return std::nullopt;
  Outcome outcome = std::move(outcomes_.front());
  outcomes_.pop_front();
  return outcome;
}

void BackgroundFileWriter::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || !queue_.empty(); });
    // Ending only once the queue is written.
    if (queue_.empty()) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    bool written = false;
    try {
      written = job.task ? job.task() : write_(job.path, job.bytes);
    } catch (...) {
      // Out of memory, say: the write failed, and the caller hears of it like any other.
    }
    lock.lock();
    writing_ = false;
    outcomes_.push_back(Outcome{std::move(job.path), written});
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace veltox
