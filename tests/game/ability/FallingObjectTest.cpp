/*
 * Drops objects onto a combat field and checks when and where they appear, when they land and whom
 * they hurt. Templates are built in code; a test either lets the spawning effect place copies or
 * instantiates one itself and hands it the ability data and ground height through SetObjectData,
 * then steps the world until it lands. The meteor and the fire drop need no ability data and carry
 * their own settings. Damage is read from enemies that start with 1000 health, so one hit of the
 * caster's 80 leaves 920.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Ability/AbilityData.h"
#include "game/Ability/FallingObject.h"
#include "game/Ability/SpawnFallingObjectEffect.h"
#include "game/Control/ObjectHider.h"
#include "game/FireShowerControl.h"
#include "game/MeteorController.h"
#include "game/combat/CombatWorld.h"

namespace {

using combattest::CombatWorld;
using combattest::EnemySetup;
using combattest::kGroundY;
using engine::GameObject;
using engine::Vec2;
using Kestrow::Ability::AbilityData;
using Kestrow::Ability::AbilityDataPtr;
using Kestrow::Ability::FallingObject;
using Kestrow::Ability::SpawnFallingObjectEffect;
using Kestrow::TargetingShape;

// Writes down each start: when, with which use, and whether it was given a finished callback.
class RecordingEffect : public Kestrow::Ability::EffectStrategy {
 public:
  struct Start {
    double at;
    AbilityData* data;
    bool hasFinished;
  };
  std::vector<Start> starts;
  // Must be set before the first start, which reads the time through it without a check.
  const engine::Scene* scene = nullptr;
  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override {
    starts.push_back({scene->time().time, data.get(), bool(finished)});
  }
};

// The combat field plus a caster with 80 ability damage and falling templates built in code:
// a kinematic body and a small trigger box, falling 6 units a second (velocity 5).
struct Falling : ::testing::Test {
  CombatWorld w;
  // Members are initialised in the order they are declared: MakeCaster needs w, and data needs
  // caster, so the order of these three must stay.
  GameObject& caster = MakeCaster();
  AbilityDataPtr data = std::make_shared<AbilityData>(caster);
  int finished = 0;

  std::function<void()> Done() {
    return [this] { ++finished; };
  }
  GameObject& MakeCaster() {
    GameObject& c = w.scene.CreateObject("caster");
    auto& stats = c.AddComponent<Kestrow::Stats::BaseStats>();
    auto& scaling = w.db.CreateAsset<Kestrow::Stats::InfinitiveStats>("stats/caster");
    scaling.data = {1, 1, 1, 1};
    scaling.baseValues.abilityDamage = 80;
    stats.infinitiveData = &scaling;
    return c;
  }
  GameObject& Template(const std::string& id, float velocity = 5) {
    GameObject& t = w.db.CreateTemplate(id);
    t.SetTag("AbilityObject");
    auto& falling = t.AddComponent<FallingObject>();
    falling.velocity = velocity;
    t.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& box = t.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    // Half of this height, 0.4, is what the tests add to a ground height to get the height at
    // which an object comes to rest.
    box.SetSize({0.1f, 0.8f});
    return t;
  }
  // The drop test matches entry i with target point i, so it relies on objects being found in the
  // order they were spawned.
  std::vector<FallingObject*> Objects() { return w.scene.FindObjectsOfType<FallingObject>(); }
  // An enemy that stands still (speed 0) with 1000 health.
  GameObject& Standing(Vec2 at) {
    EnemySetup setup;
    setup.speed = 0;
    setup.health = 1000;
    return w.MakeEnemy(at, setup).gameObject();
  }
  static double HealthOf(GameObject& enemy) { return enemy.GetComponent<Kestrow::Stats::Health>()->GetHealthPoints(); }
};

TEST_F(Falling, EachDropModeDropsOnItsOwnRhythm) {
  GameObject& hovering = Template("falling/hovering", 0);  // never lands, so every drop can be counted
  // Showers fall at varying spots in the aimed box, points drop once per entry of targetedPoints,
  // and with neither flag there is a single drop at targetedPoint.
  struct Case {
    const char* name;
    bool shower;
    TargetingShape aim;
    bool points;
    float rate;
    std::vector<double> dropTimes;  // seconds after the use
    double endBattleAt;             // negative: the battle goes on
    double finishedAt;              // negative: never reported
  };
  // Three points at rate 2 come 0.5 s apart, at 0, 0.5 and 1 s, and the callback follows one more
  // interval later, at 1.5 s. The single drop reports within its own call, and the showers do not
  // report.
  for (const Case& c : {
           Case{"box shower of 5, 1 s apart", true, TargetingShape::Box, false, 1, {0, 1, 2, 3, 4}, -1, -1},
           Case{"the shower stops when the battle ends", true, TargetingShape::Box, false, 1, {0, 1, 2}, 2.5, -1},
           Case{"a shower on a circle aim drops nothing", true, TargetingShape::Circle, false, 1, {}, -1, -1},
           Case{"points at rate 2, then finished", false, TargetingShape::Circle, true, 2, {0, 0.5, 1}, -1, 1.5},
           Case{"one drop, finished at once", false, TargetingShape::Circle, false, 1, {0}, -1, 0},
       }) {
    SCOPED_TRACE(c.name);
    // Objects of the previous case would count as drops at 0 s, and that case may have ended the
    // battle, so both are reset before the step that completes the removal.
    for (FallingObject* o : Objects()) w.scene.Destroy(o->gameObject());
    w.controller.isGameMode = true;
    w.Step();
    finished = 0;
    auto use = std::make_shared<AbilityData>(caster);
    use->targetedPoint = {3, -3};
    use->targetingShape = c.aim;
    // The box size is set for circle aims too, so the circle shower drops nothing because of its
    // shape and not for want of an area.
    use->SetBoxArea(4, 2);
    use->targetedPoints = {{-1, -2}, {2, -3}, {5, -4}};
    SpawnFallingObjectEffect effect;
    effect.fallingObject = &hovering;
    effect.spawningPointY = 5;
    effect.manuelTargeting = {c.shower, 5};
    effect.multipleSettings = {c.rate, c.points};

    double start = w.Now();
    double finishedAt = -1;
    std::vector<double> drops;
    // Keeps -1 when nothing is reported, the same value as in the table, so one comparison serves
    // both outcomes.
    effect.StartEffect(use, [&] { finishedAt = w.Now() - start; });
    size_t seen = 0;
    while (w.Now() - start < 6) {
      if (c.endBattleAt >= 0 && w.Now() - start >= c.endBattleAt) w.controller.isGameMode = false;
      // Runs before the step, so a drop made inside StartEffect gets time 0. The count can only
      // grow, since the hovering objects do not land.
      for (; seen < Objects().size(); ++seen) drops.push_back(w.Now() - start);
      w.Step();
    }
    // Has to stop the test on a mismatch, because the loop below indexes dropTimes by drop.
    ASSERT_EQ(drops.size(), c.dropTimes.size());
    for (size_t i = 0; i < drops.size(); ++i) EXPECT_NEAR(drops[i], c.dropTimes[i], 0.02) << "drop " << i;
    EXPECT_NEAR(finishedAt, c.finishedAt, 0.02);

    for (size_t i = 0; i < Objects().size(); ++i) {
      FallingObject& o = *Objects()[i];
      Vec2 at = o.transform().position();
      EXPECT_FLOAT_EQ(at.y, 5) << "objects appear at the spawning height";
      EXPECT_EQ(o.isMultiple, c.shower || c.points);
      if (c.shower) {  // a spot in the 4 x 2 box around (3, -3)
        EXPECT_TRUE(at.x >= 1 && at.x <= 5) << at.x;
        EXPECT_TRUE(o.targetPointY >= -4 + 0.4f && o.targetPointY <= -2 + 0.4f) << o.targetPointY;
      } else if (c.points) {
        EXPECT_EQ(at.x, use->targetedPoints[i].x);
        EXPECT_FLOAT_EQ(o.targetPointY, use->targetedPoints[i].y + 0.4f);
      } else {
        EXPECT_EQ(at.x, 3);
        EXPECT_FLOAT_EQ(o.targetPointY, -3 + 0.4f);
      }
    }
    if (c.points) EXPECT_EQ(effect.targetPointX, 5) << "the x of the last point";
  }
}

TEST_F(Falling, TheObjectsEffectsStartAtImpactWithTheUsesData) {
  RecordingEffect recorder;
  recorder.scene = &w.scene;
  GameObject& meteor = Template("falling/meteor");
  meteor.GetComponent<FallingObject>()->effects = {&recorder};
  SpawnFallingObjectEffect effect;
  effect.fallingObject = &meteor;
  effect.spawningPointY = 2.9f;  // 6 units above the landing height of -3.1
  data->targetedPoint = {2, kGroundY};
  double start = w.Now();
  effect.StartEffect(data, Done());
  // The use counts as finished at the drop, a second before the impact starts the object's own
  // effects.
  EXPECT_EQ(finished, 1);
  w.StepSeconds(0.9);
  EXPECT_TRUE(recorder.starts.empty()) << "still falling";
  w.StepSeconds(0.3);
  ASSERT_EQ(recorder.starts.size(), 1u);
  EXPECT_NEAR(recorder.starts[0].at - start, 1.0, 0.05) << "6 units at 6 units a second";
  EXPECT_EQ(recorder.starts[0].data, data.get());
  EXPECT_TRUE(recorder.starts[0].hasFinished) << "a single drop passes the use's callback on";
  EXPECT_TRUE(Objects().empty()) << "gone at impact";
  w.StepSeconds(1);
  EXPECT_EQ(recorder.starts.size(), 1u) << "an impact happens once";
}

TEST_F(Falling, AnExplosionHurtsItsAreaAndThrowsEnemiesAwayFromTheImpact) {
  struct Case {
    const char* name;
    float enemyX;
    bool hurt;
    float push;  // velocity right after the impact
  };
  GameObject& rock = Template("falling/rock");
  auto& falling = *rock.GetComponent<FallingObject>();
  falling.isExplosive = true;
  falling.force = {4.5f, true};
  // The impact is at x 2 with a radius of 1.5: the first two enemies are 1 away on either side,
  // the third 4. A push to the left is a third of the force, -4.5 / 3 = -1.5.
  const std::vector<Case> cases = {Case{"right of the impact: the full force back", 3, true, 4.5f},
                                   Case{"left of it: a third, towards the tower", 1, true, -1.5f},
                                   Case{"outside the area", 6, false, 0}};
  std::vector<GameObject*> enemies;
  for (const Case& c : cases) enemies.push_back(&Standing({c.enemyX, kGroundY}));
  GameObject& dropped = w.scene.Instantiate(rock, Vec2{2, -2.5f});
  dropped.GetComponent<FallingObject>()->SetObjectData(data, kGroundY, false, false, {});
  dropped.GetComponent<FallingObject>()->SetDamageArea(1.5f);
  // Stops on the frame of the landing, so the push is read right after it; the limit of 60 frames
  // keeps a rock that does not land from looping forever.
  for (int frames = 0; !Objects().empty() && frames < 60; ++frames) w.Step();
  ASSERT_TRUE(Objects().empty()) << "it has landed";
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_DOUBLE_EQ(HealthOf(*enemies[i]), cases[i].hurt ? 920 : 1000);
    EXPECT_NEAR(enemies[i]->GetComponent<engine::Rigidbody2D>()->velocity().x, cases[i].push, 0.5f);
  }
}

TEST_F(Falling, AStuckArrowHidesItsShaftHurtsEachWalkInOnceAndGoesAfterOneAndAHalfSeconds) {
  GameObject& arrow = Template("falling/arrow");
  arrow.GetComponent<FallingObject>()->isStuckable = true;
  arrow.AddComponent<engine::SpriteRenderer>();
  GameObject& shaft = w.db.CreateTemplate("falling/arrow/shaft");
  shaft.SetParent(&arrow);
  // Set on the template with its own child; the copy has to point at the copied shaft, which is
  // why shaftClone is checked below.
  arrow.AddComponent<Kestrow::Control::ObjectHider>().objectToHide = &shaft;

  GameObject& enemy = Standing({6, kGroundY});
  GameObject& dropped = w.scene.Instantiate(arrow, Vec2{1, -2.5f});
  auto& falling = *dropped.GetComponent<FallingObject>();
  int stuck = 0;
  double stuckAt = 0;
  // Subscribed before any step, so the event cannot pass unseen, and on the copy, not on the
  // template.
  falling.arrowStucked.Subscribe([&] {
    ++stuck;
    stuckAt = w.Now();
  });
  falling.SetObjectData(data, kGroundY, true, true, {});
  GameObject& shaftClone = *dropped.transform().children()[0];

  w.StepSeconds(0.15);  // lands (0.6 units at 6 a second)
  EXPECT_TRUE(falling.canDamage);
  EXPECT_EQ(stuck, 0) << "it sticks damageableTime after landing";
  w.StepSeconds(0.3);
  ASSERT_EQ(stuck, 1);
  EXPECT_FALSE(shaftClone.activeSelf()) << "the shaft is hidden";
  EXPECT_EQ(dropped.GetComponent<engine::SpriteRenderer>()->sortingLayer, "Enemy");
  EXPECT_NEAR(dropped.transform().position().y, kGroundY + 0.4f, 0.15f) << "it stays where it stuck";

  // Feet box and body capsule both begin touching in the same step: one hit.
  enemy.transform().SetPosition({1, kGroundY});
  w.StepSeconds(0.1);
  EXPECT_DOUBLE_EQ(HealthOf(enemy), 920);
  w.StepSeconds(0.2);
  EXPECT_DOUBLE_EQ(HealthOf(enemy), 920) << "a touch that goes on hurts once";
  // Moving out ends the touch, and the step that follows lets both colliders register it before
  // the enemy returns.
  enemy.transform().SetPosition({6, kGroundY});
  w.StepSeconds(0.1);
  enemy.transform().SetPosition({1.37f, kGroundY});  // back in, the capsule first, then the feet
  w.StepSeconds(0.1);
  enemy.transform().SetPosition({1.1f, kGroundY});
  w.StepSeconds(0.1);
  EXPECT_DOUBLE_EQ(HealthOf(enemy), 840) << "leaving and coming back hurts again, once";

  while (w.Now() - stuckAt < 1.45) w.Step();
  EXPECT_EQ(Objects().size(), 1u);
  w.StepSeconds(0.1);
  EXPECT_TRUE(Objects().empty()) << "gone 1.5 s after it stuck";
  EXPECT_EQ(stuck, 1);
}

TEST_F(Falling, AWalkingEnemyWithTwoCollidersIsHurtOncePerPass) {
  GameObject& arrow = Template("falling/spike");
  arrow.GetComponent<FallingObject>()->damageableTime = 10;  // stays landed, never sticks
  EnemySetup walker;
  walker.health = 1000;
  GameObject& enemy = w.MakeEnemy({4, kGroundY}, walker).gameObject();
  GameObject& dropped = w.scene.Instantiate(arrow, Vec2{1, -3.0f});
  dropped.GetComponent<FallingObject>()->SetObjectData(data, kGroundY, true, true, {});
  w.StepSeconds(3);  // it lands and rests; the enemy walks through it at 2 units a second
  // Without this the enemy might still be on its way through, and a second hit as it leaves would
  // be missed by the health check.
  ASSERT_LT(enemy.transform().position().x, 0.3f) << "it has passed the spike";
  EXPECT_NEAR(dropped.transform().position().y, kGroundY + 0.4f, 1e-4) << "resting on the ground, not sunk into it";
  EXPECT_DOUBLE_EQ(HealthOf(enemy), 920);
}

TEST_F(Falling, AMeteorHurtsEachEnemyOncePerTouchAndGoesBelowItsLimit) {
  GameObject& meteorTemplate = w.db.CreateTemplate("hazards/meteor");
  meteorTemplate.SetTag("AbilityObject");
  auto& meteorControl = meteorTemplate.AddComponent<Kestrow::MeteorController>();
  meteorControl.MaxYPointForLifetime = -6;
  meteorTemplate.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
  meteorTemplate.AddComponent<engine::CircleCollider2D>().SetIsTrigger(true);

  GameObject& a = Standing({1, kGroundY});
  GameObject& b = Standing({1.3f, kGroundY});
  GameObject& meteor = w.scene.Instantiate(meteorTemplate, Vec2{1, 0});
  auto* body = meteor.GetComponent<engine::Rigidbody2D>();
  body->SetVelocity({0, -2});
  // 0 - 2 x 1.6 = -3.2, low enough to overlap both enemies; the meteor is then halted so that only
  // a's moves change who touches it.
  w.StepSeconds(1.6);  // down into both enemies' capsules and feet
  EXPECT_DOUBLE_EQ(HealthOf(a), 975) << "two colliders, one touch, one hit of 25";
  EXPECT_DOUBLE_EQ(HealthOf(b), 975);

  body->SetVelocity({0, 0});
  // a leaves and returns while b stays put, which shows that touches are tracked per enemy: a ends
  // at 950, b at 975.
  a.transform().SetPosition({5, kGroundY});
  w.StepSeconds(0.1);
  a.transform().SetPosition({1, kGroundY});
  w.StepSeconds(0.1);
  EXPECT_DOUBLE_EQ(HealthOf(a), 950) << "back in: hit again";
  EXPECT_DOUBLE_EQ(HealthOf(b), 975) << "still in the same touch";

  body->SetVelocity({0, -2});
  // From about -3.2 this reaches -5.8, still above the limit of -6; the next 0.2 s lead to -6.2.
  w.StepSeconds(1.3);
  EXPECT_EQ(w.scene.FindObjectsOfType<Kestrow::MeteorController>().size(), 1u);
  w.StepSeconds(0.2);
  EXPECT_TRUE(w.scene.FindObjectsOfType<Kestrow::MeteorController>().empty()) << "below y -6 it is gone";
}

TEST_F(Falling, AFireDropFallsAndBurstsWhenItsLifetimeRunsOut) {
  GameObject& burst = w.db.CreateTemplate("hazards/fire-burst");
  burst.AddComponent<engine::SpriteRenderer>();
  GameObject& dropTemplate = w.db.CreateTemplate("hazards/fire-drop");
  auto& control = dropTemplate.AddComponent<Kestrow::FireShowerControl>();
  control.speed = 2;
  control.lifeTime = 1.5f;
  control.explosionEffect = &burst;
  GameObject& drop = w.scene.Instantiate(dropTemplate, Vec2{2, 1});
  // Counts sprite renderers as bursts, which works because the drop has none and templates are not
  // found by the search.
  auto bursts = [&] { return w.scene.FindObjectsOfType<engine::SpriteRenderer>().size(); };
  w.StepSeconds(1.4);
  EXPECT_NEAR(drop.transform().position().y, 1 - 2 * 1.4, 0.05) << "falling at 2 units a second";
  EXPECT_EQ(bursts(), 0u);
  // 1.55 s is just past the lifetime of 1.5 s, in which the drop falls 3 units, from 1 to -2.
  w.StepSeconds(0.15);
  EXPECT_TRUE(w.scene.FindObjectsOfType<Kestrow::FireShowerControl>().empty()) << "the drop is gone";
  ASSERT_EQ(bursts(), 1u) << "one burst";
  EXPECT_NEAR(w.scene.FindObjectsOfType<engine::SpriteRenderer>()[0]->transform().position().y, -2, 0.1)
      << "where the drop was";
  w.StepSeconds(2.1);
  EXPECT_EQ(bursts(), 0u) << "the burst clears after 2 s";
}

}  // namespace

namespace {

// Gives the hider only one of the two things it needs in each case. It has to warn and leave the
// shaft shown, even when the falling object raises its event.
TEST(ObjectHiderWithoutItsParts, WritesAConsoleLineAndHidesNothing) {
  struct Case {
    const char* name;
    bool falling;
    bool part;
    const char* line;
  };
  for (Case c : {Case{"no falling object", false, true, "no FallingObject"}, Case{"nothing to hide", true, false, "nothing to hide"}}) {
    SCOPED_TRACE(c.name);
    CombatWorld w;
    // Opened before the components exist, so a warning from any point of their start is caught.
    engine::LogCapture log;
    GameObject& arrow = w.scene.CreateObject("arrow");
    GameObject& shaft = w.scene.CreateObject("shaft", &arrow);
    FallingObject* falling = c.falling ? &arrow.AddComponent<FallingObject>() : nullptr;
    auto& hider = arrow.AddComponent<Kestrow::Control::ObjectHider>();
    if (c.part) hider.objectToHide = &shaft;
    w.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.line));
    if (falling) falling->arrowStucked.Raise();
    EXPECT_TRUE(shaft.activeSelf());
  }
}

}  // namespace
