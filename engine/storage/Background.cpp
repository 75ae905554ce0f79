#include "engine/storage/Background.h"

#include <system_error>

namespace engine {

BackgroundWorker::~BackgroundWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::Start() {
  if (started_) return;
  started_ = true;
#if defined(__EMSCRIPTEN__)
  noThread_ = true;
#else
  try {
    thread_ = std::thread([this] { Loop(); });
  } catch (const std::system_error&) {
    // No thread to be had (resource limits): doing the jobs now is slower, never wrong.
    noThread_ = true;
  }
#endif
}

void BackgroundWorker::Post(std::function<void()> job) {
  Start();
  if (noThread_) {
    job();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void BackgroundWorker::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Stopping still runs what was handed over: a save queued before the exit is written.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace engine
