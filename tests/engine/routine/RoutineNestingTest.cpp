/*
 * Checks routines that wait for other routines: when a child starts, in which frame its parent
 * goes on, and what becomes of the chain when it is stopped or throws. The routines write marks to
 * the driver's log and most hold a guard that counts live frames, so a test can compare the order
 * of steps and also see that frames were destroyed. A mark carries the frame number, followed by u
 * when it was made outside the routine phase.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/routine/RoutineTestSupport.h"

namespace {

using routine_test::Driver;
using routine_test::Guard;
using Log = std::vector<std::string>;

engine::Routine Grandchild(Driver* d, int* alive) {
  Guard g(alive);
  d->Mark("g1");
  co_await engine::WaitSeconds(0.2f);
  d->Mark("g2");
}

engine::Routine Child(Driver* d, int* alive) {
  Guard g(alive);
  d->Mark("c1");
  // Awaiting a child runs it at once up to its first wait, so p1, c1 and g1 all come from the one
  // call to Start.
  co_await Grandchild(d, alive);
  d->Mark("c2");
  co_await engine::NextFrame();
  d->Mark("c3");
}

engine::Routine Parent(Driver* d, int* alive) {
  Guard g(alive);
  d->Mark("p1");
  co_await Child(d, alive);
  d->Mark("p2");
  co_await engine::NextFrame();
  d->Mark("p3");
}

TEST(RoutineNesting, ChildrenRunAtOnceAndParentsResumeInThePhaseTheyFinish) {
  Driver d;
  int alive = 0;
  d.Begin();  // 0.1 s: the grandchild is due at 0.3 s, frame 3
  const engine::RoutineHandle h = d.scheduler.Start(&d, Parent(&d, &alive));
  EXPECT_EQ(d.log, (Log{"p1@1u", "c1@1u", "g1@1u"}));
  EXPECT_EQ(alive, 3);
  d.Routines();
  d.End();
  d.Frames(5);
  // The grandchild ends in frame 3 and the child goes on in that same frame. The child then waits
  // one frame, so c3 and p2 share frame 4, and p3 follows in 5.
  EXPECT_EQ(d.log, (Log{"p1@1u", "c1@1u", "g1@1u", "g2@3", "c2@3", "c3@4", "p2@4", "p3@5"}));
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(d.scheduler.IsRunning(h));
}

TEST(RoutineNesting, StoppingTheParentDestroysEveryNestedFrame) {
  Driver d;
  int alive = 0;
  const engine::RoutineHandle h = d.scheduler.Start(&d, Parent(&d, &alive));
  d.Frame();
  ASSERT_EQ(alive, 3);  // parent, child and grandchild all suspended

  d.scheduler.Stop(h);
  // All three frames are gone as soon as Stop returns, without waiting for a tick.
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(d.scheduler.RunningCount(), 0u);
  d.Frames(5);
  EXPECT_EQ(d.log, (Log{"p1@0u", "c1@0u", "g1@0u"}));
}

engine::Routine Instant(int* count) {
  ++*count;
  co_return;
}

engine::Routine ManyInstantChildren(int* count, int times) {
  for (int i = 0; i < times; ++i) co_await Instant(count);
  co_await engine::NextFrame();
  ++*count;
}

// Each finished child hands control straight back to its parent: a long loop of children
// that never suspend must neither grow the stack nor wait for a frame.
TEST(RoutineNesting, ChildrenThatNeverSuspendContinueTheParentInTheSameStep) {
  Driver d;
  int count = 0;
  d.scheduler.Start(&d, ManyInstantChildren(&count, 200000));
  // All the children finish inside Start; only the last increment waits for a frame.
  EXPECT_EQ(count, 200000);
  d.Frame();
  EXPECT_EQ(count, 200001);
}

engine::Routine ThrowNextFrame(int* alive) {
  Guard g(alive);
  co_await engine::NextFrame();
  throw std::runtime_error("child failed");
}

engine::Routine CatchChild(Driver* d, int* alive) {
  Guard g(alive);
  try {
    co_await ThrowNextFrame(alive);
  } catch (const std::runtime_error& e) {
    d->Mark(std::string("caught ") + e.what());
  }
  // The wait stands after the handler because co_await is not allowed inside a catch block.
  co_await engine::NextFrame();
  d->Mark("after");
}

TEST(RoutineNesting, ChildExceptionIsRethrownInTheParent) {
  Driver d;
  int alive = 0;
  engine::LogCapture cap;
  d.scheduler.Start(&d, CatchChild(&d, &alive));
  d.Frames(2);
  EXPECT_EQ(d.log, (Log{"caught child failed@1", "after@2"}));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error), 0u);
}

engine::Routine IgnoreChildFailure(Driver* d, int* alive) {
  Guard g(alive);
  co_await ThrowNextFrame(alive);
  d->Mark("unreachable");
}

TEST(RoutineNesting, UncaughtChildExceptionEndsTheWholeRoutine) {
  Driver d;
  int alive = 0;
  engine::LogCapture cap;
  const engine::RoutineHandle h = d.scheduler.Start(&d, IgnoreChildFailure(&d, &alive));
  d.Frames(2);
  EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "child failed"));
  // The exception passes through two routines but is logged once, when it leaves the outermost.
  EXPECT_EQ(cap.Count(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(d.scheduler.IsRunning(h));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(d.log, Log{});
}

}  // namespace
