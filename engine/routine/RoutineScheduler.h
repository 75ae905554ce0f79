#pragma once
// RoutineScheduler: runs the timed routines of one scene. It knows nothing about objects:
// every routine is keyed by an opaque owner pointer (the component that started it), so
// "stop everything this component runs" is one call.
//
// Per frame the driver calls SetTime (at the start of the frame, before any game code of
// that frame runs), TickFrame (the routine phase, after LateUpdate) and TickEndOfFrame
// (after rendering). Routines are resumed in start order.
//
// Stopping destroys the coroutine frame together with every nested routine frame awaited
// inside it, so locals of all of them are destroyed. A routine may stop itself, another
// routine or all routines of its owner while it runs: the running frame is destroyed as
// soon as it suspends or returns, never while it is on the stack.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routine/OwnerIndex.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Routine;
struct RoutinePromise;

// What a suspended routine waits for. Kept in the scheduler rather than in the frame, so a
// tick over a thousand waiting routines walks one flat array.
enum class RoutineWait : uint8_t {
  None,         // running, or parked on an awaitable the scheduler does not know
  ScaledTime,   // until scaled time >= due
  RealTime,     // until unscaled time >= due
  NextFrame,    // the routine phase of a later frame
  Until,        // the first routine phase where the predicate is true
  While,        // the first routine phase where the predicate is false
  EndOfFrame,   // the next end-of-frame phase
};

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Attaches the routine to `owner` and runs its first step before returning. A routine that
  // finishes in that first step is already gone: the handle reads as not running.
  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const { return runningCount_; }

  // The clock the waits read, in seconds since the scene started. Call once at the start of
  // every frame: the first call after a routine phase also begins a new frame for
  // NextFrame (a routine phase with no SetTime before it begins one too).
  void SetTime(double scaledTime, double unscaledTime);
  double scaledTime() const { return scaledTime_; }
  double unscaledTime() const { return unscaledTime_; }

  // The routine phase: resumes, in start order, every routine whose wait is satisfied.
  // Routines started meanwhile run their first step at once and wait for the next tick.
  void TickFrame();
  // The end-of-frame phase: resumes the routines waiting for EndOfFrame.
  void TickEndOfFrame();

 private:
  friend struct RoutinePromise;

  static constexpr uint32_t kNoSlot = UINT32_MAX;

  struct Entry {
    std::coroutine_handle<> root;  // owns the whole chain of frames
    std::coroutine_handle<> leaf;  // the innermost frame: the one to resume
    const void* owner = nullptr;
    uint32_t generation = 1;
    uint32_t ownerPrev = kNoSlot;  // this owner's routines, as a list through the slots
    uint32_t ownerNext = kNoSlot;
    RoutineWait wait = RoutineWait::None;
    bool live = false;
    bool busy = false;           // on the call stack (resuming, or its predicate running)
    bool stopRequested = false;  // stopped while busy: destroy once it is off the stack
    uint64_t stamp = 0;          // frame or end-of-frame phase the wait began in
    double due = 0;
    const std::function<bool()>* predicate = nullptr;  // lives in the awaiter, in the frame
  };
  struct OrderItem {
    uint32_t slot;
    uint32_t generation;
  };

  // Called by the awaitables (through the promise) as the leaf frame suspends.
  void Park(uint32_t slot, std::coroutine_handle<> leaf, RoutineWait wait, double seconds,
            const std::function<bool()>* predicate);

  bool Matches(RoutineHandle handle) const;
  void Resume(uint32_t slot);
  void EvaluatePredicate(uint32_t slot);
  void StopSlot(uint32_t slot);
  void DestroySlot(uint32_t slot);
  void LinkOwner(uint32_t slot);
  void UnlinkOwner(uint32_t slot);
  void CompactOrder();
  void SetWait(Entry& e, RoutineWait wait) {
    endOfFrameWaits_ += int(wait == RoutineWait::EndOfFrame) - int(e.wait == RoutineWait::EndOfFrame);
    e.wait = wait;
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  std::vector<OrderItem> order_;  // start order; stale items are dropped after each tick
  OwnerIndex ownerHeads_;  // each owner's first slot
  size_t runningCount_ = 0;
  size_t endedSinceCompact_ = 0;  // stale items in order_
  int endOfFrameWaits_ = 0;       // routines parked on EndOfFrame: the end-of-frame phase walks only when some are

  double scaledTime_ = 0;
  double unscaledTime_ = 0;
  uint64_t frame_ = 0;
  bool routinePhaseDone_ = true;  // the next SetTime or TickFrame begins a new frame
  uint64_t endOfFramePhase_ = 0;
  bool ticking_ = false;
  int resumeDepth_ = 0;  // routine bodies and wait conditions on the call stack
  bool shuttingDown_ = false;
};

}  // namespace engine
