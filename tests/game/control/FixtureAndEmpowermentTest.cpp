// A fixture turning after its shot, and a warrior's empowerment over time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Control/EmpoweredCharacter.h"
#include "game/Control/FixtureController.h"
#include "game/Control/WarriorSummonControl.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"

namespace {

using engine::GameObject;
// Steps scenes by hand at 50 frames a second and compares component state with values worked out
// from the elapsed time. The fixture tests write a shot straight into the launcher's
// currentProjectile and read the turn back from the transform. The empowerment test runs one
// warrior along a single timeline, so each check builds on the time already stepped.
constexpr float kFrame = 1.0f / 50.0f;

TEST(FixtureController, TurnsTowardsItsShotBothWaysAndStopsWhenTheShotIsGone) {
  struct Case {
    float fixture, shot;
    float direction;  // sign of the turn
  };
  // Equal angles still turn, and downwards: with both at 30 and 25 degrees per second, one frame
  // leaves the fixture at 29.5.
  for (Case c : {Case{0, 40, +1}, Case{0, -40, -1}, Case{30, 30, -1}}) {
    engine::Scene scene;
    GameObject& fixture = scene.CreateObject("fixture");
    auto& launcher = fixture.AddComponent<Kestrow::Combat::ProjectileLauncher>();
    auto& turner = fixture.AddComponent<Kestrow::Control::FixtureController>();
    fixture.transform().SetRotation(c.fixture);
    GameObject& shot = scene.CreateObject("shot");
    shot.transform().SetRotation(c.shot);
    scene.Step(kFrame);  // started; no shot yet
    EXPECT_FLOAT_EQ(fixture.transform().rotation(), c.fixture);
    launcher.currentProjectile = &shot;
    scene.Step(kFrame);
    EXPECT_NEAR(fixture.transform().rotation(), c.fixture + c.direction * turner.rotatingSpeed * kFrame, 1e-4)
        << c.fixture << " -> " << c.shot;
    scene.Destroy(shot);
    // The angle is sampled only after this step, which follows the destroy, and must then hold for
    // a full frame.
    scene.Step(kFrame);
    float still = fixture.transform().rotation();
    scene.Step(kFrame);
    EXPECT_FLOAT_EQ(fixture.transform().rotation(), still) << "no shot, no turn";
  }
}

TEST(FixtureController, HuntsAroundTheShotsAimWhileTheShotExists) {
  engine::Scene scene;
  GameObject& fixture = scene.CreateObject("fixture");
  auto& launcher = fixture.AddComponent<Kestrow::Combat::ProjectileLauncher>();
  fixture.AddComponent<Kestrow::Control::FixtureController>();
  GameObject& shot = scene.CreateObject("shot");
  shot.transform().SetRotation(20);
  launcher.currentProjectile = &shot;
  // Twenty degrees take 0.8 s, or 40 of the 200 steps. After that the fixture swings around the
  // aim by 0.5 degrees a step, so the check allows 2 degrees instead of an exact match.
  for (int i = 0; i < 200; ++i) scene.Step(kFrame);  // 4 s at 25 degrees per second
  EXPECT_NEAR(fixture.transform().rotation(), 20, 2.0);
}

TEST(EmpoweredCharacter, GrowsEightTimesEveryTwoSecondsCompounding) {
  engine::AssetDatabase db;
  engine::Scene scene;
  db.Attach(scene);
  auto& scaling = db.CreateAsset<Kestrow::Stats::InfinitiveStats>("stats/warrior");
  scaling.baseValues.health = 100;
  scaling.data.health = 1;
  GameObject& warrior = scene.CreateObject("warrior");
  warrior.AddComponent<Kestrow::Stats::BaseStats>().infinitiveData = &scaling;
  auto& health = warrior.AddComponent<Kestrow::Stats::Health>();
  health.characterType = Kestrow::Stats::Health::CharacterType::SUMMON;
  auto& fighter = warrior.AddComponent<Kestrow::Control::WarriorSummonControl>();
  fighter.damage = 10;
  auto& empowered = warrior.AddComponent<Kestrow::Control::EmpoweredCharacter>();
  auto stepSeconds = [&](double s) {
    // Adding 0.5 rounds to the nearest whole step, so 1.9 s gives 95 steps even if the division
    // lands just below that.
    for (int i = 0, n = int(s / kFrame + 0.5); i < n; ++i) scene.Step(kFrame);
  };
  stepSeconds(1.9);
  EXPECT_EQ(empowered.empowerCount, 0);
  stepSeconds(0.2);
  EXPECT_EQ(empowered.empowerCount, 1);
  EXPECT_NEAR(health.currentMaxHealth, 110, 1e-3);
  // Now 22.1 s have passed, enough for eleven periods of 2 s, yet the count stops at 8. With 1.1^8
  // = 2.1436, damage ends near 21.44 and maximum health near 214.36.
  stepSeconds(20);
  EXPECT_EQ(empowered.empowerCount, 8) << "limit 7 + 1";
  EXPECT_NEAR(fighter.damage.value(), 10 * std::pow(1.1, 8), 1e-3);
  EXPECT_NEAR(health.currentMaxHealth, 100 * std::pow(1.1, 8), 1e-2);
  EXPECT_NEAR(health.GetHealthPoints(), health.currentMaxHealth, 1e-2) << "unhurt: full at every step";
}

}  // namespace
