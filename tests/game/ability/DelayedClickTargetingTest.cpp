/*
 * Drives click targeting through queued touches, pointer moves and clicks, and checks where the
 * marker goes, what ends an aim and what it costs. Most tests start with a press on a slot, which
 * leaves a finger down that has to lift before another one can steer the marker. The aim then ends
 * by a lift, by the cancel button or by the end of the battle, and only the lift runs the effect
 * and takes the mana. The box and pointer tests call the targeting directly and read its result
 * from the use's context. Input is queued, so a step has to follow before its outcome can be
 * checked.
 */
#include <gtest/gtest.h>

#include "game/Ability/Ability.h"
#include "game/Ability/DelayedClickTargeting.h"
#include "game/ability/AimingWorld.h"

namespace {

using abilitytest::AimingWorld;
using abilitytest::CharacterClass;
using abilitytest::Names;
using engine::Vec2;
namespace ab = Kestrow::Ability;

constexpr Vec2 kSlot{-9, -2};  // where the slot button was pressed, outside both zones

// A flame ent (20 mana, 10 s) aiming a circle of radius 2.5 with the marker template.
struct Aiming : ::testing::Test {
  AimingWorld w;
  ab::Ability ability;
  ab::DelayedClickTargeting targeting;
  abilitytest::LoggingEffect effect;
  std::vector<std::string> log;
  // Built from `w` and the address of `ability`, so both have to be declared above it.
  abilitytest::Character ent = w.MakeCharacter("ent", CharacterClass::FlameEnt, &ability);

  void SetUp() override {
    targeting.targetingPrefab = &w.marker;
    ability.targetingStrategy = &targeting;
    effect.log = &log;
    ability.effectStrategies = {&effect};
    w.Step();
  }
  // The press on the slot button that starts the aim, held until `Release`.
  void PressSlotAndUse() {
    // The step delivers the touch before the ability is used, so the aim begins with this finger
    // already down, as it does when a slot button is pressed.
    w.Down(1, kSlot);
    w.Step();
    ability.UseAbility(*ent.object);
  }
  void ReleaseSlot() {
    w.Up(1, kSlot);
    w.Step(2);
  }
  // `at(0)` throws when no marker is live, so a missing marker fails the test instead of reading
  // past the end.
  Vec2 MarkerAt() { return w.Markers().at(0)->transform().position(); }
};

}  // namespace

TEST(DelayedClickZones, EveryBoundIsInclusive) {
  ab::DelayedClickTargeting t;
  struct Case {
    Vec2 p;
    bool aiming, cancel;
  };
  // Points on the corners are inside, and points 0.01 beyond a bound are outside: -2.62 counts as
  // aiming and -2.63 doesn't, -10.25 cancels and -10.24 doesn't.
  for (Case c : {Case{{-2.62f, -5.55f}, true, false}, Case{{14.35f, 0.29f}, true, false}, Case{{-2.63f, 0}, false, false},
                 Case{{5, 0.3f}, false, false}, Case{{-13, 3.72f}, false, true}, Case{{-10.25f, 6.47f}, false, true},
                 Case{{-10.24f, 5}, false, false}, Case{{-11, 6.48f}, false, false}}) {
    EXPECT_EQ(t.IsInArea(c.p), c.aiming) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(t.IsInCancelButton(c.p), c.cancel) << c.p.x << ", " << c.p.y;
  }
  // The marker's limits are wider on the left than the aiming zone: it is held at x = -4.46, while
  // a touch must be at -2.62 or further right to count as aiming. The other three sides agree with
  // the zone.
  EXPECT_EQ(t.ConfigureBoundary({-20, 9}), (Vec2{-4.46f, 0.29f}));
  EXPECT_EQ(t.ConfigureBoundary({30, -9}), (Vec2{14.35f, -5.55f}));
}

TEST_F(Aiming, TheMarkerFollowsTheFingerAndLiftingFiresAtTheMarker) {
  // The marker will be held at (14.35, 0.29), about 0.9 from this enemy and 0.4 from the rock,
  // both within 2.5. The finger itself lifts at (20, 4), more than 7 away, so a hit proves that
  // the marker's place counts.
  w.Enemy("under the marker", {13.5f, 0});
  engine::GameObject& rock = w.scene.CreateObject("rock");  // untagged: a circle aim takes it too
  rock.transform().SetPosition({14, 0.5f});
  rock.AddComponent<engine::BoxCollider2D>();
  w.Enemy("far", {0, -4});

  PressSlotAndUse();
  EXPECT_TRUE(w.controller.IsAbilityMode());
  EXPECT_TRUE(w.cancelButton.activeSelf());
  ASSERT_EQ(w.Markers().size(), 1u);
  EXPECT_EQ(MarkerAt(), (Vec2{3.96f, -2.43f}));
  EXPECT_EQ(w.Markers()[0]->transform().localScale(), (Vec2{3, 3})) << "a spell circle shows at twice its size";
  // The ring is doubled on its own as well, from 1 to 2, on top of its parent's 1.5 to 3.
  EXPECT_EQ(w.Markers()[0]->transform().children().at(0)->transform().localScale(), (Vec2{2, 2}));

  w.Down(2, {5, -1});  // a second finger while the first still holds the slot: not yet
  w.Step();
  EXPECT_EQ(MarkerAt(), (Vec2{3.96f, -2.43f}));
  w.Up(2, {5, -1});
  ReleaseSlot();

  w.Down(3, {5, -1});
  w.Step();
  EXPECT_EQ(MarkerAt(), (Vec2{5, -1}));
  w.Move(3, {20, 4});  // outside the aiming zone now: still followed, held in the limits
  w.Step();
  EXPECT_NEAR(MarkerAt().x, 14.35f, 1e-4);
  EXPECT_NEAR(MarkerAt().y, 0.29f, 1e-4);
  // Nothing has run or been paid yet: moving the marker is free until the lift.
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 100);

  w.Up(3, {20, 4});
  w.Step(2);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "effect [under the marker rock]");
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 80) << "paid when the aim landed";
  EXPECT_FALSE(w.controller.IsAbilityMode());
  EXPECT_FALSE(w.cancelButton.activeSelf());
  w.Step();
  EXPECT_TRUE(w.Markers().empty());
}

TEST_F(Aiming, ALiftBeforeTheAimingZoneWasTouchedDoesNotFire) {
  PressSlotAndUse();
  ReleaseSlot();
  // This spot is in neither zone, as x = -6 is left of the aiming zone and right of the cancel
  // button, so the touch doesn't arm the aim.
  w.Down(2, {-6, 2});
  w.Step();
  w.Up(2, {-6, 2});
  w.Step(3);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(w.controller.IsAbilityMode()) << "still aiming";
  EXPECT_EQ(MarkerAt(), (Vec2{3.96f, -2.43f}));
}

TEST_F(Aiming, SlidingOntoTheCancelButtonCancelsAtOnceWithoutCost) {
  PressSlotAndUse();
  ReleaseSlot();
  w.Down(2, {4, -2});
  w.Step();
  // The finger goes from the aiming zone straight into the cancel box (x -13 to -10.25, y 3.72 to
  // 6.47). The aim must be over on this move, and the lift that follows must not fire it.
  w.Move(2, {-11, 5});
  w.Step();
  EXPECT_FALSE(w.controller.IsAbilityMode());
  EXPECT_FALSE(w.cancelButton.activeSelf());
  w.Up(2, {-11, 5});
  w.Step(3);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(w.Markers().empty());
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 100);
  EXPECT_FLOAT_EQ(ent.store->GetTimeRemaining(&ability), 0);

  ability.UseAbility(*ent.object);
  EXPECT_TRUE(w.controller.IsAbilityMode()) << "the next use aims again";
}

TEST_F(Aiming, WhileAimingOtherManualAbilitiesWait) {
  ab::Ability other;
  abilitytest::HeldTargeting held;
  // This targeting would complete inside UseAbility, so a cooldown still at 0 afterwards shows
  // that the second use was turned away.
  held.completeAtOnce = true;
  other.targetingStrategy = &held;
  auto knight = w.MakeCharacter("knight", CharacterClass::KnightEnt, &other);
  w.Step();
  PressSlotAndUse();
  other.UseAbility(*knight.object);
  EXPECT_FLOAT_EQ(knight.store->GetTimeRemaining(&other), 0);
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 100);
}

TEST_F(Aiming, TheEndOfTheBattleEndsTheAimUnpaid) {
  PressSlotAndUse();
  ReleaseSlot();
  w.Down(2, {4, -2});
  w.Step();
  w.controller.isGameMode = false;
  w.Step();
  EXPECT_FALSE(w.controller.IsAbilityMode());
  // The battle is switched on again before the finger lifts, so the lift would fire if the aim had
  // only been paused.
  w.controller.isGameMode = true;
  w.Up(2, {4, -2});
  w.Step(3);
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 100);
}

TEST_F(Aiming, ABoxAimTakesEnemiesInTheShiftedBoxOnly) {
  targeting.targetingType.targetingShape = Kestrow::TargetingShape::Box;
  targeting.targetingType.width = 4;
  targeting.targetingType.height = 2;
  // The box is centred 2 to the right of the finger: aimed at x = 5 it spans 5 to 9, which takes
  // the enemy at 7.5 and leaves out the one at 4. Unshifted it would span 3 to 7 and take the
  // wrong one.
  targeting.targetingType.tolerance = {2, 0};
  targeting.isSpellCircle = false;
  w.Enemy("in the box", {7.5f, -1});
  w.Enemy("behind the finger", {4, -1});
  engine::GameObject& rock = w.scene.CreateObject("rock");
  // The rock lies in the middle of the shifted box but has no enemy tag; unlike the circle aim,
  // the box leaves it out.
  rock.transform().SetPosition({7, -1});
  rock.AddComponent<engine::BoxCollider2D>();

  auto data = w.Data(*ent.object);
  int finished = 0;
  targeting.StartTargeting(data, [&finished] { ++finished; });
  w.Step();
  w.Down(1, {5, -1});
  w.Step();
  w.Up(1, {5, -1});
  w.Step(2);
  ASSERT_EQ(finished, 1);
  // The context keeps the finger's own point; the shift applies only to the search for targets.
  EXPECT_EQ(data->targetedPoint, (Vec2{5, -1}));
  EXPECT_EQ(data->targetingShape, Kestrow::TargetingShape::Box);
  EXPECT_FLOAT_EQ(data->width, 4);
  EXPECT_FLOAT_EQ(data->height, 2);
  EXPECT_EQ(Names(data->targets), "in the box");
}

TEST_F(Aiming, InPointerModeTheMarkerFollowsThePointerAndAClickFires) {
  w.controller.isInEditor = true;
  engine::GameObject& field = w.scene.CreateObject("field");  // what the pointer ray hits
  field.AddComponent<engine::BoxCollider2D>().SetSize({40, 20});
  targeting.targetingType.areaAffectRadius = 1;
  auto data = w.Data(*ent.object);
  int finished = 0;
  targeting.StartTargeting(data, [&finished] { ++finished; });
  w.Pointer({6, -3});
  w.Step(3);
  EXPECT_EQ(MarkerAt(), (Vec2{6, -3}));
  // The radius is already in the context while the aim is still open.
  EXPECT_FLOAT_EQ(data->areaRadius, 1);
  w.Click(true);
  w.Step(3);
  EXPECT_EQ(finished, 0) << "fires when the button comes up";
  w.Click(false);
  w.Step(3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(data->targetedPoint, (Vec2{6, -3}));
  EXPECT_FALSE(w.controller.IsAbilityMode());
}
