/*
 * Suspends a routine by parking its innermost frame in the scheduler, through the promise, with
 * the condition that a later tick checks.
 */
#include "engine/routine/Wait.h"

#include "engine/routine/Routine.h"

namespace engine {

void WaitSeconds::await_suspend(std::coroutine_handle<RoutinePromise> self) const {
  self.promise().Park(self, RoutineWait::ScaledTime, seconds);
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<RoutinePromise> self) const {
  self.promise().Park(self, RoutineWait::RealTime, seconds);
}

void WaitUntil::await_suspend(std::coroutine_handle<RoutinePromise> self) const {
  // The scheduler keeps just this pointer; it stays valid because the awaiter lives in the
  // suspended frame.
  self.promise().Park(self, RoutineWait::Until, 0, &predicate);
}

void WaitWhile::await_suspend(std::coroutine_handle<RoutinePromise> self) const {
  self.promise().Park(self, RoutineWait::While, 0, &predicate);
}

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> self) const {
  self.promise().Park(self, RoutineWait::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<RoutinePromise> self) const {
  // Park stamps the current phase count: a wait begun during phase 5 resumes in phase 6.
  self.promise().Park(self, RoutineWait::EndOfFrame);
}

}  // namespace engine
