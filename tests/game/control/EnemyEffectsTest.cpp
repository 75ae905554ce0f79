// What shots and abilities do to an enemy: slowing and freezing, pushing, poison, and the
// summons that engage it.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "tests/game/combat/CombatWorld.h"

namespace {

using namespace combattest;

// Far from the tower, walking at 2 units a second.
EnemyController& Walker(CombatWorld& w, EnemySetup setup = {}) {
  // The tower stands at -8, so the walk into a reach of 2 takes about 7 seconds, longer than the
  // tests that use this walker run.
  EnemyController& e = w.MakeEnemy({8, kGroundY}, setup);
  // One step lets the enemy start, so that effects meet it at full speed. The test of a freeze
  // before the first frame skips this helper for that reason.
  w.Step();
  return e;
}

// slowRange is the share of speed that remains, so a smaller number is a stronger slow and 0 is a
// freeze.
struct SlowCase {
  const char* name;
  float slowRange;
  float early;  // speed during the first 80 %, as a share of full speed
  float late;   // during the last 20 %
};

class SlowPhases : public ::testing::TestWithParam<SlowCase> {};

// The last fifth of a slow always runs at half the speed, whatever the slow: a light slow
// gets heavier at the end, a heavy one lighter.
TEST_P(SlowPhases, TheLastFifthRunsAtHalfSpeedThenFullSpeedReturns) {
  const SlowCase& c = GetParam();
  CombatWorld w;
  EnemyController& e = Walker(w);
  e.StartFreezeEnemyCoroutine(2, c.slowRange, false, "");
  // The early phase of a 2 s slow lasts 1.6 s, so this looks well inside it. The blow rate drops
  // by the same share as the speed: with 0.2, both fall from 2 to 0.4.
  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), c.early * 2);
  EXPECT_FLOAT_EQ(e.hitRate.value(), c.slowRange * 2);
  w.StepSeconds(0.75);  // past 80 % of the 2 s
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), c.late * 2);
  EXPECT_FLOAT_EQ(e.hitRate.value(), 1) << "half the enemy's rate";
  // Now 2.25 s after the start, so the slow is over and both values must be back at 2.
  w.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), 2);
  EXPECT_FLOAT_EQ(e.hitRate.value(), 2);
  EXPECT_FALSE(e.IsSlowRunning());
}

INSTANTIATE_TEST_SUITE_P(Enemy, SlowPhases,
                         ::testing::Values(SlowCase{"Light", 0.8f, 0.8f, 0.5f}, SlowCase{"Heavy", 0.2f, 0.2f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemySlow, AWeakerSlowIsIgnoredAStrongerOneRestartsFromFullSpeed) {
  CombatWorld w;
  EnemyController& e = Walker(w);
  e.StartFreezeEnemyCoroutine(2, 0.5f, false, "");
  w.StepSeconds(0.5);
  // This would give a speed of 1.6 while the enemy is already down to 1, so the call must change
  // nothing.
  e.StartFreezeEnemyCoroutine(2, 0.8f, false, "");  // 0.8 of full speed is faster than now
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), 1);
  // 0.25 of the full 2 is 0.5. Taken from the slowed speed of 1 it would be 0.25, and repeated
  // slows would wear the enemy down.
  e.StartFreezeEnemyCoroutine(2, 0.25f, false, "");
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), 0.5f) << "a quarter of full speed, not of the slowed speed";
  // The first slow would have ended about now, 2 s after it began. Still being slowed shows that
  // the second one brought its own countdown.
  w.StepSeconds(1.5);
  EXPECT_TRUE(e.IsSlowRunning()) << "the stronger slow runs its whole 2 s from when it came";
  w.StepSeconds(0.6);
  EXPECT_FALSE(e.IsSlowRunning());
}

TEST(EnemySlow, AnEnemyFrozenBeforeItsFirstFrameWalksOnceTheFreezeEnds) {
  CombatWorld w;
  EnemyController& e = w.MakeEnemy({8, kGroundY});
  // Speed and rate must return to the configured 2 even though the freeze began before Start had
  // run. No step may be added above this line, or the case is no longer tested.
  e.StartFreezeEnemyCoroutine(1, 0, false, "");  // in the frame it appears, before its Start
  w.StepSeconds(1.5);
  EXPECT_FALSE(e.isFreezed);
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), 2);
  EXPECT_FLOAT_EQ(e.hitRate.value(), 2);
}

TEST(EnemySlow, AFrozenEnemyIgnoresASecondFreezeAndABossIgnoresAll) {
  CombatWorld w;
  EnemyController& e = Walker(w);
  e.StartFreezeEnemyCoroutine(1, 0, false, "");
  EXPECT_TRUE(e.isFreezed);
  w.StepSeconds(0.5);
  e.StartFreezeEnemyCoroutine(1, 0, false, "");  // would run to 1.5 s if it counted
  w.StepSeconds(0.6);
  EXPECT_FALSE(e.isFreezed);
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), 2);

  EnemySetup bossSpec;
  bossSpec.type = Kestrow::EnemyType::Boss;
  EnemyController& boss = w.MakeEnemy({6, kGroundY}, bossSpec);
  w.Step();
  // A boss refuses both the freeze and the push, so its speed is still the full 2 after the next
  // step.
  boss.StartFreezeEnemyCoroutine(1, 0, false, "");
  boss.StartForceEffect(5, 1);
  w.Step();
  EXPECT_FLOAT_EQ(boss.GetCurrentSpeed(), 2);
  EXPECT_FALSE(boss.IsSlowRunning());
}

// Pausing sets the time scale to 0, and a shot can land in the very frame the game is
// paused. The slow's countdown must then wait the pause out and finish afterwards.
TEST(EnemySlow, ASlowStartedWhilePausedEndsOnTimeAfterThePause) {
  CombatWorld w;
  EnemyController& e = Walker(w);
  // Steps still run frames at time scale 0, but game time stands still.
  w.scene.time().timeScale = 0;
  w.Step();
  e.StartFreezeEnemyCoroutine(1, 0.5f, false, "");
  w.StepSeconds(1);
  EXPECT_TRUE(e.IsSlowRunning());
  EXPECT_FLOAT_EQ(e.remainingFreezingTime, 1) << "no game time passed";
  // The slow takes hold at once even in a paused game; only its countdown waits.
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), 1);
  w.scene.time().timeScale = 1;
  // Only game time after the pause counts: 0.9 s of the 1 s slow is used up here, and 1.1 s at the
  // next check.
  w.StepSeconds(0.9);
  EXPECT_TRUE(e.IsSlowRunning());
  w.StepSeconds(0.2);
  EXPECT_FALSE(e.IsSlowRunning());
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), 2);
}

TEST(EnemySlow, FrozenInFrontOfTheTowerItStrikesTheMomentTheFreezeEnds) {
  CombatWorld w;
  EnemySetup setup;
  setup.damageDelay = 0.25f;
  setup.hitRate = 1;
  // 1.5 units from the tower, inside the reach of 2, so there is no walk to add to the times
  // below.
  EnemyController& e = w.MakeEnemy({-6.5f, kGroundY}, setup);  // in reach at once
  w.StepSeconds(0.5);
  ASSERT_DOUBLE_EQ(w.towerHealth.GetHealthPoints(), 990) << "the delayed first blow";
  // The first blow fell at about 0.25 s, so at one blow a second the next is due at about 1.25 s.
  // The freeze lasts from 0.5 s to 2.5 s and covers that moment, so the blow is held back until
  // the thaw.
  e.StartFreezeEnemyCoroutine(2, 0, false, "");
  w.StepSeconds(1.9);
  EXPECT_DOUBLE_EQ(w.towerHealth.GetHealthPoints(), 990) << "no blow while frozen";
  // This crosses the end of the freeze, from 2.4 s to 2.6 s. A blow timer started afresh by the
  // thaw would leave the tower at 990 here.
  w.StepSeconds(0.2);
  EXPECT_DOUBLE_EQ(w.towerHealth.GetHealthPoints(), 980) << "the blow waiting for the thaw";
  w.StepSeconds(1.0);
  EXPECT_DOUBLE_EQ(w.towerHealth.GetHealthPoints(), 970) << "then the normal rate";
}

TEST(EnemyPush, AnEnemyPushedBackRecoversItsWalk) {
  CombatWorld w;
  EnemyController& e = Walker(w);
  float before = e.transform().position().x;
  e.StartForceEffect(4, 1);
  w.StepSeconds(0.5);
  EXPECT_GT(e.transform().position().x, before) << "pushed away from the tower";
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), 0);
  // About 2.1 s after the push, when the gradual return to walking speed must be complete.
  w.StepSeconds(1.6);
  EXPECT_FLOAT_EQ(e.GetCurrentSpeed(), 2) << "back to its speed in tenths";
  float x = e.transform().position().x;
  w.StepSeconds(0.5);
  // Half a second at 2 units a second is 1 unit to the left, with a little slack for whole frames.
  EXPECT_NEAR(e.transform().position().x, x - 1, 0.05f);
  // Any velocity left over from the push would go on moving the enemy on top of its walk.
  EXPECT_FLOAT_EQ(e.rigidBody->velocity().x, 0);
}

TEST(EnemyPoison, TicksEveryTenthOfASecondAndASecondPoisonIsIgnored) {
  CombatWorld w;
  EnemyController& e = Walker(w);
  Health& health = *e.GetComponent<Health>();
  e.StartPoisonEffect(nullptr, 5, 4, 0.25f, "");
  // Without a delay and with 50 a tick, this one would show by the first check at 0.2 s if it were
  // accepted.
  e.StartPoisonEffect(nullptr, 50, 4, 0, "");
  w.StepSeconds(0.2);
  EXPECT_DOUBLE_EQ(health.GetHealthPoints(), 100) << "still in its delay";
  w.StepSeconds(1);
  // Four ticks of 5 take 20 from 100. They are over well before this check at 1.2 s, so the poison
  // must also have stopped by itself.
  EXPECT_DOUBLE_EQ(health.GetHealthPoints(), 80);
  EXPECT_FALSE(e.IsPoisonRunning());
}

// ---- summons --------------------------------------------------------------------------------------

GameObject& Summon(CombatWorld& w, Vec2 at, double health = 100) {
  // Counts on across tests in the same run, so every summon gets an asset name of its own and the
  // health given to one cannot alter another's.
  static int made = 0;
  GameObject& s = w.scene.CreateObject("warrior");
  s.SetTag("Summon");
  s.transform().SetPosition(at);
  auto& stats = s.AddComponent<Kestrow::Stats::BaseStats>();
  auto& scaling = w.db.CreateAsset<Kestrow::Stats::InfinitiveStats>("stats/warrior" + std::to_string(++made));
  scaling.baseValues.health = health;
  scaling.data = {1, 1, 1, 1};
  stats.infinitiveData = &scaling;
  s.AddComponent<Health>().characterType = Health::CharacterType::SUMMON;
  return s;
}

TEST(EnemySummon, AnEngagedEnemyStopsFightsTheSummonAndWalksOnWhenItFalls) {
  CombatWorld w;
  EnemyController& e = Walker(w);
  GameObject& warrior = Summon(w, {6, kGroundY}, 25);
  // Lets the warrior start before the enemy engages it.
  w.Step();
  e.TriggerEnemy(&warrior);
  float x = e.transform().position().x;
  w.StepSeconds(1.1);  // blows at 0.5 s and 1.0 s
  EXPECT_EQ(e.transform().position().x, x);
  // Two blows of 10 leave 5 of the 25 health.
  EXPECT_DOUBLE_EQ(warrior.GetComponent<Health>()->GetHealthPoints(), 5);
  EXPECT_EQ(e.transform().localScale().x, 1) << "the warrior is to the left: it faces left as authored";
  // The third blow, at about 1.5 s, takes the last 5.
  w.StepSeconds(0.5);
  EXPECT_TRUE(warrior.GetComponent<Health>()->IsDead());
  // The enemy needs a moment after the kill before it walks again, so its position is read only
  // after this wait.
  w.StepSeconds(0.6);
  EXPECT_LT(e.transform().position().x, x) << "walking again";
  EXPECT_FALSE(e.IsSummonAttackSet());
  EXPECT_DOUBLE_EQ(w.towerHealth.GetHealthPoints(), 1000);
}

TEST(EnemySummon, ASummonBehindIsFacedAndOneTooFarAwayIsLetGo) {
  CombatWorld w;
  EnemyController& e = Walker(w);
  GameObject& warrior = Summon(w, {9, kGroundY});
  w.Step();
  e.TriggerEnemy(&warrior);
  w.StepSeconds(0.1);
  EXPECT_EQ(e.transform().localScale().x, -1) << "turned to the warrior on its right";
  // The warrior is alive but now some 22 units away, so distance alone must end the engagement and
  // turn the enemy back to the left.
  warrior.transform().SetPosition({30, kGroundY});
  w.StepSeconds(0.1);
  EXPECT_EQ(e.summon.get(), nullptr);
  EXPECT_EQ(e.transform().localScale().x, 1);
  float x = e.transform().position().x;
  w.StepSeconds(0.25);
  EXPECT_LT(e.transform().position().x, x);
}

TEST(EnemySummon, BossesCarsAndTowerAttackersNeverTurnToASummon) {
  CombatWorld w;
  GameObject& warrior = Summon(w, {0, kGroundY});
  EnemySetup boss, car;
  boss.type = Kestrow::EnemyType::Boss;
  car.type = Kestrow::EnemyType::Car;
  EnemyController& b = w.MakeEnemy({2, kGroundY}, boss);
  EnemyController& c = w.MakeEnemy({3, kGroundY}, car);
  EnemyController& attacker = w.MakeEnemy({-6.5f, kGroundY});
  // Gives the third enemy, which appears within reach of the tower, time to begin its attack. The
  // boss and the car refuse a summon because of their type, but this ordinary enemy refuses only
  // because it is busy with the tower.
  w.StepSeconds(0.1);
  for (EnemyController* e : {&b, &c, &attacker}) {
    e->TriggerEnemy(&warrior);
    EXPECT_EQ(e->summon.get(), nullptr) << e->gameObject().name();
  }
}

}  // namespace
