/*
 * Drives a fader frame by frame and reads the alpha of the canvas group on the same object: fading
 * out raises it to 1, fading in lowers it to 0. Each fade runs as a scene routine, so it moves
 * only when the scene steps, and its handle tells whether it is still running.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/SceneManagement/Fader.h"

using Kestrow::SceneManagement::Fader;

namespace {

// A power of two is exact in a float, so summed frames do not drift.
constexpr float kFrame = 1.0f / 64.0f;

struct FaderScene {
  engine::Scene scene;
  engine::GameObject& object = scene.CreateObject("Fader");
  engine::CanvasGroup& group = object.AddComponent<engine::CanvasGroup>();
  Fader& fader = object.AddComponent<Fader>();

  FaderScene() {
    group.alpha = 0;
    scene.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
};

}  // namespace

TEST(Fader, FadesInRealTimeEvenWhileTheGameIsPaused) {
  FaderScene s;
  s.fader.FadeOutImmediate();
  EXPECT_EQ(s.group.alpha, 1);
  s.scene.time().timeScale = 0;

  s.fader.FadeIn(0.5f);  // 32 frames
  // 15 of 32 frames leave alpha near 1 - 15/32 = 0.53. The 20 frames after that pass the end.
  s.Frames(15);
  EXPECT_GT(s.group.alpha, 0.4f);
  EXPECT_LT(s.group.alpha, 0.6f);
  s.Frames(20);
  EXPECT_EQ(s.group.alpha, 0);
  EXPECT_FALSE(s.scene.routines().IsRunning(s.fader.currentActiveFade)) << "the fade ends at its target";
}

TEST(Fader, ANewFadeStopsTheRunningOne) {
  FaderScene s;
  engine::RoutineHandle first = s.fader.FadeOut(1);
  // 16 frames of a one-second fade bring alpha to about 0.25.
  s.Frames(16);
  float halfway = s.group.alpha;
  engine::RoutineHandle second = s.fader.FadeIn(0.25f);

  EXPECT_FALSE(s.scene.routines().IsRunning(first));
  EXPECT_TRUE(s.scene.routines().IsRunning(second));
  s.Frames(20);
  EXPECT_GT(halfway, 0.2f);
  EXPECT_EQ(s.group.alpha, 0) << "the first fade no longer pulls the other way";
}

TEST(Fader, AZeroLengthFadeJumpsToItsTarget) {
  FaderScene s;
  s.fader.FadeOut(0);
  s.Frames(1);
  EXPECT_EQ(s.group.alpha, 1);
}
