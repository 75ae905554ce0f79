// Target selection, the shared target table and the firing rhythm of launchers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/game/combat/CombatWorld.h"

namespace {

using namespace combattest;

// Shots that hang where they were fired: counting them is counting shots.
ShotSpec Parked() {
  ShotSpec s;
  s.throwingDelay = 100;
  return s;
}

struct ReachCase {
  const char* name;
  float enemyX;
  bool targeted;
};

class LauncherReach : public ::testing::TestWithParam<ReachCase> {};

// Enemies further right than 12.5 are not on the field yet; one exactly at 12.5 is not
// recorded either.
TEST_P(LauncherReach, OnlyEnemiesLeftOfTheBoundAreTaken) {
  const ReachCase& c = GetParam();
  CombatWorld w;
  ProjectileLauncher& launcher = w.MakeLauncher({-6, 0}, &w.MakeShotTemplate(Parked()));
  EnemySetup still;
  still.speed = 0;
  w.MakeEnemy({c.enemyX, kGroundY}, still);
  w.StepSeconds(0.5);
  EXPECT_EQ(launcher.target.get() != nullptr, c.targeted);
  EXPECT_EQ(w.Shots().size(), c.targeted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherReach,
                         ::testing::Values(ReachCase{"OnTheField", 12.4f, true}, ReachCase{"OnTheBound", 12.5f, false},
                                           ReachCase{"BeyondIt", 12.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Launcher, WithSkipZeroTheNearestLivingEnemyIsTaken) {
  CombatWorld w;
  w.controller.isGameMode = false;  // the selection below is made by hand
  ProjectileLauncher& launcher = w.MakeLauncher({-6, 0}, &w.MakeShotTemplate(Parked()));
  EnemySetup still;
  still.speed = 0;
  EnemyController& dead = w.MakeEnemy({-3, kGroundY}, still);
  EnemyController& near = w.MakeEnemy({2, kGroundY}, still);
  w.MakeEnemy({8, kGroundY}, still);
  w.Step();
  dead.GetComponent<Health>()->MakeCharacterDead();
  // The skip is drawn over all three: seed until it comes out 0 for a clean reading.
  for (int seed = 0; seed < 50; ++seed) {
    engine::Random().Seed(uint64_t(seed));
    if (engine::Random().Range(0, 3) != 0) continue;
    engine::Random().Seed(uint64_t(seed));
    launcher.SelectTarget();
    break;
  }
  EXPECT_EQ(launcher.target.get(), &near.gameObject());
}

// One by one: with at least as many enemies in reach as launchers, a launcher passes over
// enemies another one aims at; with fewer, they share.
struct ShareCase {
  const char* name;
  int enemies;
  size_t distinctTargets;
};

class LauncherSharing : public ::testing::TestWithParam<ShareCase> {};

TEST_P(LauncherSharing, LaunchersSpreadOverEnoughEnemiesAndShareTooFew) {
  const ShareCase& c = GetParam();
  CombatWorld w;
  GameObject& shot = w.MakeShotTemplate(Parked());
  std::vector<ProjectileLauncher*> launchers;
  for (int i = 0; i < 3; ++i) launchers.push_back(&w.MakeLauncher({-6, float(i)}, &shot));
  EnemySetup still;
  still.speed = 0;
  for (int i = 0; i < c.enemies; ++i) w.MakeEnemy({float(2 + i), kGroundY}, still);
  w.StepSeconds(1);
  std::set<GameObject*> targets;
  for (ProjectileLauncher* l : launchers) {
    ASSERT_NE(l->target.get(), nullptr);
    targets.insert(l->target.get());
  }
  EXPECT_EQ(targets.size(), c.distinctTargets);
  EXPECT_EQ(w.team.targetOfProjectileLauncher.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherSharing,
                         ::testing::Values(ShareCase{"OneEnemyForAll", 1, 1}, ShareCase{"OneEach", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Launcher, ATargetThatLeftTheSceneIsReplaced) {
  CombatWorld w;
  ProjectileLauncher& launcher = w.MakeLauncher({-6, 0}, &w.MakeShotTemplate(Parked()));
  EnemySetup still;
  still.speed = 0;
  EnemyController& near = w.MakeEnemy({0, kGroundY}, still);
  w.StepSeconds(0.5);
  ASSERT_EQ(launcher.target.get(), &near.gameObject());
  EnemyController& far = w.MakeEnemy({9, kGroundY}, still);
  w.Step();
  // Gone without ever being seen dead (cleared away by an ability, say).
  w.scene.Destroy(near.gameObject());
  w.StepSeconds(0.5);
  EXPECT_EQ(launcher.target.get(), &far.gameObject());
}

TEST(Launcher, FiresAtOnceWhenFreshThenAtItsHitRateAndWaitsAFullIntervalAfterAWave) {
  CombatWorld w;
  ProjectileLauncher& launcher = w.MakeLauncher({-6, 0}, &w.MakeShotTemplate(Parked()), 2);
  EnemySetup still;
  still.speed = 0;
  still.health = 1e9;
  w.MakeEnemy({2, kGroundY}, still);
  w.Step();
  EXPECT_EQ(w.Shots().size(), 1u) << "a fresh launcher fires on its first frame with a target";
  w.StepSeconds(1.1);
  EXPECT_EQ(w.Shots().size(), 3u) << "then every half second";
  Projectile* last = launcher.currentProjectile->GetComponent<Projectile>();
  EXPECT_EQ(last->parent.get(), &launcher.gameObject());
  EXPECT_DOUBLE_EQ(last->damage, 25) << "an ent fires with its own damage";

  w.controller.waweCompleted.Raise();
  EXPECT_EQ(launcher.target.get(), nullptr);
  EXPECT_TRUE(w.team.targetOfProjectileLauncher.empty());
  w.StepSeconds(0.45);
  EXPECT_EQ(w.Shots().size(), 3u) << "after a wave the first shot waits a full interval";
  w.StepSeconds(0.1);
  EXPECT_EQ(w.Shots().size(), 4u);
}

TEST(Launcher, DoesNothingOutsideABattle) {
  CombatWorld w;
  w.controller.isGameMode = false;
  ProjectileLauncher& launcher = w.MakeLauncher({-6, 0}, &w.MakeShotTemplate(Parked()));
  w.MakeEnemy({2, kGroundY});
  w.StepSeconds(1);
  EXPECT_EQ(launcher.target.get(), nullptr);
  EXPECT_TRUE(w.Shots().empty());
}

// An effect that raises and later lowers by the same percentage leaves the value where it
// was, -100 % included (which cannot be divided out).
struct ChangeCase {
  const char* name;
  float percentage;
};

class LauncherChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(LauncherChanges, RaiseThenLowerRestoresDamageAndHitRate) {
  CombatWorld w;
  ProjectileLauncher& launcher = w.MakeLauncher({-6, 0}, &w.MakeShotTemplate(Parked()), 1.5f);
  w.Step();
  float p = GetParam().percentage;
  launcher.ChangeDamage(p, true);
  launcher.ChangeHitRate(p, true);
  EXPECT_DOUBLE_EQ(launcher.damage.value(), 25 * double(1 + p / 100));
  launcher.ChangeDamage(50, true);  // another effect comes and goes meanwhile
  launcher.ChangeDamage(50, false);
  launcher.ChangeDamage(p, false);
  launcher.ChangeHitRate(p, false);
  EXPECT_NEAR(launcher.damage.value(), 25, 1e-9);
  EXPECT_NEAR(launcher.hitRate, 1.5f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherChanges,
                         ::testing::Values(ChangeCase{"PlusFifty", 50}, ChangeCase{"MinusFifty", -50},
                                           ChangeCase{"MinusAll", -100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
