#pragma once
// The things a routine can wait for. Each one is awaited in place:
//   co_await engine::WaitSeconds(0.5f);
//   co_await engine::WaitUntil([this] { return target_.get() == nullptr; });
// Times are read from the scheduler the routine runs under. A wait of zero or negative
// seconds lasts until the next frame. Conditions are checked in the routine phase of each
// frame, first in the one after the wait began, never at once; a condition that throws
// ends its routine with an error on the console.
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct RoutinePromise;

// Seconds of scaled game time: a time scale of 0 holds it forever.
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> self) const;
  void await_resume() const noexcept {}
  float seconds;
};

// Seconds of real time, regardless of the time scale (pause menus, fades while paused).
struct WaitRealSeconds {
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> self) const;
  void await_resume() const noexcept {}
  float seconds;
};

// Until the predicate reads true in a routine phase.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> self) const;
  void await_resume() const noexcept {}
  std::function<bool()> predicate;
};

// While the predicate reads true; resumes in the first routine phase it reads false.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> self) const;
  void await_resume() const noexcept {}
  std::function<bool()> predicate;
};

// The routine phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> self) const;
  void await_resume() const noexcept {}
};

// This frame's end-of-frame phase (after rendering), or the next one if it already ran.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> self) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
