/*
 * Checks in which frame and phase a suspended routine resumes, for next-frame, timed, condition
 * and end-of-frame waits. Each test starts a small coroutine on the fake driver's scheduler, steps
 * the driver through frames, and most then compare the log of "name@frame" marks with an expected
 * list, where "u" stands for the update and "e" for the end-of-frame phase. The moment of the
 * start matters as much as the wait: before, inside or after a frame's phases the same wait can
 * end in a different frame. The coroutines hold plain pointers to locals of the test, so those
 * locals are declared before the routine is started.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/routine/RoutineTestSupport.h"

namespace {

using routine_test::Driver;
using Log = std::vector<std::string>;

engine::Routine MarkThenWait(Driver* d) {
  d->Mark("first");
  co_await engine::NextFrame();
  d->Mark("second");
}

TEST(RoutineStart, FirstStepRunsInsideStart) {
  Driver d;
  const engine::RoutineHandle h = d.scheduler.Start(&d, MarkThenWait(&d));
  // The frame count is still 0 and the phase still the initial Update, which gives "0u": the mark
  // was made during Start, before the clock or a tick ran.
  EXPECT_EQ(d.log, (Log{"first@0u"}));
  EXPECT_TRUE(d.scheduler.IsRunning(h));
  EXPECT_EQ(d.scheduler.RunningCount(), 1u);

  d.Frame();
  EXPECT_EQ(d.log, (Log{"first@0u", "second@1"}));
  EXPECT_FALSE(d.scheduler.IsRunning(h));
  EXPECT_EQ(d.scheduler.RunningCount(), 0u);
}

engine::Routine FinishAtOnce(int* steps) {
  ++*steps;
  co_return;
}

TEST(RoutineStart, RoutineThatNeverSuspendsIsGoneWhenStartReturns) {
  Driver d;
  int steps = 0;
  const engine::RoutineHandle h = d.scheduler.Start(&d, FinishAtOnce(&steps));
  EXPECT_EQ(steps, 1);
  // A routine that has already finished still gets a non-empty handle; the empty handle in the
  // next test marks a refused start.
  EXPECT_FALSE(h.empty());
  EXPECT_FALSE(d.scheduler.IsRunning(h));
  EXPECT_EQ(d.scheduler.RunningCount(), 0u);
}

TEST(RoutineStart, EmptyRoutineIsRefused) {
  Driver d;
  engine::LogCapture cap;
  engine::Routine empty;
  const engine::RoutineHandle h = d.scheduler.Start(&d, std::move(empty));
  EXPECT_TRUE(h.empty());
  EXPECT_FALSE(d.scheduler.IsRunning(h));
  EXPECT_TRUE(cap.Contains(engine::LogLevel::Warning, "empty"));
}

engine::Routine WaitTimed(Driver* d, bool real, float seconds) {
  if (real) co_await engine::WaitRealSeconds(seconds);
  else co_await engine::WaitSeconds(seconds);
  d->Mark("done");
}

struct TimedCase {
  const char* name;
  bool real;
  float seconds;
  float timeScale;
  int framesBefore;   // whole frames run before the frame that starts the routine
  const char* expected;  // nullptr: never resumes
};

// GoogleTest finds this overload through the type's namespace and prints the case name in place of
// the struct's raw bytes.
void PrintTo(const TimedCase& c, std::ostream* out) { *out << c.name; }

class RoutineTimedWait : public ::testing::TestWithParam<TimedCase> {};

// Every frame lasts 0.1 s of real time; the routine starts in the update of the next frame.
TEST_P(RoutineTimedWait, ResumesInFirstRoutinePhaseAtOrPastDue) {
  const TimedCase& c = GetParam();
  Driver d;
  d.timeScale = c.timeScale;
  d.Frames(c.framesBefore);
  // Begin moves the clock before the start, so the wait counts from this frame's time. With
  // framesBefore 5 the start is in frame 6 at 0.6 s, and a wait of 1 s is due at 1.6 s, in frame
  // 16.
  d.Begin();
  d.scheduler.Start(&d, WaitTimed(&d, c.real, c.seconds));
  d.Routines();
  d.End();
  // Sixty frames are 6 s of real time, well past the longest wait in the table, so an empty log
  // means the routine stayed suspended and was not merely late.
  d.Frames(60);
  if (c.expected) EXPECT_EQ(d.log, (Log{c.expected}));
  else EXPECT_EQ(d.log, Log{});
}

// At time scale 3 a frame adds 0.3 s to the scaled clock. ScaledAtScale3Longer starts in frame 3
// at 0.9 s, is due at 2.4 s, and so resumes in frame 8. Waits of zero or less skip the clock,
// which is why they end in frame 2 even at scale 0.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineTimedWait,
    ::testing::Values(
        // Started at 0.1 s: due at 0.4 s, which frame 4 reaches only up to float rounding.
        TimedCase{"ScaledAtScale1", false, 0.3f, 1, 0, "done@4"},
        TimedCase{"ScaledAtScale1StartedLater", false, 1.0f, 1, 5, "done@16"},
        TimedCase{"ScaledAtScale3", false, 0.3f, 3, 0, "done@2"},
        TimedCase{"ScaledAtScale3Longer", false, 1.5f, 3, 2, "done@8"},
        TimedCase{"ScaledAtScale0NeverResumes", false, 0.3f, 0, 0, nullptr},
        TimedCase{"RealAtScale0", true, 0.3f, 0, 0, "done@4"},
        TimedCase{"RealAtScale3", true, 0.3f, 3, 0, "done@4"},
        TimedCase{"ScaledZeroIsNextFrame", false, 0.0f, 1, 0, "done@2"},
        TimedCase{"ScaledNegativeIsNextFrame", false, -1.0f, 1, 0, "done@2"},
        TimedCase{"ScaledZeroAtScale0IsNextFrame", false, 0.0f, 0, 0, "done@2"},
        TimedCase{"RealZeroIsNextFrame", true, 0.0f, 1, 0, "done@2"}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

// Both branches wait for the flag to become true, since WaitWhile gets the negated condition; one
// set of expectations therefore serves both. The lambdas capture the pointer, not the value, so
// they see changes made after the start.
engine::Routine WaitFlag(Driver* d, const bool* flag, bool until) {
  if (until) co_await engine::WaitUntil([flag] { return *flag; });
  else co_await engine::WaitWhile([flag] { return !*flag; });
  d->Mark("done");
}

class RoutineConditionWait : public ::testing::TestWithParam<bool> {};

TEST_P(RoutineConditionWait, ConditionAlreadyMetStillWaitsForTheRoutinePhase) {
  Driver d;
  bool flag = true;
  d.Begin();
  d.scheduler.Start(&d, WaitFlag(&d, &flag, GetParam()));
  EXPECT_EQ(d.log, Log{});
  d.Routines();
  // A met condition resumes in the routine phase of the starting frame, unlike a wait of zero
  // seconds, which takes until frame 2.
  EXPECT_EQ(d.log, (Log{"done@1"}));
}

TEST_P(RoutineConditionWait, ResumesInTheFrameTheConditionChanges) {
  Driver d;
  bool flag = false;
  d.scheduler.Start(&d, WaitFlag(&d, &flag, GetParam()));
  d.Frames(3);
  EXPECT_EQ(d.log, Log{});
  d.Begin();
  // Set after frame 4 has begun but before its routine phase, so the check in that same frame must
  // already see it.
  flag = true;
  d.Routines();
  d.End();
  d.Frames(2);
  EXPECT_EQ(d.log, (Log{"done@4"}));
}

INSTANTIATE_TEST_SUITE_P(Routine, RoutineConditionWait, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Until" : "While");
                         });

engine::Routine FrameSteps(Driver* d) {
  d->Mark("a");
  co_await engine::NextFrame();
  d->Mark("b");
  co_await engine::NextFrame();  // awaited inside the routine phase
  d->Mark("c");
}

TEST(RoutineNextFrame, ResumesInTheNextFramesRoutinePhase) {
  enum class StartAt { BeforeFirstFrame, InUpdate, AfterEndOfFrame };
  struct Case {
    StartAt at;
    Log expected;
  };
  const Case cases[] = {
      {StartAt::BeforeFirstFrame, {"a@0u", "b@1", "c@2"}},
      // Started in frame 2 before its routine phase: that phase is not "the next frame".
      {StartAt::InUpdate, {"a@2u", "b@3", "c@4"}},
      // Started after frame 1's end-of-frame phase, as from the destroy queue.
      {StartAt::AfterEndOfFrame, {"a@1e", "b@2", "c@3"}},
  };
  for (const Case& c : cases) {
    Driver d;
    // The two later starts need a complete frame first. Without a further Begin the driver then
    // stays in frame 1's end-of-frame phase, hence the mark "a@1e".
    if (c.at != StartAt::BeforeFirstFrame) d.Frame();
    if (c.at == StartAt::InUpdate) {
      d.Begin();
      d.scheduler.Start(&d, FrameSteps(&d));
      d.Routines();
      d.End();
    } else {
      d.scheduler.Start(&d, FrameSteps(&d));
    }
    d.Frames(3);
    EXPECT_EQ(d.log, c.expected) << "case " << static_cast<int>(c.at);
  }
}

engine::Routine EndSteps(Driver* d) {
  d->Mark("a");
  co_await engine::EndOfFrame();
  d->Mark("b");
  co_await engine::EndOfFrame();  // awaited inside the end-of-frame phase: the next one
  d->Mark("c");
  co_await engine::NextFrame();
  d->Mark("d");
  co_await engine::EndOfFrame();  // from the routine phase: this frame's
  d->Mark("e");
}

TEST(RoutineEndOfFrame, ResumesInThisFramesEndPhaseOrTheNextOneIfItPassed) {
  {
    Driver d;
    d.Begin();
    d.scheduler.Start(&d, EndSteps(&d));
    d.Routines();
    EXPECT_EQ(d.log, (Log{"a@1u"}));  // the routine phase leaves it waiting
    d.End();
    d.Frames(3);
    // The wait made in frame 1's end phase passes to frame 2's, the next-frame wait made there
    // ends in routine phase 3, and the last wait still catches the end of frame 3.
    EXPECT_EQ(d.log, (Log{"a@1u", "b@1e", "c@2e", "d@3", "e@3e"}));
  }
  {
    Driver d;
    d.Frame();
    d.scheduler.Start(&d, EndSteps(&d));  // this frame's end phase already ran
    d.Frames(3);
    EXPECT_EQ(d.log, (Log{"a@1e", "b@2e", "c@3e", "d@4", "e@4e"}));
  }
}

}  // namespace
