#pragma once
// Work the main thread hands off and collects later: the flushes of a save take a millisecond or
// two of waiting on the device, which a frame should not spend.
//
// RunInBackground starts `job` on a thread of its own and returns its future; the caller keeps
// the future and waits on it (get or wait) before anything that depends on the job, at the latest
// before it exits. A job must touch only what it was given: no scene, no console (the log is
// main-thread only), no globals the main thread changes meanwhile.
//
// The browser build has no threads: there the job runs at once, before RunInBackground returns,
// and the future is ready. So does a job whose thread could not be started.
#include <future>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Job>
std::future<std::invoke_result_t<Job>> RunInBackground(Job job) {
  using Result = std::invoke_result_t<Job>;
  // Shared, so that the job is still here to run when no thread could be started for it.
  auto shared = std::make_shared<Job>(std::move(job));
#if !defined(__EMSCRIPTEN__)
  try {
    return std::async(std::launch::async, [shared] { return (*shared)(); });
  } catch (const std::system_error&) {
    // No thread to be had (resource limits): doing it now is slower, never wrong.
  }
#endif
  std::promise<Result> done;
  if constexpr (std::is_void_v<Result>) {
    (*shared)();
    done.set_value();
  } else {
    done.set_value((*shared)());
  }
  return done.get_future();
}

}  // namespace engine
