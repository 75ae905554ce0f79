#include "engine/routine/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {

// Delays are floats and the clock is a double summed from float frame times, so "0.3 s at
// 0.1 s a frame" can land a few nanoseconds short of the due time and slip a whole frame.
// Ten microseconds is far below any frame and far above that rounding.
constexpr double kTimeTolerance = 1e-5;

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

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
  shuttingDown_ = true;
  // Index loop: destroying a frame runs its locals' destructors, which may stop others.
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    const Entry& e = entries_[slot];
    if (e.live && !e.busy) DestroySlot(slot);
  }
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  std::coroutine_handle<RoutinePromise> frame = routine.Release();
  if (!frame) {
    LogWarning("Routine start ignored: the routine is empty");
    return {};
  }
  if (frame.done() || shuttingDown_) {
    if (frame.done()) LogWarning("Routine start ignored: the routine already finished");
    frame.destroy();
    return {};
  }

  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.root = frame;
  e.leaf = frame;
  e.owner = owner;
  e.live = true;
  frame.promise().scheduler = this;
  frame.promise().slot = slot;
  LinkOwner(slot);
  order_.push_back({slot, e.generation});
  ++runningCount_;

  const RoutineHandle handle(slot, e.generation);
  Resume(slot);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Matches(handle)) StopSlot(handle.slot_);
}

void RoutineScheduler::StopAll(const void* owner) {
  // StopSlot unlinks the slot from its owner's list before anything else, so this ends even
  // when destroying one frame stops more routines of the same owner.
  for (;;) {
    const uint32_t* head = ownerHeads_.Find(owner);
    if (!head) return;
    StopSlot(*head);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Matches(handle); }

void RoutineScheduler::SetTime(double scaledTime, double unscaledTime) {
  if (routinePhaseDone_) {
    ++frame_;
    routinePhaseDone_ = false;
  }
  scaledTime_ = scaledTime;
  unscaledTime_ = unscaledTime;
}

void RoutineScheduler::TickFrame() {
  if (ticking_ || resumeDepth_ > 0) {
    LogError("RoutineScheduler::TickFrame called from inside a routine; ignored");
    return;
  }
  if (routinePhaseDone_) ++frame_;
  routinePhaseDone_ = true;

  ticking_ = true;
  // Only the routines present when the phase began: ones started meanwhile already ran
  // their first step and wait for the next frame.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const OrderItem item = order_[i];
    const Entry& e = entries_[item.slot];
    if (e.generation != item.generation) continue;
    // Most routines wait for a time that has not come: that is asked first, the rest only
    // of the ones to wake.
    bool wake = false;
    switch (e.wait) {
      case RoutineWait::ScaledTime: wake = scaledTime_ >= e.due; break;
      case RoutineWait::RealTime: wake = unscaledTime_ >= e.due; break;
      case RoutineWait::NextFrame: wake = frame_ > e.stamp; break;
      case RoutineWait::Until:
      case RoutineWait::While: wake = true; break;
      case RoutineWait::None:
      case RoutineWait::EndOfFrame: break;
    }
    if (!wake || !e.live || e.busy || e.stopRequested) continue;
    if (e.wait == RoutineWait::Until || e.wait == RoutineWait::While) EvaluatePredicate(item.slot);
    else Resume(item.slot);
  }
  ticking_ = false;
  CompactOrder();
}

void RoutineScheduler::TickEndOfFrame() {
  if (ticking_ || resumeDepth_ > 0) {
    LogError("RoutineScheduler::TickEndOfFrame called from inside a routine; ignored");
    return;
  }
  ++endOfFramePhase_;
  if (endOfFrameWaits_ == 0) return;
  ticking_ = true;
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const OrderItem item = order_[i];
    const Entry& e = entries_[item.slot];
    if (e.generation != item.generation || !e.live || e.busy || e.stopRequested) continue;
    // A routine that waits for the end of the frame from inside this phase gets the next one.
    if (e.wait == RoutineWait::EndOfFrame && e.stamp < endOfFramePhase_) Resume(item.slot);
  }
  ticking_ = false;
}

void RoutineScheduler::Park(uint32_t slot, std::coroutine_handle<> leaf, RoutineWait wait, double seconds,
                            const std::function<bool()>* predicate) {
  Entry& e = entries_[slot];
  e.leaf = leaf;
  e.predicate = predicate;
  const bool timed = wait == RoutineWait::ScaledTime || wait == RoutineWait::RealTime;
  // Zero, negative (and NaN) delays wait for the next frame rather than resuming at once.
  if (timed && !(seconds > 0)) wait = RoutineWait::NextFrame;
  switch (wait) {
    case RoutineWait::ScaledTime: e.due = scaledTime_ + seconds - kTimeTolerance; break;
    case RoutineWait::RealTime: e.due = unscaledTime_ + seconds - kTimeTolerance; break;
    case RoutineWait::NextFrame: e.stamp = frame_; break;
    case RoutineWait::EndOfFrame: e.stamp = endOfFramePhase_; break;
    default: break;
  }
  SetWait(e, wait);
}

bool RoutineScheduler::Matches(RoutineHandle handle) const {
  if (handle.empty() || handle.slot_ >= entries_.size()) return false;
  const Entry& e = entries_[handle.slot_];
  return e.generation == handle.generation_ && e.live && !e.stopRequested;
}

void RoutineScheduler::Resume(uint32_t slot) {
  Entry& e = entries_[slot];
  e.busy = true;
  SetWait(e, RoutineWait::None);
  e.predicate = nullptr;
  const std::coroutine_handle<> leaf = e.leaf;
  ++resumeDepth_;
  leaf.resume();  // never throws: the promise catches whatever the body throws
  --resumeDepth_;
  // The routine may have started others meanwhile: entries_ may have moved.
  Entry& after = entries_[slot];
  after.busy = false;
  if (after.stopRequested || after.root.done()) DestroySlot(slot);
}

void RoutineScheduler::EvaluatePredicate(uint32_t slot) {
  bool satisfied = false;
  bool failed = false;
  {
    Entry& e = entries_[slot];
    e.busy = true;
    const bool resumeOn = e.wait == RoutineWait::Until;
    ++resumeDepth_;
    try {
      satisfied = (*e.predicate)() == resumeOn;
    } catch (...) {
      LogError("Routine ended: its wait condition threw: ", DescribeCurrentException());
      failed = true;
    }
    --resumeDepth_;
  }
  Entry& after = entries_[slot];
  after.busy = false;
  if (after.stopRequested) DestroySlot(slot);
  else if (failed) StopSlot(slot);
  else if (satisfied) Resume(slot);
}

void RoutineScheduler::StopSlot(uint32_t slot) {
  Entry& e = entries_[slot];
  if (!e.live || e.stopRequested) return;
  e.stopRequested = true;
  UnlinkOwner(slot);
  --runningCount_;
  // A frame on the call stack is destroyed by Resume once it suspends or returns.
  if (!e.busy) DestroySlot(slot);
}

void RoutineScheduler::DestroySlot(uint32_t slot) {
  Entry& e = entries_[slot];
  if (!e.stopRequested) {
    UnlinkOwner(slot);
    --runningCount_;
  }
  const std::coroutine_handle<> root = e.root;
  e.root = nullptr;
  e.leaf = nullptr;
  e.owner = nullptr;
  e.live = false;
  e.busy = false;
  e.stopRequested = false;
  SetWait(e, RoutineWait::None);
  e.predicate = nullptr;
  if (++e.generation == 0) e.generation = 1;
  freeSlots_.push_back(slot);
  ++endedSinceCompact_;
  // Last, and with the slot already free: the frames' locals may call back into the
  // scheduler (stop other routines, even start new ones in this very slot).
  root.destroy();
}

void RoutineScheduler::LinkOwner(uint32_t slot) {
  Entry& e = entries_[slot];
  e.ownerPrev = kNoSlot;
  e.ownerNext = kNoSlot;
  auto [head, inserted] = ownerHeads_.TryEmplace(e.owner, slot);
  if (inserted) return;
  e.ownerNext = *head;
  entries_[*head].ownerPrev = slot;
  *head = slot;
}

void RoutineScheduler::UnlinkOwner(uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.ownerPrev != kNoSlot) {
    entries_[e.ownerPrev].ownerNext = e.ownerNext;
  } else {
    if (e.ownerNext != kNoSlot) *ownerHeads_.Find(e.owner) = e.ownerNext;
    else ownerHeads_.Erase(e.owner);
  }
  if (e.ownerNext != kNoSlot) entries_[e.ownerNext].ownerPrev = e.ownerPrev;
  e.ownerPrev = kNoSlot;
  e.ownerNext = kNoSlot;
}

void RoutineScheduler::CompactOrder() {
  // Items go stale only when a slot is freed (its generation moves on).
  if (endedSinceCompact_ == 0) return;
  endedSinceCompact_ = 0;
  std::erase_if(order_, [this](const OrderItem& item) {
    const Entry& e = entries_[item.slot];
    return e.generation != item.generation || !e.live;
  });
}

}  // namespace engine
