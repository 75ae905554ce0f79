#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string DescribeCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

Routine RoutinePromise::get_return_object() noexcept {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::unhandled_exception() {
  if (continuation) {
    exception = std::current_exception();
    return;
  }
  // The outermost routine: nobody can catch it any more. The routine ends (the frame goes
  // on to its final suspend and the scheduler frees it); the game goes on.
  LogError("Routine ended by an exception: ", DescribeCurrentException());
}

void RoutinePromise::Park(std::coroutine_handle<RoutinePromise> self, RoutineWait wait, double seconds,
                          const std::function<bool()>* predicate) {
  scheduler->Park(slot, self, wait, seconds, predicate);
}

#if defined(__EMSCRIPTEN__) && !defined(__wasm_tail_call__)
void RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
  const RoutinePromise& p = self.promise();
  if (!p.continuation || p.inFirstStep) return;
  // The awaiter may finish and destroy this frame before resume() returns: nothing of `self`
  // is touched after it.
  std::coroutine_handle<> next = p.continuation;
  next.resume();
}
#else
std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> self) noexcept {
  const RoutinePromise& p = self.promise();
  if (p.continuation && !p.inFirstStep) return p.continuation;
  return std::noop_coroutine();
}
#endif

bool Routine::Awaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept {
  RoutinePromise& p = child.promise();
  p.scheduler = parent.promise().scheduler;
  p.slot = parent.promise().slot;
  p.continuation = parent;
  p.inFirstStep = true;
  child.resume();
  // Still alive either way: the parent's frame owns the child's.
  p.inFirstStep = false;
  return !child.done();
}

void Routine::Awaiter::await_resume() const {
  if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

Routine::Routine(Routine&& other) noexcept : handle_(other.Release()) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.Release();
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<RoutinePromise> Routine::Release() noexcept {
  std::coroutine_handle<RoutinePromise> h = handle_;
  handle_ = nullptr;
  return h;
}

}  // namespace engine
