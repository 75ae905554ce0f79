/*
 * Checks how routines end: stopped by handle or by owner, stopping themselves or others in the
 * middle of a tick, failing with an exception, or destroyed along with the scheduler. Guards count
 * live frames in `alive`, which tells a destroyed frame from one that is merely no longer resumed,
 * and the marks in the driver's log show who ran in which frame. An owner is just an address to
 * the scheduler, so local ints can serve as owners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/routine/RoutineTestSupport.h"

namespace {

using routine_test::Driver;
using routine_test::Guard;
using Log = std::vector<std::string>;

// Marks `name` every frame until stopped.
engine::Routine Ticker(Driver* d, std::string name, int* alive) {
  Guard g(alive);
  for (;;) {
    // The wait comes before the mark, so Start logs nothing and the first mark falls in the next
    // routine phase.
    co_await engine::NextFrame();
    d->Mark(name);
  }
}

TEST(RoutineStop, ByHandleDestroysTheFrameAndOnlyThatRoutine) {
  Driver d;
  int alive = 0;
  const engine::RoutineHandle a = d.scheduler.Start(&d, Ticker(&d, "a", &alive));
  const engine::RoutineHandle b = d.scheduler.Start(&d, Ticker(&d, "b", &alive));
  d.Frame();
  d.scheduler.Stop(a);
  EXPECT_EQ(alive, 1);
  EXPECT_FALSE(d.scheduler.IsRunning(a));
  EXPECT_TRUE(d.scheduler.IsRunning(b));
  EXPECT_EQ(d.scheduler.RunningCount(), 1u);
  d.scheduler.Stop(a);  // again: nothing left to stop
  d.Frame();
  EXPECT_EQ(d.log, (Log{"a@1", "b@1", "b@2"}));
}

TEST(RoutineStop, StaleHandleDoesNotStopARoutineReusingItsSlot) {
  Driver d;
  int alive = 0;
  const engine::RoutineHandle old = d.scheduler.Start(&d, Ticker(&d, "old", &alive));
  d.scheduler.Stop(old);
  const engine::RoutineHandle fresh = d.scheduler.Start(&d, Ticker(&d, "fresh", &alive));
  // The two handles must differ even when they share a slot; that is what keeps a late Stop(old)
  // away from the new routine.
  EXPECT_NE(old, fresh);
  d.scheduler.Stop(old);
  EXPECT_FALSE(d.scheduler.IsRunning(old));
  EXPECT_TRUE(d.scheduler.IsRunning(fresh));
  EXPECT_EQ(alive, 1);
}

TEST(RoutineStop, StopAllStopsOnlyThatOwnersRoutines) {
  Driver d;
  int alive = 0;
  int ownerA = 0, ownerB = 0;
  d.scheduler.Start(&ownerA, Ticker(&d, "a1", &alive));
  const engine::RoutineHandle b = d.scheduler.Start(&ownerB, Ticker(&d, "b", &alive));
  d.scheduler.Start(&ownerA, Ticker(&d, "a2", &alive));
  // The owner's two routines were started on either side of b, which must stay untouched between
  // them.
  d.scheduler.StopAll(&ownerA);
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(d.scheduler.RunningCount(), 1u);
  EXPECT_TRUE(d.scheduler.IsRunning(b));
  d.scheduler.StopAll(&ownerA);  // an owner with nothing running
  d.Frame();
  EXPECT_EQ(d.log, (Log{"b@1"}));
}

TEST(RoutineStop, ResumesInStartOrderAfterSlotsAreReused) {
  Driver d;
  int alive = 0;
  const engine::RoutineHandle a = d.scheduler.Start(&d, Ticker(&d, "a", &alive));
  d.scheduler.Start(&d, Ticker(&d, "b", &alive));
  d.scheduler.Start(&d, Ticker(&d, "c", &alive));
  d.scheduler.Stop(a);
  d.scheduler.Start(&d, Ticker(&d, "d", &alive));  // takes a's slot
  d.Frame();
  // d sits in the slot that a left, ahead of b and c. Resuming in slot order would put d first;
  // the rule is start order.
  EXPECT_EQ(d.log, (Log{"b@1", "c@1", "d@1"}));
}

struct SelfStopper {
  Driver* d;
  engine::RoutineHandle self{};
  int alive = 0;

  engine::Routine Run() {
    Guard g(&alive);
    // Start hands out the handle only after this first step has run. Waiting here gives the test
    // time to store it in `self` before Stop reads it.
    co_await engine::NextFrame();
    d->Mark("before");
    d->scheduler.Stop(self);
    d->Mark("after");  // the step still finishes: the frame goes at its next suspension
    co_await engine::NextFrame();
    d->Mark("never");
  }
};

TEST(RoutineStop, RoutineStoppingItselfDuringTheTick) {
  Driver d;
  int alive = 0;
  SelfStopper stopper{&d};
  stopper.self = d.scheduler.Start(&stopper, stopper.Run());
  d.scheduler.Start(&d, Ticker(&d, "other", &alive));
  d.Frame();
  // The routine stopped itself while running, yet its frame is gone by the end of the same tick,
  // at the second wait.
  EXPECT_EQ(stopper.alive, 0);
  EXPECT_FALSE(d.scheduler.IsRunning(stopper.self));
  d.Frame();
  EXPECT_EQ(d.log, (Log{"before@1", "after@1", "other@1", "other@2"}));
}

engine::Routine StopOwnerInFirstStep(Driver* d, const void* owner, int* alive) {
  Guard g(alive);
  // This runs while Start is still busy and no handle has been returned, so the routine can only
  // name itself through its owner.
  d->scheduler.StopAll(owner);
  co_await engine::NextFrame();
  d->Mark("never");
}

TEST(RoutineStop, RoutineStoppingItselfInsideStart) {
  Driver d;
  int alive = 0;
  int owner = 0;
  const engine::RoutineHandle h = d.scheduler.Start(&owner, StopOwnerInFirstStep(&d, &owner, &alive));
  // Start still returns a handle, but one that is already finished.
  EXPECT_FALSE(d.scheduler.IsRunning(h));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(d.scheduler.RunningCount(), 0u);
  d.Frame();
  EXPECT_EQ(d.log, Log{});
}

// The owner "destroys itself" from one of its routines: every routine of that owner stops,
// including the running one and ones later in this tick; other owners go on.
engine::Routine StopOwnerNextFrame(Driver* d, const void* owner, int* alive) {
  Guard g(alive);
  co_await engine::NextFrame();
  d->Mark("stopper");
  d->scheduler.StopAll(owner);
  co_await engine::NextFrame();
  d->Mark("never");
}

TEST(RoutineStop, RoutineStoppingAllOfItsOwnersRoutinesDuringTheTick) {
  Driver d;
  int alive = 0;
  int owner = 0, other = 0;
  d.scheduler.Start(&owner, Ticker(&d, "before", &alive));
  d.scheduler.Start(&owner, StopOwnerNextFrame(&d, &owner, &alive));
  d.scheduler.Start(&owner, Ticker(&d, "skipped", &alive));
  const engine::RoutineHandle survivor = d.scheduler.Start(&other, Ticker(&d, "other", &alive));
  d.Frame();
  // Only the other owner's ticker is left. "before" had its turn earlier in the tick and so
  // appears once in the log; "skipped" was due after the stopper and never appears.
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(d.scheduler.RunningCount(), 1u);
  EXPECT_TRUE(d.scheduler.IsRunning(survivor));
  d.Frame();
  EXPECT_EQ(d.log, (Log{"before@1", "stopper@1", "other@1", "other@2"}));
}

// A local whose destructor stops more routines, as when tearing down an effect stops its
// owner's other routines: the scheduler is re-entered while a frame is being destroyed.
struct StopAllOnDestroy {
  engine::RoutineScheduler* scheduler;
  const void* owner;
  ~StopAllOnDestroy() { scheduler->StopAll(owner); }
};

engine::Routine StopsOwnerWhenDestroyed(Driver* d, const void* owner, int* alive) {
  Guard g(alive);
  // Locals are destroyed in reverse order, so this one calls StopAll while the guard still counts
  // the frame.
  StopAllOnDestroy s{&d->scheduler, owner};
  for (;;) co_await engine::NextFrame();
}

TEST(RoutineStop, FrameDestructorStoppingOtherRoutines) {
  Driver d;
  int alive = 0;
  int owner = 0;
  // This routine belongs to &d but stops the routines of &owner, so destroying it takes a and b
  // along.
  const engine::RoutineHandle h = d.scheduler.Start(&d, StopsOwnerWhenDestroyed(&d, &owner, &alive));
  d.scheduler.Start(&owner, Ticker(&d, "a", &alive));
  d.scheduler.Start(&owner, Ticker(&d, "b", &alive));
  // One Stop removes three routines: its own, and a and b through the destructor that runs inside
  // the call.
  d.scheduler.Stop(h);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(d.scheduler.RunningCount(), 0u);
  d.Frame();
  EXPECT_EQ(d.log, Log{});
}

struct Spawner {
  Driver* d;
  int alive = 0;

  engine::Routine Spawned() {
    d->Mark("spawned first step");
    // The condition is true from the start, so the only thing that can hold this routine back is
    // that it was started during the current tick.
    co_await engine::WaitUntil([] { return true; });
    d->Mark("spawned resumed");
  }
  engine::Routine Run() {
    co_await engine::NextFrame();
    // The new routine's first step runs inside this call, which is why its mark comes before
    // "spawner".
    d->scheduler.Start(this, Spawned());
    d->Mark("spawner");
  }
};

TEST(RoutineStop, RoutineStartedDuringTheTickWaitsForTheNextOne) {
  Driver d;
  Spawner spawner{&d};
  d.scheduler.Start(&spawner, spawner.Run());
  d.Frame();
  EXPECT_EQ(d.log, (Log{"spawned first step@1", "spawner@1"}));
  d.Frame();
  EXPECT_EQ(d.log, (Log{"spawned first step@1", "spawner@1", "spawned resumed@2"}));
}

TEST(RoutineStop, SchedulerDestructorDestroysRemainingFrames) {
  Driver d;  // only for Mark
  int alive = 0;
  // A scheduler apart from the driver's own, so it can be destroyed while the log is still there
  // to write to.
  auto scheduler = std::make_unique<engine::RoutineScheduler>();
  scheduler->Start(&d, Ticker(&d, "a", &alive));
  // Its owner is &d, the same as the ticker's, so the destructor of its local calls StopAll on the
  // scheduler for both routines while that scheduler is being destroyed.
  scheduler->Start(&d, StopsOwnerWhenDestroyed(&d, &d, &alive));
  ASSERT_EQ(alive, 2);
  scheduler.reset();
  EXPECT_EQ(alive, 0);
}

// The values serve as indices into the arrays of messages and names below, so the order must stay
// the same in all three places.
enum class FailAt { FirstStep, AfterWait, InCondition };

engine::Routine Failing(FailAt at, int* alive) {
  Guard g(alive);
  if (at == FailAt::FirstStep) throw std::runtime_error("boom in first step");
  if (at == FailAt::InCondition) {
    // The return type has to be written out: a lambda that only throws would be deduced to return
    // void.
    co_await engine::WaitUntil([]() -> bool { throw std::runtime_error("boom in condition"); });
  }
  co_await engine::NextFrame();
  throw std::runtime_error("boom after wait");
}

class RoutineError : public ::testing::TestWithParam<FailAt> {};

TEST_P(RoutineError, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  Driver d;
  int alive = 0;
  engine::LogCapture cap;
  // In the FirstStep case the exception is raised inside this call. Start logs it and still
  // returns a handle, so the test goes on.
  const engine::RoutineHandle failing = d.scheduler.Start(&d, Failing(GetParam(), &alive));
  const engine::RoutineHandle other = d.scheduler.Start(&d, Ticker(&d, "other", &alive));
  d.Frames(2);
  const char* expected[] = {"boom in first step", "boom after wait", "boom in condition"};
  EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, expected[static_cast<int>(GetParam())]));
  EXPECT_EQ(cap.Count(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(d.scheduler.IsRunning(failing));
  EXPECT_TRUE(d.scheduler.IsRunning(other));
  EXPECT_EQ(alive, 1);
  // The ticker runs in both frames whichever way its neighbour fails.
  EXPECT_EQ(d.log, (Log{"other@1", "other@2"}));
}

// Gives each case a readable name in the test output in place of its index.
std::string FailAtName(const ::testing::TestParamInfo<FailAt>& info) {
  const char* names[] = {"FirstStep", "AfterWait", "InCondition"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Routine, RoutineError,
                         ::testing::Values(FailAt::FirstStep, FailAt::AfterWait, FailAt::InCondition), FailAtName);

}  // namespace
