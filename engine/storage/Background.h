#pragma once
// BackgroundWorker: one thread of its own that runs the jobs the main thread hands it, one after
// another in the order they came. The flushes of a save take a millisecond or two of waiting on
// the device, which a frame should not spend.
//
// Run returns the job's future; the caller keeps it and waits on it (get or wait) before
// anything that depends on the job. The worker's destruction runs every job handed over before
// it and then ends the thread. A job must touch only what it was given: no scene, no console
// (the log is main-thread only), no globals the main thread changes meanwhile.
//
// The browser build has no threads: there a job runs at once, before Run returns, and its
// future is ready. So does every job when the thread could not be started.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

class BackgroundWorker {
 public:
  BackgroundWorker() = default;
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;
  ~BackgroundWorker();

  // Starts the thread now rather than with the first job, which then need not wait for it.
  void Start();

  template <typename Job>
  std::future<std::invoke_result_t<Job>> Run(Job job) {
    using Result = std::invoke_result_t<Job>;
    // Shared, so that the queue's entry can be copied (std::function) and still hold a job
    // that can only be moved.
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    std::future<Result> done = task->get_future();
    Post([task] { (*task)(); });
    return done;
  }

 private:
  // Queues the job for the thread, or runs it now where there is none.
  void Post(std::function<void()> job);
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  bool started_ = false;  // the thread is started by Start or with the first job
  bool noThread_ = false;
  std::thread thread_;
};

}  // namespace engine
