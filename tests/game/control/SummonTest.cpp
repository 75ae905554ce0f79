// Summoned warriors and archers on a small battlefield: how warriors pick and spread over
// enemies, when they engage, the rhythm of their strikes and pauses, who turns to fight them,
// the archer's throws, and the summon table's bookkeeping when summons or targets leave.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/Control/ArcherSummonControl.h"
#include "game/Control/SummonTeamControl.h"
#include "game/Control/WarriorSummonControl.h"
#include "tests/game/combat/CombatWorld.h"

namespace {

using namespace combattest;
using Kestrow::EnemyType;
using Kestrow::Control::ArcherSummonControl;
using Kestrow::Control::SummonTeamControl;
using Kestrow::Control::WarriorSummonControl;

struct WarriorSetup {
  float speed = 2;
  float hitRate = 2;
  double damage = 10;
  double health = 1000;  // outlives the enemies' blows in every test
  float damageDelay = 0.5f;
  float idleDelay = 0.5f;
  float hitDistance = 1;
  bool isBigSummon = false;
};

// Enemies stand still unless a test gives them a speed: the warriors' choices then depend on
// the positions each case sets and nothing else.
EnemySetup Standing(EnemyType type = EnemyType::Normal, double health = 100) {
  EnemySetup s;
  s.speed = 0;
  s.type = type;
  s.health = health;
  return s;
}

class SummonWorld : public CombatWorld {
 public:
  GameObject& summonTeamObject = scene.CreateObject("Summon Team");
  SummonTeamControl& summons = summonTeamObject.AddComponent<SummonTeamControl>();

  WarriorSummonControl& MakeWarrior(Vec2 position, const WarriorSetup& s = {}) {
    GameObject& o = scene.CreateObject("warrior" + std::to_string(++count_));
    o.SetActive(false);
    o.SetTag("Summon");
    o.transform().SetPosition(position);
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.characterClass = Kestrow::Stats::CharacterClass::ShieldMan;
    stats.progression = &RowFor(s.speed, s.hitRate, Kestrow::Stats::CharacterClass::ShieldMan);
    stats.infinitiveData = &Scaling(s.damage, s.health);
    GameObject& body = scene.CreateObject("body", &o);
    auto& health = o.AddComponent<Health>();
    health.characterType = Health::CharacterType::SUMMON;
    health.body = &body;
    o.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& feet = o.AddComponent<engine::BoxCollider2D>();
    feet.SetIsTrigger(true);
    feet.SetSize({0.6f, 0.2f});
    auto& warrior = o.AddComponent<WarriorSummonControl>();
    warrior.damageDelay = s.damageDelay;
    warrior.idleDelay = s.idleDelay;
    warrior.hitDistance = s.hitDistance;
    warrior.isBigSummon = s.isBigSummon;
    o.SetActive(true);
    return warrior;
  }

  // A throw is a plain marker object, so the test can count throws and see their lifetime.
  GameObject& throwMarker = MakeThrowMarker();

  ArcherSummonControl& MakeArcher(Vec2 position, float reach, float hitRate = 2, float firstDelay = 0.5f) {
    GameObject& o = scene.CreateObject("archer" + std::to_string(++count_));
    o.SetActive(false);
    o.SetTag("Summon");
    o.transform().SetPosition(position);
    auto& archer = o.AddComponent<ArcherSummonControl>();
    archer.projectile = &throwMarker;
    archer.hitDistance = reach;
    archer.hitRate = hitRate;
    archer.firstThrowingDelay = firstDelay;
    archer.projectileLifetime = 100;
    o.SetActive(true);
    return archer;
  }

  int Throws() const {
    int n = 0;
    for (const auto& o : scene.objects()) n += o->name() == "throw" && !o->destroyPending() && !o->isTemplate();
    return n;
  }

 private:
  GameObject& MakeThrowMarker() {
    GameObject& t = db.CreateTemplate("summons/throw");
    t.SetName("throw");
    return t;
  }
  int count_ = 0;
};

// ---- search and spreading ------------------------------------------------------------------------

struct SearchCase {
  const char* name;
  std::vector<Vec2> enemies;
  std::vector<Vec2> warriors;
  std::vector<int> expected;  // index of each warrior's enemy, -1 for none
};

class WarriorSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(WarriorSearch, PicksTheNearestAndSpreadsOnlyWhenEnemiesAreEnough) {
  const SearchCase& c = GetParam();
  SummonWorld w;
  std::vector<EnemyController*> enemies;
  for (Vec2 at : c.enemies) enemies.push_back(&w.MakeEnemy(at, Standing()));
  std::vector<WarriorSummonControl*> warriors;
  WarriorSetup slow;
  slow.speed = 0;  // the choice, not the run, is under test
  for (Vec2 at : c.warriors) warriors.push_back(&w.MakeWarrior(at, slow));
  w.StepSeconds(0.5);  // past the 0.25 s start and the 0.1 s search countdown
  for (size_t i = 0; i < warriors.size(); ++i) {
    GameObject* expected = c.expected[i] < 0 ? nullptr : &enemies[size_t(c.expected[i])]->gameObject();
    EXPECT_EQ(warriors[i]->target.get(), expected) << "warrior " << i;
  }
}

// Every warrior is nearest to enemy 0, then 1, then 2.
const std::vector<Vec2> kThreeWarriors = {{-5, kGroundY}, {-5, kGroundY + 0.3f}, {-5, kGroundY - 0.3f}};

INSTANTIATE_TEST_SUITE_P(
    Summons, WarriorSearch,
    ::testing::Values(
        // 3 summons > 2 enemies: no one-by-one mode, so all three take the nearest.
        SearchCase{"ThreeAgainstTwoShare", {{-2, kGroundY}, {1, kGroundY}}, kThreeWarriors, {0, 0, 0}},
        // 3 enemies >= 3 summons: each passes over enemies another summon already fights.
        SearchCase{"ThreeAgainstThreeSpread", {{-2, kGroundY}, {1, kGroundY}, {4, kGroundY}}, kThreeWarriors, {0, 1, 2}},
        // Enemies right of 11.2 are not on the field yet.
        SearchCase{"BeyondTheFieldIgnored", {{11.5f, kGroundY}, {8, kGroundY}}, {{-5, kGroundY}}, {1}},
        SearchCase{"NothingOnTheField", {{11.3f, kGroundY}}, {{-5, kGroundY}}, {-1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BigCase {
  const char* name;
  float bossX;  // the big summon stands at x = -5, a normal enemy at -4
  bool crowded;  // a third summon: fewer enemies than summons, no one-by-one mode
  bool takesBoss;
};

class BigSummonSearch : public ::testing::TestWithParam<BigCase> {};

TEST_P(BigSummonSearch, GoesForTheSpecialEnemyWithinReach) {
  const BigCase& c = GetParam();
  SummonWorld w;
  EnemyController& near = w.MakeEnemy({-4, kGroundY}, Standing());
  EnemyController& boss = w.MakeEnemy({c.bossX, kGroundY}, Standing(EnemyType::MiniBoss));
  // Another warrior already fights the boss: a big summon takes it all the same.
  WarriorSetup still;
  still.speed = 0;
  WarriorSummonControl& other = w.MakeWarrior({c.bossX - 1, kGroundY}, still);
  w.StepSeconds(0.5);
  if (c.bossX < WarriorSummonControl::maxEnemyPositionX) {
    ASSERT_EQ(other.target.get(), &boss.gameObject());
  }
  if (c.crowded) w.MakeWarrior({-7, kGroundY + 1}, still);

  still.isBigSummon = true;
  WarriorSummonControl& big = w.MakeWarrior({-5, kGroundY}, still);
  w.StepSeconds(0.5);
  EXPECT_EQ(big.target.get(), c.takesBoss ? &boss.gameObject() : &near.gameObject());
}

INSTANTIATE_TEST_SUITE_P(
    Summons, BigSummonSearch,
    ::testing::Values(
        // Two summons, two enemies: one-by-one mode, reach 8.
        BigCase{"OneByOneWithinEight", 2.9f, false, true}, BigCase{"OneByOneBeyondEight", 3.1f, false, false},
        // Three summons, two enemies: any distance, but never beyond the field.
        BigCase{"CrowdedAnyDistance", 10.5f, true, true}, BigCase{"CrowdedBeyondTheField", 11.4f, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The spot is on the enemy's left only when the enemy stands to the warrior's right and right
// of the field's centre (x > 0); everywhere else on its right, even when that means running past it.
TEST(WarriorSummon, TheFightingSpotSideFollowsTheEnemysPlaceOnTheField) {
  struct Case {
    const char* why;
    float warriorX, enemyX, spotX;
  };
  const Case cases[] = {
      {"ahead, right of the centre: its left", -4, 3, 2.5f},
      {"ahead, left of the centre: its right", -6, -2, -1.5f},
      {"behind the warrior: its right", 5, 3, 3.5f},
  };
  SummonWorld w;
  WarriorSummonControl& warrior = w.MakeWarrior({0, kGroundY});
  for (const Case& c : cases) {
    warrior.transform().SetPosition({c.warriorX, kGroundY});
    Vec2 spot = warrior.FightingSpot({c.enemyX, kGroundY + 0.2f});
    EXPECT_FLOAT_EQ(spot.x, c.spotX) << c.why;
    EXPECT_FLOAT_EQ(spot.y, kGroundY + 0.2f) << c.why;
  }
}

// ---- engagement --------------------------------------------------------------------------------

class Engagement : public ::testing::TestWithParam<float> {};

// The squared distance to the spot is compared with 1.75 x hitDistance.
TEST_P(Engagement, StartsAtTheSquaredDistanceOfTheHitDistanceFactor) {
  const float hitDistance = GetParam();
  SummonWorld w;
  EnemyController& enemy = w.MakeEnemy({2, kGroundY}, Standing());
  WarriorSetup s;
  s.speed = 1;
  s.hitDistance = hitDistance;
  WarriorSummonControl& warrior = w.MakeWarrior({-4, kGroundY}, s);
  const float spotX = 2 - warrior.hitDistanceX;
  float engagedAt = -1;
  float lastX = warrior.transform().position().x;
  for (int i = 0; i < 64 * 8 && engagedAt < 0; ++i) {
    lastX = warrior.transform().position().x;
    w.Step();
    if (enemy.summon) engagedAt = spotX - lastX;  // distance before the step that engaged
  }
  const float reach = std::sqrt(1.75f * hitDistance);
  EXPECT_LE(engagedAt, reach + 1e-4f);
  EXPECT_GT(engagedAt, reach - 0.05f) << "engaged no later than one frame's run after entering the range";
  EXPECT_EQ(enemy.summon.get(), &warrior.gameObject());
}

INSTANTIATE_TEST_SUITE_P(Summons, Engagement, ::testing::Values(1.0f, 2.0f));

struct TurnCase {
  const char* name;
  EnemyType type;
  float enemyX;  // -6.5: already striking the tower at -8
  bool turns;
};

class WhoTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(WhoTurns, BossesTheCarAndTowerStrikersNeverTurnButAreStruck) {
  const TurnCase& c = GetParam();
  SummonWorld w;
  EnemyController& enemy = w.MakeEnemy({c.enemyX, kGroundY}, Standing(c.type, 1000));
  w.StepSeconds(0.2);
  WarriorSummonControl& warrior = w.MakeWarrior({c.enemyX - 3, kGroundY});
  w.StepSeconds(4);
  EXPECT_EQ(enemy.summon.get() != nullptr, c.turns);
  EXPECT_LT(enemy.GetHealth()->GetHealthPoints(), 1000) << "the warrior strikes it either way";
  EXPECT_TRUE(warrior.IsAttacking());
}

INSTANTIATE_TEST_SUITE_P(Summons, WhoTurns,
                         ::testing::Values(TurnCase{"WalkingEnemy", EnemyType::Normal, -2, true},
                                           TurnCase{"MiniBoss", EnemyType::MiniBoss, -2, true},
                                           TurnCase{"Boss", EnemyType::Boss, -2, false},
                                           TurnCase{"Car", EnemyType::Car, -2, false},
                                           TurnCase{"StrikingTheTower", EnemyType::Normal, -6.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- strikes and pauses ------------------------------------------------------------------------

struct RhythmCase {
  const char* name;
  float damageDelay;
  float hitRate;
  float idleDelay;
};

class StrikeRhythm : public ::testing::TestWithParam<RhythmCase> {};

// First strike damageDelay after the attack begins, then one every 1 / hitRate; after the
// kill the warrior stands idle for idleDelay and searches 0.1 s later.
TEST_P(StrikeRhythm, WindUpThenHitRateThenIdleAndSearchCountdown) {
  const RhythmCase& c = GetParam();
  SummonWorld w;
  EnemyController& first = w.MakeEnemy({-3, kGroundY}, Standing(EnemyType::Normal, 45));
  EnemyController& second = w.MakeEnemy({4, kGroundY}, Standing());
  WarriorSetup s;
  s.damageDelay = c.damageDelay;
  s.hitRate = c.hitRate;
  s.idleDelay = c.idleDelay;
  WarriorSummonControl& warrior = w.MakeWarrior({-4, kGroundY}, s);
  // Handles: the victim leaves the scene 0.32 s after its death.
  engine::Handle<Health> victim = first.GetHealth();
  engine::Handle<GameObject> next = &second.gameObject();

  double attackFrom = -1, killedAt = -1, retargetAt = -1;
  std::vector<double> strikes;
  double lastHealth = victim->GetHealthPoints();
  for (int i = 0; i < 64 * 8 && retargetAt < 0; ++i) {
    w.Step();
    if (attackFrom < 0 && warrior.IsAttacking()) attackFrom = w.Now();
    if (victim) {
      double h = victim->GetHealthPoints();
      if (h < lastHealth) strikes.push_back(w.Now());
      if (killedAt < 0 && victim->IsDead()) killedAt = w.Now();
      lastHealth = h;
    }
    if (warrior.target == next.get()) retargetAt = w.Now();
  }
  ASSERT_GT(attackFrom, 0);
  ASSERT_EQ(strikes.size(), 5u) << "45 health, 10 a strike";
  const double tolerance = 2.5 * kFrame;
  EXPECT_NEAR(strikes[0] - attackFrom, c.damageDelay, tolerance);
  for (size_t i = 1; i < strikes.size(); ++i) EXPECT_NEAR(strikes[i] - strikes[i - 1], 1.0 / c.hitRate, tolerance);
  ASSERT_GT(retargetAt, 0);
  EXPECT_NEAR(retargetAt - killedAt, c.idleDelay + 0.1, tolerance + 0.02);
}

INSTANTIATE_TEST_SUITE_P(Summons, StrikeRhythm,
                         ::testing::Values(RhythmCase{"Defaults", 0.5f, 2, 0.5f}, RhythmCase{"Quick", 0.25f, 4, 0.25f},
                                           RhythmCase{"SlowAndPatient", 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class DeadBeforeTheStrike : public ::testing::TestWithParam<int> {};

// The target dies between two strikes, in a moment the warrior's own step has not looked at
// (here: its steps are switched off, so only the attack routine runs): the routine checks
// before every strike and ends instead of striking the dead.
TEST_P(DeadBeforeTheStrike, TheRoutineEndsWithoutStriking) {
  const int strikesFirst = GetParam();
  SummonWorld w;
  EnemyController& enemy = w.MakeEnemy({-3, kGroundY}, Standing(EnemyType::Normal, 1000));
  WarriorSummonControl& warrior = w.MakeWarrior({-4, kGroundY});
  Health& health = *enemy.GetHealth();
  for (int i = 0; i < 64 * 4 && !warrior.IsAttacking(); ++i) w.Step();
  ASSERT_TRUE(warrior.IsAttacking());
  for (int i = 0; i < 64 * 4 && health.GetHealthPoints() > 1000 - 10.0 * strikesFirst; ++i) w.Step();
  warrior.SetEnabled(false);
  health.MakeCharacterDead();  // killed by someone else; its health stays where it was
  const double left = health.GetHealthPoints();
  w.StepSeconds(2);
  EXPECT_DOUBLE_EQ(health.GetHealthPoints(), left);
}

// 0: during the wind-up of the first strike; 1: between the first and the second.
INSTANTIATE_TEST_SUITE_P(Summons, DeadBeforeTheStrike, ::testing::Values(0, 1));

// A target that leaves the scene without being seen dead is given up like a dead one: the
// warrior goes on to the next enemy, however far, and the table holds no empty entry.
TEST(WarriorSummon, AVanishedTargetIsGivenUpForTheNextEnemy) {
  SummonWorld w;
  EnemyController& near = w.MakeEnemy({-3, kGroundY}, Standing());
  EnemyController& far = w.MakeEnemy({6, kGroundY}, Standing());
  WarriorSummonControl& warrior = w.MakeWarrior({-4, kGroundY});
  w.StepSeconds(0.5);
  ASSERT_EQ(warrior.target.get(), &near.gameObject());
  w.scene.Destroy(near.gameObject());
  w.StepSeconds(1.5);
  EXPECT_EQ(warrior.target.get(), &far.gameObject());
  for (const auto& entry : w.summons.targetOfSummon) EXPECT_TRUE(entry.second) << "only real enemies are recorded";
}

// ---- the summon table ----------------------------------------------------------------------------

struct LeaveCase {
  const char* name;
  bool destroy;  // otherwise deactivated
};

class SummonLeaves : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(SummonLeaves, ItsEnemyIsFreeForTheOthers) {
  SummonWorld w;
  EnemyController& a = w.MakeEnemy({-2, kGroundY}, Standing());
  EnemyController& b = w.MakeEnemy({6, kGroundY}, Standing());
  WarriorSetup still;
  still.speed = 0;
  WarriorSummonControl& first = w.MakeWarrior({-3, kGroundY}, still);
  w.StepSeconds(0.5);
  ASSERT_TRUE(w.summons.IsTargetSelectedForAnySummon(&a.gameObject()));
  if (GetParam().destroy) w.scene.Destroy(first.gameObject());
  else first.gameObject().SetActive(false);
  w.Step();
  EXPECT_FALSE(w.summons.IsTargetSelectedForAnySummon(&a.gameObject()));
  EXPECT_TRUE(w.summons.GetTargets().empty());

  // Two enemies, one summon: one-by-one mode, and the nearer enemy is free again.
  WarriorSummonControl& second = w.MakeWarrior({-3, kGroundY}, still);
  w.StepSeconds(0.5);
  EXPECT_EQ(second.target.get(), &a.gameObject());
  EXPECT_NE(second.target.get(), &b.gameObject());
}

INSTANTIATE_TEST_SUITE_P(Summons, SummonLeaves, ::testing::Values(LeaveCase{"Destroyed", true}, LeaveCase{"Disabled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SummonTeam, AReselectionReplacesTheEntryAndTheWaveEndClearsTheTable) {
  SummonWorld w;
  w.Step();  // the team starts and listens for the end of the wave
  GameObject& a = w.MakeEnemy({-2, kGroundY}, Standing()).gameObject();
  GameObject& b = w.MakeEnemy({3, kGroundY}, Standing()).gameObject();
  GameObject& summon = w.MakeWarrior({-5, kGroundY}).gameObject();
  w.summons.AddTargetToDictionary(summon, a);
  w.summons.AddTargetToDictionary(summon, b);
  EXPECT_FALSE(w.summons.IsTargetSelectedForAnySummon(&a));
  EXPECT_TRUE(w.summons.IsTargetSelectedForAnySummon(&b));
  EXPECT_EQ(w.summons.targetOfSummon.size(), 1u);
  w.controller.waweCompleted.Raise();
  EXPECT_TRUE(w.summons.targetOfSummon.empty());
  EXPECT_FALSE(w.summons.IsTargetSelectedForAnySummon(&b));
}

// ---- archers -----------------------------------------------------------------------------------

struct ThrowCase {
  const char* name;
  float firstDelay;
  float hitRate;
};

class ArcherRhythm : public ::testing::TestWithParam<ThrowCase> {};

// The first throw firstThrowingDelay after the first reach, then one every 1 / hitRate, at
// the same target even after it walked out of reach.
TEST_P(ArcherRhythm, FirstThrowThenHitRateAndKeepsItsTarget) {
  const ThrowCase& c = GetParam();
  SummonWorld w;
  ArcherSummonControl& archer = w.MakeArcher({-3, kGroundY}, 2, c.hitRate, c.firstDelay);
  EnemySetup walker;
  walker.speed = 2;
  EnemyController& enemy = w.MakeEnemy({2, kGroundY}, walker);  // in reach from x = -1 to -5
  double reachedAt = -1;
  std::vector<double> throws;
  int seen = 0;
  for (int i = 0; i < 64 * 6; ++i) {
    w.Step();
    if (reachedAt < 0 && archer.target) reachedAt = w.Now();
    if (w.Throws() > seen) throws.push_back(w.Now());
    seen = w.Throws();
  }
  ASSERT_GT(reachedAt, 0);
  EXPECT_EQ(archer.target.get(), &enemy.gameObject());
  ASSERT_GE(throws.size(), 4u);
  EXPECT_NEAR(throws[0] - reachedAt, c.firstDelay, 1.5 * kFrame);
  for (size_t i = 1; i < throws.size(); ++i) EXPECT_NEAR(throws[i] - throws[i - 1], 1.0 / c.hitRate, 1.5 * kFrame);
  // The enemy stands at the tower, a unit past the archer's reach, and is still the aim.
  EXPECT_GT(std::fabs(enemy.transform().position().x - archer.transform().position().x), 2.5f);
  EXPECT_GT(throws.back(), w.Now() - 1.0 / c.hitRate - kFrame);
}

INSTANTIATE_TEST_SUITE_P(Summons, ArcherRhythm,
                         ::testing::Values(ThrowCase{"Defaults", 0.5f, 1}, ThrowCase{"Quick", 0.25f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcherSummon, TakesTheLastEnemyInReachAndEachThrowLastsItsLifetime) {
  SummonWorld w;
  EnemyController& first = w.MakeEnemy({-4.5f, kGroundY}, Standing());
  EnemyController& second = w.MakeEnemy({-4, kGroundY}, Standing());
  ArcherSummonControl& archer = w.MakeArcher({-5, kGroundY}, 3, 1, 0.5f);
  archer.projectileLifetime = 0.75f;
  w.Step();
  EXPECT_EQ(archer.target.get(), &second.gameObject()) << "the last of the walk, not the nearest";
  EXPECT_NE(archer.target.get(), &first.gameObject());
  w.StepSeconds(0.55);
  EXPECT_EQ(w.Throws(), 1);
  w.StepSeconds(0.8);
  EXPECT_EQ(w.Throws(), 0) << "gone 0.75 s after the throw, before the next one";
  w.StepSeconds(0.2);
  EXPECT_EQ(w.Throws(), 1);
}

}  // namespace
