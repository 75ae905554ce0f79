/*
 * Follows units from the killing hit to their removal, and the tower's fall to the return to the
 * menu. A kill marks the unit dead and raises its events at once, while the turning and the
 * removal take place over later frames, so the tests step the scene and watch the object through a
 * handle. Enemies drop money and summons do not. The tower stays in the scene and ends the battle
 * through the tagged controller instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/ui/Slider.h"
#include "game/Core/ShowHideGameobjects.h"
#include "tests/game/stats/HealthFixture.h"

using namespace statstest;
using CT = Health::CharacterType;
using engine::Color;

namespace {

class HealthDeathTest : public HealthTest {
 protected:
  // An enemy with a bar above it and a capsule body collider, counting its events.
  Unit MakeEnemy() {
    // Built asleep so that the bar, the collider and the event counters are in place before the
    // unit's first frame.
    Unit u = MakeUnit(CT::ENEMY, true, /*wake=*/false);
    bar = &scene.CreateObject("bar", u.object);
    u.health->healthSlider = &bar->AddComponent<engine::Slider>();
    capsule = &u.object->AddComponent<engine::CapsuleCollider2D>();
    u.health->die.Subscribe([this] { ++dies; });
    u.health->dropMoney.Subscribe([this] { ++drops; });
    u.object->SetActive(true);
    scene.Step(kFrame);
    return u;
  }
  engine::GameObject* bar = nullptr;
  engine::CapsuleCollider2D* capsule = nullptr;
  int dies = 0;
  int drops = 0;
};

TEST_F(HealthDeathTest, TheBarFollowsTheHealth) {
  Unit u = MakeEnemy();
  auto* slider = u.health->healthSlider.get();
  EXPECT_EQ(slider->maxValue(), 100);
  u.health->TakeDamage(nullptr, 30);
  // The bar is read after a frame has run, not straight after the hit.
  scene.Step(kFrame);
  EXPECT_EQ(slider->value(), 70);
}

TEST_F(HealthDeathTest, AnEnemyDiesOnceDropsOnceAndSpinsAway) {
  Unit u = MakeEnemy();
  // Handles test false once their object is destroyed; the raw pointers in the Unit would dangle.
  engine::Handle<engine::GameObject> unit = u.object;
  engine::Handle<engine::GameObject> barHandle = bar;
  const float startRotation = u.object->transform().rotation();
  u.health->TakeDamage(nullptr, 150);
  EXPECT_TRUE(u.health->IsDead());
  EXPECT_EQ(dies, 1);
  EXPECT_EQ(drops, 1);
  // The collider goes off with the hit itself, before any frame is stepped.
  EXPECT_FALSE(capsule->enabled());

  // Hits on the dying enemy, a harmless one among them, raise nothing again.
  u.health->TakeDamage(nullptr, 0);
  u.health->TakeDamage(nullptr, 10, Color{1, 0, 0, 1}, 0.1f);
  scene.Step(kFrame);
  EXPECT_FALSE(barHandle);
  u.health->TakeDamage(nullptr, 10);
  EXPECT_EQ(dies, 1);
  EXPECT_EQ(drops, 1);

  // Clockwise, a frame's worth of turn at a time, until it is removed.
  float turned = 0;
  // The handle must be tested first, because u.health is gone together with the object.
  while (unit && u.health->IsDying()) {
    float now = startRotation - unit->transform().rotation();
    EXPECT_GE(now, turned);
    turned = now;
    scene.Step(kFrame);
  }
  // At 210 degrees per second for 0.32 s the full turn is 67.2 degrees. The last reading comes
  // before the removing frame, so it can fall somewhat short of that.
  EXPECT_GT(turned, 60);
  EXPECT_FALSE(unit);
}

TEST_F(HealthDeathTest, TheDeathSequenceRunsInGameTime) {
  struct Case { float timeScale; } cases[] = {{1}, {3}};
  for (const Case& c : cases) {
    scene.time().timeScale = c.timeScale;
    Unit u = MakeEnemy();
    const double hit = scene.time().time;
    const float start = u.object->transform().rotation();
    engine::Handle<engine::GameObject> unit = u.object;
    u.health->TakeDamage(nullptr, 1000);
    float lastRotation = start;
    int frames = 0;
    // The frame limit ends the loop if the unit is never removed; the time checks below then fail
    // instead of the test hanging.
    while (unit && frames++ < 1000) {
      // Rotation is read before stepping, since the step may destroy the unit.
      lastRotation = unit->transform().rotation();
      scene.Step(kFrame);
    }
    const double gone = scene.time().time - hit;
    const double frameGameTime = kFrame * c.timeScale;
    // The removal falls on the first frame at or after 0.32 s of game time, so it can be late by
    // one frame. At time scale 3 a frame covers three times the game time and the allowance grows
    // with it.
    EXPECT_GE(gone, 0.32 - 1e-6) << c.timeScale;
    EXPECT_LE(gone, 0.32 + frameGameTime + 1e-6) << c.timeScale;
    EXPECT_NEAR(start - lastRotation, 210 * 0.32, 210 * frameGameTime + 1e-3) << c.timeScale;
  }
}

TEST_F(HealthDeathTest, ASummonDiesWithoutDroppingMoney) {
  Unit u = MakeUnit(CT::SUMMON, true);
  int drop = 0;
  u.health->dropMoney.Subscribe([&] { ++drop; });
  engine::Handle<engine::GameObject> unit = u.object;
  // Damage equal to the full health of 100 is enough to kill; it need not go beyond.
  u.health->TakeDamage(nullptr, 100);
  EXPECT_TRUE(u.health->IsDead());
  for (int i = 0; i < 60 && unit; ++i) scene.Step(kFrame);
  EXPECT_FALSE(unit);
  EXPECT_EQ(drop, 0);
}

// The tower's fall ends the battle through the game-mode controller; the tower stays.
class TowerDeathTest : public HealthTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it binds the key-value store, which the controller
    // writes to when it wakes.
    HealthTest::SetUp();
    engine::GameObject& o = scene.CreateObject("GameController");
    o.SetTag("GameController");
    controller = &o.AddComponent<Kestrow::Core::ShowHideGameobjects>();
    scene.Step(kFrame);
    controller->isGameMode = true;
  }
  // The running menu routine is the sign that the battle was lost.
  bool ReturningToMenu() { return scene.routines().IsRunning(controller->loadMenuCoroutine); }
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
};

TEST_F(TowerDeathTest, APlainKillLosesTheWaveAndLeavesTheTowerDead) {
  Unit tower = MakeUnit(CT::TOWER, false);
  int dies = 0;
  tower.health->die.Subscribe([&] { ++dies; });
  const float rotation = tower.object->transform().rotation();
  tower.health->TakeDamage(nullptr, 100);
  EXPECT_TRUE(tower.health->IsDead());
  EXPECT_EQ(dies, 1);
  EXPECT_FALSE(controller->isGameMode);
  EXPECT_TRUE(ReturningToMenu());

  engine::Handle<engine::GameObject> handle = tower.object;
  // These are as many frames as the summon above is given to disappear, yet the tower must neither
  // vanish nor turn.
  for (int i = 0; i < 60; ++i) scene.Step(kFrame);
  EXPECT_TRUE(handle);
  EXPECT_EQ(handle->transform().rotation(), rotation);
  EXPECT_TRUE(tower.health->IsDead());
}

TEST_F(TowerDeathTest, AColouredKillLosesTheWaveWithoutMarkingTheTowerDead) {
  Unit tower = MakeUnit(CT::TOWER, false);
  int dies = 0;
  tower.health->die.Subscribe([&] { ++dies; });
  // Giving a colour and a duration picks another overload. Its kill starts the return to the menu
  // but leaves IsDead false and raises no die event, unlike the plain hit.
  tower.health->TakeDamage(nullptr, 100, Color{0, 1, 0, 1}, 0.2f);
  EXPECT_FALSE(tower.health->IsDead());
  EXPECT_EQ(dies, 0);
  EXPECT_TRUE(ReturningToMenu());
}

}  // namespace
