// Walking, reach and the rhythm of an enemy's blows and throws at the tower.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/combat/CombatWorld.h"

namespace {

using namespace combattest;

// Times (scene seconds) at which the tower lost health, and when the enemy stopped walking.
struct Rhythm {
  double stoppedAt = -1;
  std::vector<double> blows;
};

Rhythm Watch(CombatWorld& w, EnemyController& enemy, double seconds) {
  Rhythm r;
  double lastHealth = w.towerHealth.GetHealthPoints();
  float lastX = enemy.transform().position().x;
  for (int i = 0; i < int(seconds / kFrame); ++i) {
    w.Step();
    float x = enemy.transform().position().x;
    if (r.stoppedAt < 0 && x == lastX) r.stoppedAt = w.Now();
    lastX = x;
    double h = w.towerHealth.GetHealthPoints();
    if (h < lastHealth) r.blows.push_back(w.Now());
    lastHealth = h;
  }
  return r;
}

struct MeleeCase {
  const char* name;
  float damageDelay;
  float hitRate;
};

class MeleeRhythm : public ::testing::TestWithParam<MeleeCase> {};

// The first blow of an engagement falls damageDelay after the enemy stops in reach, every
// later one 1 / hitRate after the one before. Without a wind-up the first blow is the
// first regular one.
TEST_P(MeleeRhythm, FirstBlowAfterTheWindUpThenAtTheHitRate) {
  const MeleeCase& c = GetParam();
  CombatWorld w;
  EnemySetup setup;
  setup.damageDelay = c.damageDelay;
  setup.hitRate = c.hitRate;
  EnemyController& enemy = w.MakeEnemy({-4, kGroundY}, setup);
  Rhythm r = Watch(w, enemy, 4);

  // It walks 2 units a second and stops at the first step inside its reach of 2.
  float x = enemy.transform().position().x;
  EXPECT_LT(std::fabs(x - kTowerX), setup.hitDistance);
  EXPECT_GT(std::fabs(x - kTowerX), setup.hitDistance - setup.speed * kFrame * 1.01f);
  ASSERT_GT(r.stoppedAt, 0);
  ASSERT_GE(r.blows.size(), 3u);
  const double first = c.damageDelay != 0 ? c.damageDelay : 1.0 / c.hitRate;
  EXPECT_NEAR(r.blows[0] - r.stoppedAt, first, 1.5 * kFrame);
  for (size_t i = 1; i < r.blows.size(); ++i) EXPECT_NEAR(r.blows[i] - r.blows[i - 1], 1.0 / c.hitRate, 1.5 * kFrame);
  EXPECT_DOUBLE_EQ(w.towerHealth.GetHealthPoints(), 1000 - 10.0 * double(r.blows.size()));
  EXPECT_TRUE(enemy.IsAttackingMode());
}

INSTANTIATE_TEST_SUITE_P(Enemy, MeleeRhythm,
                         ::testing::Values(MeleeCase{"HalfSecondWindUp", 0.5f, 2}, MeleeCase{"QuickJab", 0.25f, 1},
                                           MeleeCase{"NoWindUp", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyAttack, StandsStillOnceInReachAndNeverWalksPastTheTower) {
  CombatWorld w;
  EnemyController& enemy = w.MakeEnemy({-4, kGroundY});
  w.StepSeconds(1.5);
  float x = enemy.transform().position().x;
  w.StepSeconds(3);
  EXPECT_EQ(enemy.transform().position().x, x);
}

// Thrower's first throw: timeSinceLastAttack starts at -projectileDelay, so only an enemy
// that has lived more than twice projectileDelay throws at once on arrival.
struct ThrowCase {
  const char* name;
  float startX;       // where it appears (tower at -8, reach 3)
  double firstThrow;  // seconds after it stops
};

class FirstThrow : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(FirstThrow, WaitsForTheWindUpOrTheNextRegularThrow) {
  const ThrowCase& c = GetParam();
  CombatWorld w;
  ShotSpec rock;
  rock.throwingDelay = 5;  // stays where it was thrown: counting is enough
  GameObject& rockTemplate = w.MakeShotTemplate(rock);
  EnemySetup setup;
  setup.hitDistance = 3;
  setup.projectile = &rockTemplate;
  setup.projectileDelay = 0.5f;
  setup.hitRate = 1;
  EnemyController& enemy = w.MakeEnemy({c.startX, kGroundY}, setup);

  double stoppedAt = -1, thrownAt = -1;
  float lastX = enemy.transform().position().x;
  for (int i = 0; i < int(6 / kFrame) && thrownAt < 0; ++i) {
    w.Step();
    float x = enemy.transform().position().x;
    if (stoppedAt < 0 && x == lastX) stoppedAt = w.Now() - kFrame;  // it stood still since last frame
    lastX = x;
    if (!w.Shots().empty()) thrownAt = w.Now();
  }
  ASSERT_GE(thrownAt, 0) << "never threw";
  EXPECT_NEAR(thrownAt - stoppedAt, c.firstThrow, 1.5 * kFrame);
  Projectile* shot = w.Shots().front();
  EXPECT_TRUE(shot->isEnemyProjectile);
  EXPECT_FALSE(shot->isForward) << "the tower is to the left";
  EXPECT_EQ(shot->transform().localScale().x, -1) << "the shot faces the way its thrower faces";
}

INSTANTIATE_TEST_SUITE_P(Enemy, FirstThrow,
                         ::testing::Values(
                             // 1.5 s of walking before it arrives: more than twice the wind-up.
                             ThrowCase{"LongWalkThrowsOnArrival", -2, 0},
                             // Appears in reach: no first throw, the first comes after 1 / hitRate.
                             ThrowCase{"BornInReachWaitsAFullInterval", -6, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyAttack, AThrownStoneHitsTheTowerOnce) {
  CombatWorld w;
  ShotSpec rock;
  rock.speed = 8;
  GameObject& rockTemplate = w.MakeShotTemplate(rock);
  EnemySetup setup;
  setup.hitDistance = 5;
  setup.projectile = &rockTemplate;
  setup.projectileDelay = 0.2f;  // it walks 0.5 s first, so it throws on arrival
  setup.hitRate = 0.25f;  // one throw in the window below
  setup.damage = 30;
  w.MakeEnemy({-2, kGroundY + 1}, setup);  // throws from 1 unit above the ground, into the tower's wall
  w.StepSeconds(2.5);
  EXPECT_DOUBLE_EQ(w.towerHealth.GetHealthPoints(), 970);
  EXPECT_TRUE(w.Shots().empty()) << "a stone that hit is gone";
}

TEST(EnemyAttack, APowerfulWaveEnemyStartsStronger) {
  CombatWorld w;
  EnemySetup setup;
  EnemyController& enemy = w.MakeEnemy({5, kGroundY}, setup);
  // The spawner marks it right after creating it, before it starts.
  EnemyController& strong = w.MakeEnemy({6, kGroundY}, setup);
  strong.TriggerStrengthState(50);
  w.Step();
  EXPECT_DOUBLE_EQ(enemy.damage.value(), 10);
  EXPECT_DOUBLE_EQ(strong.damage.value(), 15);
  EXPECT_DOUBLE_EQ(strong.GetComponent<Health>()->GetHealthPoints(), 150);
}

}  // namespace
