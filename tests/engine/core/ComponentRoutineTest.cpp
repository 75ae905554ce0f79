/*
 * Runs a component coroutine that records the scaled time, waits and repeats, while the scene is
 * stepped in fixed frames of 1/60 s. The tests check how the waits follow the time scale and how
 * the routine depends on its owner: deactivating or destroying the object ends it, and an inactive
 * object cannot start one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"

using engine::GameObject;
using engine::Routine;
using engine::Scene;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Blinker : engine::Component {
  std::vector<double> stamps;  // scaled time at each step of the routine
  // The first stamp is taken before any wait, so a routine that has begun has at least one entry.
  // The loop has no exit; the routine ends only when it is stopped from outside.
  Routine Blink(float every) {
    stamps.push_back(scene().time().time);
    for (;;) {
      co_await engine::WaitSeconds(every);
      stamps.push_back(scene().time().time);
    }
  }
  // Start runs once per component, so switching the object off and on does not begin a second
  // routine.
  void Start() override { StartRoutine(Blink(0.5f)); }
};

// Steps until `realSeconds` of real time have passed.
void RunFor(Scene& scene, float realSeconds) {
  // Adding 0.5 rounds to the nearest frame: 1.99 s is 119.4 frames, 119.9 after the addition, cut
  // to 119.
  int frames = int(realSeconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) scene.Step(kFrame);
}

struct ScaleCase {
  float timeScale;
  size_t stepsInTwoRealSeconds;  // including the first step at Start
};

class RoutineTimeScaleTest : public ::testing::TestWithParam<ScaleCase> {};
}  // namespace

TEST_P(RoutineTimeScaleTest, ScaledWaitsFollowTheTimeScale) {
  Scene scene;
  scene.time().timeScale = GetParam().timeScale;
  Blinker& b = scene.CreateObject("b").AddComponent<Blinker>();
  RunFor(scene, 1.99f);  // 119 frames: just short of two seconds
  EXPECT_EQ(b.stamps.size(), GetParam().stepsInTwoRealSeconds);
  // A wait ends on a frame boundary and may run late by one frame, which is kFrame * 3 of scaled
  // time at the fastest scale.
  for (size_t i = 1; i < b.stamps.size(); ++i) EXPECT_NEAR(b.stamps[i] - b.stamps[i - 1], 0.5, kFrame * 3 + 1e-3);
}

// 119 frames are about 1.98 s. Scale 0 leaves only the first stamp, scale 1 fits three waits of
// 0.5 s (1 + 3 = 4), and scale 3 gives about 5.95 s, which fits eleven (1 + 11 = 12).
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(ScaleCase{0.0f, 1}, ScaleCase{1.0f, 4}, ScaleCase{3.0f, 12}));

TEST(ComponentRoutineTest, DeactivationStopsRoutinesAndReactivationDoesNotResumeThem) {
  Scene scene;
  GameObject& o = scene.CreateObject("b");
  Blinker& b = o.AddComponent<Blinker>();
  RunFor(scene, 0.6f);
  ASSERT_EQ(b.stamps.size(), 2u);
  o.SetActive(false);
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
  o.SetActive(true);
  RunFor(scene, 2.0f);
  EXPECT_EQ(b.stamps.size(), 2u);
}

TEST(ComponentRoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  Scene scene;
  GameObject& o = scene.CreateObject("b");
  o.AddComponent<Blinker>();
  scene.Step(kFrame);
  EXPECT_EQ(scene.routines().RunningCount(), 1u);
  scene.Destroy(o);
  scene.Step(kFrame);
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST(ComponentRoutineTest, StartOnInactiveObjectIsRefused) {
  Scene scene;
  GameObject& o = scene.CreateObject("b");
  Blinker& b = o.AddComponent<Blinker>();
  o.SetActive(false);
  engine::LogCapture cap;
  // Calling Blink creates the coroutine but does not run its body, so stamps stays empty once
  // StartRoutine refuses it.
  engine::RoutineHandle h = b.StartRoutine(b.Blink(1));
  EXPECT_TRUE(h.empty());
  EXPECT_TRUE(b.stamps.empty());
  EXPECT_TRUE(cap.Contains(engine::LogLevel::Warning, "not active"));
}
