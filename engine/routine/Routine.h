#pragma once
// Routine: the return type of a timed routine, a C++20 coroutine.
//
//   engine::Routine Enemy::Attack(float delay) {
//     co_await engine::WaitSeconds(delay);
//     ...
//     co_await Recover();  // a nested routine: runs now, resumes us when it finishes
//   }
//
// A Routine does nothing until it is started (RoutineScheduler::Start, or
// Component::StartRoutine) or awaited by a running routine; either way its first step runs
// inside that call. Write routines as member functions or free functions taking their
// parameters by value: GCC 12 destroys lambda captures before the body resumes, and a
// reference parameter to a temporary dangles after the first suspension.
//
// An exception leaving a nested routine is rethrown in the routine awaiting it; one leaving
// the outermost routine is logged as an error and ends that routine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/core/SmallPool.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"

namespace engine {

class Routine;

struct RoutinePromise {
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    // A child that finishes after having suspended hands control straight back to the
    // routine awaiting it; otherwise control returns to whoever resumed this frame.
#if defined(__EMSCRIPTEN__) && !defined(__wasm_tail_call__)
    // Clang makes the handle-returning form a WebAssembly tail call, which needs -mtail-call
    // and a browser that has tail calls. Here the awaiter is resumed from inside instead: one
    // native frame per nesting level, which routines never nest deep enough to matter.
    void await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
#else
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
#endif
    void await_resume() const noexcept {}
  };

  // Frames come from the small-block pool: shots, hits and effects start routines by the
  // hundred in a crowded second.
  static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { detail::PoolFree(frame, size); }

  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception();

  // Parks the frame `self` (this promise's coroutine) on a wait of the scheduler it runs under.
  void Park(std::coroutine_handle<RoutinePromise> self, RoutineWait wait, double seconds = 0,
            const std::function<bool()>* predicate = nullptr);

  RoutineScheduler* scheduler = nullptr;
  uint32_t slot = 0;
  std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
  bool inFirstStep = false;              // being run by the awaiter's await_suspend
  std::exception_ptr exception;          // kept for the awaiting routine to rethrow
};

class Routine {
 public:
  using promise_type = RoutinePromise;

  struct Awaiter {
    std::coroutine_handle<RoutinePromise> child;

    bool await_ready() const noexcept { return !child || child.done(); }
    // Runs the child's first step at once. A child that finishes in it lets the parent go on
    // (false); one that suspends resumes the parent from its final suspend later.
    //
    // Not symmetric transfer: GCC 12 only turns that into a tail call at -O2, so in debug
    // builds a loop awaiting children that finish at once would grow the stack per child.
    bool await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
    void await_resume() const;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // False for a default or moved-from Routine, and once a scheduler took it over.
  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return handle_ && handle_.done(); }

  // The awaited Routine keeps owning the child's frame; it lives in the parent's frame, so
  // destroying the parent destroys the child too.
  Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
  Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

 private:
  friend struct RoutinePromise;
  friend class RoutineScheduler;

  explicit Routine(std::coroutine_handle<RoutinePromise> handle) : handle_(handle) {}
  std::coroutine_handle<RoutinePromise> Release() noexcept;

  std::coroutine_handle<RoutinePromise> handle_;
};

}  // namespace engine
