// Shots in flight: what they hit, areas, landing and sticking, and shots whose firer or
// target is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "game/Combat/SlowingProjectile.h"
#include "game/Control/DestroyAfterEffect.h"
#include "tests/game/combat/CombatWorld.h"

namespace {

using namespace combattest;

EnemySetup Still(double health = 100) {
  EnemySetup s;
  s.speed = 0;
  s.health = health;
  return s;
}

double HealthOf(EnemyController& e) { return e.GetComponent<Health>()->GetHealthPoints(); }

// A shot from the left along the ground line passes a dead enemy, a bystander of another
// tag and two living enemies: only the first living one is hit, once.
TEST(Projectile, HitsTheFirstLivingObjectOfItsTargetsTagOnly) {
  CombatWorld w;
  EnemyController& dead = w.MakeEnemy({-2, kGroundY}, Still());
  GameObject& bystander = w.scene.CreateObject("summon");
  bystander.SetTag("Summon");
  bystander.transform().SetPosition({-1, kGroundY});
  auto& bystanderScaling = w.db.CreateAsset<Kestrow::Stats::InfinitiveStats>("stats/bystander");
  bystanderScaling.baseValues.health = 100;
  bystanderScaling.data = {1, 1, 1, 1};
  bystander.AddComponent<Kestrow::Stats::BaseStats>().infinitiveData = &bystanderScaling;
  bystander.AddComponent<Health>();
  bystander.AddComponent<engine::BoxCollider2D>().SetSize({1, 2});
  EnemyController& first = w.MakeEnemy({0, kGroundY}, Still());
  EnemyController& second = w.MakeEnemy({0.4f, kGroundY}, Still());
  EnemyController& aim = w.MakeEnemy({4, kGroundY}, Still());
  w.Step();
  dead.GetComponent<Health>()->MakeCharacterDead();

  Projectile& shot = w.Fire(w.MakeShotTemplate(), {-4, kGroundY + 0.5f}, &aim.gameObject(), 30);
  engine::Handle<GameObject> handle = &shot.gameObject();
  w.StepSeconds(1);
  EXPECT_DOUBLE_EQ(HealthOf(first), 70);
  EXPECT_DOUBLE_EQ(HealthOf(second), 100);
  EXPECT_DOUBLE_EQ(HealthOf(aim), 100);
  EXPECT_DOUBLE_EQ(bystander.GetComponent<Health>()->GetHealthPoints(), 100);
  EXPECT_FALSE(handle) << "a shot whose target survived is gone";
}

// The area is measured from any collider, and each of the enemies' two colliders lies in
// it: still one hit per enemy.
TEST(Projectile, AnExplosionHitsEveryEnemyInItsRadiusOnce) {
  CombatWorld w;
  EnemyController& hit = w.MakeEnemy({0, kGroundY}, Still());
  EnemyController& near = w.MakeEnemy({1, kGroundY}, Still());
  EnemyController& edge = w.MakeEnemy({-1.5f, kGroundY}, Still());
  EnemyController& outside = w.MakeEnemy({5, kGroundY}, Still());
  w.Step();
  ShotSpec bomb;
  bomb.isExplosive = true;
  bomb.radius = 1.6f;
  Projectile& shot = w.Fire(w.MakeShotTemplate(bomb), {0, 2}, &hit.gameObject(), 20);
  int raised = 0;
  shot.startEffect.Subscribe([&raised] { ++raised; });
  w.StepSeconds(1);
  EXPECT_DOUBLE_EQ(HealthOf(hit), 80);
  EXPECT_DOUBLE_EQ(HealthOf(near), 80);
  EXPECT_DOUBLE_EQ(HealthOf(edge), 80);
  EXPECT_DOUBLE_EQ(HealthOf(outside), 100);
  EXPECT_EQ(raised, 1);
}

// A shot of the player's side whose target is gone flies on along its aim and lands once it
// has passed the target's height by its margin; explosive, it bursts there.
TEST(Projectile, AShotWhoseTargetDiedLandsAtTheTargetsHeightAndBurstsThere) {
  CombatWorld w;
  EnemyController& target = w.MakeEnemy({4, kGroundY}, Still());
  EnemyController& neighbour = w.MakeEnemy({5, kGroundY}, Still());
  w.Step();
  ShotSpec bomb;
  bomb.isExplosive = true;
  bomb.radius = 1.5f;
  bomb.speed = 4;
  Projectile& shot = w.Fire(w.MakeShotTemplate(bomb), {0, 0}, &target.gameObject(), 20);
  engine::Handle<GameObject> handle = &shot.gameObject();
  w.Step();
  target.GetComponent<Health>()->TakeDamage(nullptr, 1000);  // killed by someone else
  float landedY = 0;
  for (int i = 0; i < 200 && handle; ++i) {
    landedY = shot.transform().position().y;
    w.Step();
  }
  EXPECT_FALSE(handle);
  EXPECT_LT(landedY, kGroundY);
  EXPECT_GT(landedY, kGroundY - 0.36f) << "margin 0.2, drawn between 0.1 and 0.3, plus a frame of flight";
  EXPECT_DOUBLE_EQ(HealthOf(neighbour), 80);
}

struct StickCase {
  const char* name;
  double targetHealth;
  bool sticks;
};

class Sticking : public ::testing::TestWithParam<StickCase> {};

// A stuckable shot that kills its target sticks in the ground for a moment, behind the
// units, turned up until it is level; one whose target survives is gone at once.
TEST_P(Sticking, AStuckableShotSticksWhenItKillsAndVanishesWhenTheTargetLives) {
  const StickCase& c = GetParam();
  CombatWorld w;
  EnemyController& target = w.MakeEnemy({2, kGroundY}, Still(c.targetHealth));
  w.Step();
  ShotSpec blade;
  blade.isStuckable = true;
  GameObject& t = w.MakeShotTemplate(blade);
  t.AddComponent<engine::SpriteRenderer>().SetSortingLayer("Projectile", 0);
  Projectile& shot = w.Fire(t, {-2, 0}, &target.gameObject(), 30);
  engine::Handle<GameObject> handle = &shot.gameObject();
  w.StepSeconds(0.8);
  ASSERT_EQ(bool(handle), c.sticks);
  if (!c.sticks) return;
  EXPECT_TRUE(shot.isStucked);
  auto* sprite = shot.GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sprite->sortingLayer, "Enemy");
  EXPECT_EQ(sprite->sortingOrder, -1);
  EXPECT_GT(shot.transform().rotation(), 0);
  EXPECT_LE(shot.transform().rotation(), 5);
  w.StepSeconds(1.6);
  EXPECT_FALSE(handle) << "gone 1.5 s after it stopped turning";
}

INSTANTIATE_TEST_SUITE_P(Projectile, Sticking,
                         ::testing::Values(StickCase{"KillingBlow", 20, true}, StickCase{"TargetSurvives", 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fires in its frame call, as launchers do, and the target leaves the scene at the end of
// that same frame: the shot starts only in the next one.
class FireAndRemoveTarget : public engine::Component {
 public:
  GameObject* shotTemplate = nullptr;
  GameObject* target = nullptr;
  Projectile* fired = nullptr;
  void Update() override {
    if (fired) return;
    GameObject& shot = scene().Instantiate(*shotTemplate, {0, 0}, 0);
    fired = shot.GetComponent<Projectile>();
    fired->ProjectileConfiguration(nullptr, target, 30);
    scene().Destroy(*target);
  }
};

TEST(Projectile, AShotWhoseTargetVanishedBeforeItStartedFliesOnAndLands) {
  CombatWorld w;
  EnemyController& target = w.MakeEnemy({3, kGroundY}, Still());
  w.Step();
  ShotSpec blade;
  blade.isStuckable = true;
  auto& firer = w.scene.CreateObject("firer").AddComponent<FireAndRemoveTarget>();
  firer.shotTemplate = &w.MakeShotTemplate(blade);
  firer.target = &target.gameObject();
  w.Step(2);
  Projectile& shot = *firer.fired;
  EXPECT_EQ(shot.target.get(), nullptr);
  EXPECT_EQ(shot.targetTag, "Enemy");
  EXPECT_NEAR(shot.transform().rotation(), std::atan2(kGroundY, 3.0f) * engine::kRadToDeg, 0.01f)
      << "aimed where the target was";
  w.StepSeconds(1);
  EXPECT_TRUE(shot.isStucked);
  EXPECT_LT(shot.transform().position().y, kGroundY);
}

TEST(Projectile, AStoneStillInTheHandOfAFallenThrowerIsDropped) {
  CombatWorld w;
  EnemyController& thrower = w.MakeEnemy({2, kGroundY}, Still());
  w.Step();
  ShotSpec rock;
  rock.throwingDelay = 0.5f;
  Projectile& stone = w.Fire(w.MakeShotTemplate(rock), {2, -2.5f}, &w.tower, 10, &thrower.gameObject());
  engine::Handle<GameObject> handle = &stone.gameObject();
  ASSERT_TRUE(stone.isEnemyProjectile);
  w.StepSeconds(0.2);
  thrower.GetComponent<Health>()->TakeDamage(nullptr, 1000);
  w.Step(2);
  EXPECT_FALSE(handle);
  EXPECT_DOUBLE_EQ(w.towerHealth.GetHealthPoints(), 1000);
}

TEST(Projectile, AGuidedShotFollowsItsLivingTargetAndFliesStraightOnceItIsDead) {
  CombatWorld w;
  EnemyController& target = w.MakeEnemy({6, 2}, Still());
  w.Step();
  ShotSpec bolt;
  bolt.isGuided = true;
  bolt.speed = 2;
  Projectile& shot = w.Fire(w.MakeShotTemplate(bolt), {0, 0}, &target.gameObject(), 10);
  w.Step();
  target.transform().SetPosition({0, 6});  // straight above the shot now
  w.Step(2);
  EXPECT_NEAR(shot.transform().rotation(), 90, 2);
  target.GetComponent<Health>()->TakeDamage(nullptr, 1000);
  target.transform().SetPosition({-6, 0});
  w.Step(2);
  EXPECT_NEAR(shot.transform().rotation(), 90, 2);
}

TEST(Projectile, AnImpactVisualOnAUnitDoesNotStack) {
  CombatWorld w;
  EnemyController& target = w.MakeEnemy({2, kGroundY}, Still(1000));
  w.Step();
  GameObject& spark = w.db.CreateTemplate("effects/spark");
  spark.AddComponent<Kestrow::Control::DestroyAfterEffect>();
  ShotSpec s;
  GameObject& t = w.MakeShotTemplate(s);
  auto* p = t.GetComponent<Projectile>();
  p->collisionEffect = &spark;
  p->spawnInTransform = true;
  p->effectActivityTime = 1;
  w.Fire(t, {0, -3}, &target.gameObject());
  w.StepSeconds(0.4);
  w.Fire(t, {0, -3}, &target.gameObject());
  w.StepSeconds(0.4);
  EXPECT_NE(target.gameObject().GetComponentInChildren<Kestrow::Control::DestroyAfterEffect>(), nullptr);
  EXPECT_EQ(target.transform().childCount(), 1u);
  EXPECT_DOUBLE_EQ(HealthOf(target), 980) << "both shots still hit";
  w.StepSeconds(0.5);
  EXPECT_EQ(target.transform().childCount(), 0u) << "the visual lived its effectActivityTime";
}

TEST(SlowingProjectile, SlowsTheEnemyItHits) {
  CombatWorld w;
  EnemySetup walker;
  EnemyController& target = w.MakeEnemy({3, kGroundY}, walker);
  w.Step();
  ShotSpec s;
  GameObject& t = w.MakeShotTemplate(s);
  auto& slowing = t.AddComponent<Kestrow::Combat::SlowingProjectile>();
  slowing.slowPercentage = 75;
  slowing.effectTime = 2;
  w.Fire(t, {0, -3}, &target.gameObject());
  w.StepSeconds(0.5);
  EXPECT_TRUE(target.IsSlowRunning());
  EXPECT_FLOAT_EQ(target.GetCurrentSpeed(), 0.5f);
}

}  // namespace
