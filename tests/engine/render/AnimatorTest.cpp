/*
 * Runs an animator over a three-state controller and checks which state it is in, which pose it
 * puts on a sprite one level below, and which triggers it still holds. The scene tests build a
 * fresh fixture, set triggers or speed, advance the scene in hand-picked time steps and read the
 * result back. Setting a trigger only records it; the change of state comes with the next scene
 * step. One test needs no scene: it feeds a controller to the asset database as JSON and reads the
 * error report.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderTestScene.h"

using engine::AnimationState;
using engine::AnimationTransition;
using engine::Animator;
using engine::AnimatorController;
using engine::SpriteRenderer;

namespace {

// The enemy's controller: walk in a loop, an attack pose once, triggers between them.
struct EnemyAnimation {
  // The animator keeps a plain pointer to this member. Declared before the scene, it is destroyed
  // after it, so the pointer stays valid as long as the animator exists.
  AnimatorController controller;
  engine::Scene scene;
  Animator* animator = nullptr;
  SpriteRenderer* body = nullptr;

  EnemyAnimation() {
    controller.defaultState = "walk";
    // The fields are name, frames, frames per second, loop and next state. Two walk frames at 5
    // fps make a round of 0.4 s; the attack runs for 0.2 s and then holds; hurt shows one frame
    // for 0.1 s and leads back to walk.
    controller.states = {AnimationState{"walk", {"walk1", "walk2"}, 5, true, ""},
                         AnimationState{"attack", {"attack1", "attack2"}, 10, false, ""},
                         AnimationState{"hurt", {"hurt"}, 10, false, "walk"}};
    // The fields are from, to and trigger. "*" matches any state except the target itself, while
    // stopAttack works only from attack.
    controller.transitions = {AnimationTransition{"*", "attack", "attack"},
                              AnimationTransition{"attack", "walk", "stopAttack"},
                              AnimationTransition{"*", "hurt", "hurt"}};
    engine::GameObject& enemy = scene.CreateObject("enemy");
    enemy.SetActive(false);  // configured first, like a template, then woken
    engine::GameObject& b = scene.CreateObject("body", &enemy);
    body = &b.AddComponent<SpriteRenderer>();
    animator = &enemy.AddComponent<Animator>();
    animator->controller = &controller;
    // Waking comes last because the animator enters its default state without a scene step: the
    // first test reads walk and walk1 right after construction, which needs the controller and the
    // child sprite in place.
    enemy.SetActive(true);
  }
  // The default of 0.1 s is one frame of attack or hurt, but only half a frame of walk.
  void Step(float dt = 0.1f) { scene.Step(dt); }
};

}  // namespace

TEST(AnimatorTest, PlaysTheDefaultStateOnTheSpriteBelow) {
  EnemyAnimation a;
  EXPECT_EQ(a.animator->currentState(), "walk");
  EXPECT_EQ(a.body->sprite, "walk1");
  // 5 frames per second: each pose shows 0.2 s, then the loop starts again.
  std::vector<std::string> seen;
  // No step lands on a multiple of 0.2 s, so rounding cannot flip a pose. At 0.52 s the second
  // round is 0.12 s old, which gives walk1 again in fourth place.
  for (int i = 0; i < 6; ++i) {
    a.Step(0.13f);  // at 0.13, 0.26, 0.39, 0.52, 0.65, 0.78 s
    seen.push_back(a.body->sprite);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"walk1", "walk2", "walk2", "walk1", "walk2", "walk2"}));
}

TEST(AnimatorTest, TriggersMoveBetweenStatesAndAreUsedUp) {
  EnemyAnimation a;
  a.animator->SetTrigger("attack");
  EXPECT_TRUE(a.animator->IsTriggerSet("attack"));
  a.Step();
  // The step that takes the transition already shows the new state's first frame, and the trigger
  // is cleared in the same step.
  EXPECT_EQ(a.animator->currentState(), "attack");
  EXPECT_EQ(a.body->sprite, "attack1");
  EXPECT_FALSE(a.animator->IsTriggerSet("attack"));
  // The attack pose holds its last frame: it does not loop and goes nowhere by itself.
  for (int i = 0; i < 5; ++i) a.Step();
  EXPECT_EQ(a.animator->currentState(), "attack");
  EXPECT_EQ(a.body->sprite, "attack2");
  a.animator->SetTrigger("stopAttack");
  a.Step();
  EXPECT_EQ(a.animator->currentState(), "walk");
}

TEST(AnimatorTest, ResetTriggerCancelsAPendingChange) {
  EnemyAnimation a;
  a.animator->SetTrigger("attack");
  // Both calls come before a step, so the animator never sees the trigger set when it looks for a
  // transition.
  a.animator->ResetTrigger("attack");
  a.Step();
  EXPECT_EQ(a.animator->currentState(), "walk");
}

TEST(AnimatorTest, AnyStateTransitionDoesNotFireFromItsOwnTarget) {
  EnemyAnimation a;
  a.animator->SetTrigger("attack");
  a.Step();
  a.animator->SetTrigger("attack");  // already attacking: the trigger waits
  a.Step();
  // If the wildcard could re-enter attack, the second step would have used the trigger up.
  EXPECT_TRUE(a.animator->IsTriggerSet("attack"));
  a.animator->SetTrigger("stopAttack");
  a.Step();  // back to walking ...
  a.Step();  // ... and the waiting trigger starts the next attack
  EXPECT_EQ(a.animator->currentState(), "attack");
}

TEST(AnimatorTest, NonLoopingStateMovesOnToItsNextState) {
  EnemyAnimation a;
  a.animator->SetTrigger("hurt");
  // The time of the step that enters a state does not count towards it: had this 0.1 s counted,
  // hurt would be over at the next step. From here 0.05 s is too short, and 0.05 + 0.06 = 0.11 s
  // passes the frame's 0.1 s.
  a.Step();
  EXPECT_EQ(a.animator->currentState(), "hurt");
  a.Step(0.05f);
  EXPECT_EQ(a.animator->currentState(), "hurt");
  a.Step(0.06f);  // one frame at 10 fps has played
  EXPECT_EQ(a.animator->currentState(), "walk");
  EXPECT_EQ(a.body->sprite, "walk1");
}

TEST(AnimatorTest, SpeedScalesPlaybackAndZeroFreezes) {
  EnemyAnimation a;
  a.animator->speed = 0;  // frozen by an ice effect
  for (int i = 0; i < 10; ++i) a.Step();
  EXPECT_EQ(a.body->sprite, "walk1");
  // State time itself stands still at speed 0, so playback later goes on from the same point and
  // does not jump ahead by the frozen second.
  EXPECT_FLOAT_EQ(a.animator->stateTime(), 0);
  a.animator->speed = 0.5f;
  a.Step(0.3f);  // 0.15 s of animation: still the first pose
  EXPECT_EQ(a.body->sprite, "walk1");
  a.Step(0.2f);  // 0.25 s
  EXPECT_EQ(a.body->sprite, "walk2");
}

TEST(AnimatorTest, PausedGameTimeStopsAnimation) {
  EnemyAnimation a;
  // Unlike speed, which belongs to one animator, this scales the scene's time. The animator's own
  // speed is left alone, and a full second of steps still shows the first pose.
  a.scene.time().timeScale = 0;
  for (int i = 0; i < 10; ++i) a.Step();
  EXPECT_EQ(a.body->sprite, "walk1");
}

TEST(AnimatorTest, UnknownTriggerWarnsOncePerController) {
  EnemyAnimation a;
  engine::LogCapture log;
  a.animator->SetTrigger("jump");
  a.animator->SetTrigger("jump");
  a.animator->ResetTrigger("jump");
  // Three calls with a name that no transition uses give one warning in all.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("jump"));
}

TEST(AnimatorTest, ControllerContentIsChecked) {
  // The type names must be registered before JSON that refers to "AnimatorController" can be read.
  engine::RegisterRenderTypes();
  engine::AssetDatabase db;
  db.AddDataAssetJson("animations/bad", engine::Json::parse(R"({
    "type": "AnimatorController", "defaultState": "idle",
    "states": [ {"name": "walk", "frames": ["a.svg"], "fps": 0},
                {"name": "walk", "frames": ["../b.svg"], "next": "run"} ],
    "transitions": [ {"from": "fly", "to": "walk", "trigger": "go"}, {"to": "walk"} ] })"));
  // Checking does not stop at the first problem: one faulty controller must yield all seven
  // messages below, each with the index of the state or transition where it has one.
  EXPECT_FALSE(db.Resolve());
  std::string r = db.ErrorReport();
  for (const char* expected : {"no default state 'idle'", "states/0: fps must be above 0",
                               "states/1: state 'walk' is declared twice", "states/1: no state 'run'",
                               "frame '../b.svg' must be a plain path", "transitions/0: no state 'fly'",
                               "transitions/1: a transition needs a trigger"})
    EXPECT_NE(r.find(expected), std::string::npos) << expected << "\n" << r;
}

TEST(AnimatorTest, ClonedEnemiesShareTheControllerAndKeepTheirOwnState) {
  EnemyAnimation a;
  engine::GameObject& clone = a.scene.Instantiate(a.animator->gameObject());
  Animator* other = clone.GetComponent<Animator>();
  ASSERT_NE(other, nullptr);
  // Cloning copies the pointer, not the controller, so the controller must outlive the clones too.
  EXPECT_EQ(other->controller, &a.controller);
  a.animator->SetTrigger("attack");
  a.Step();
  EXPECT_EQ(a.animator->currentState(), "attack");
  EXPECT_EQ(other->currentState(), "walk");
  // Comparing only the first four letters accepts walk1 and walk2 alike, so the check does not
  // depend on how far the clone's loop has come.
  EXPECT_EQ(clone.transform().GetChild(0).gameObject().GetComponent<SpriteRenderer>()->sprite.substr(0, 4), "walk");
}
