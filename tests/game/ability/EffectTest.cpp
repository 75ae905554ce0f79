/*
 * Runs effect strategies in a live scene and checks enemy health, durability and target data at
 * chosen moments. A test puts targets into the ability data, calls StartEffect, mostly with a
 * callback that counts into finished, and then steps time, because effects that last do their work
 * as the scene advances. Targets given as a query are searched again at each traversal, so moving
 * an enemy between two steps changes who is hit.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/Ability/ContinuousDamageAreaEffect.h"
#include "game/Ability/ContinuousHealthEffect.h"
#include "game/Ability/DurabilityEffect.h"
#include "game/Ability/HealthEffect.h"
#include "game/Ability/IContinuousDamageArea.h"
#include "game/Ability/PoisonEffect.h"
#include "game/Ability/TargetedPointInTargetEffect.h"
#include "game/Control/EffectSymbolController.h"
#include "game/Utils/AreaQueries.h"
#include "game/ability/AbilityWorld.h"

namespace {

using abilitytest::AbilityWorld;
using abilitytest::Names;
using engine::GameObject;
using engine::Vec2;
using Kestrow::Stats::Stat;
namespace ab = Kestrow::Ability;

// A caster with 80 ability damage (effect time 2 s, or 3 s with `extra` 1) and a field of
// enemies with 1000 health each.
struct Effects : abilitytest::CasterUse {
  void SetUp() override { w.Begin(); }
  double Lost(GameObject& enemy) { return 1000 - w.HealthOf(enemy).GetHealthPoints(); }
  // A circle of radius 1 around `centre`, queried afresh at each traversal.
  ab::TargetSequence Circle(Vec2 centre) {
    return ab::TargetSequence::FromQuery(Kestrow::Utils::GetGameObjectsInRadiusFromFeet(w.scene, centre, 1, "Enemy"));
  }
};

// Deals no damage; it keeps the numbers of the last ConfigDamageArea call. As a component it can
// sit on a template and be copied into the scene.
class RecordingDamageArea : public engine::Component, public ab::IContinuousDamageArea {
 public:
  int64_t damage = 0;
  float hitRate = 0, radius = 0;
  void ConfigDamageArea(int64_t d, float h, float r) override {
    damage = d;
    hitRate = h;
    radius = r;
  }
};

}  // namespace

TEST_F(Effects, InstantHitsAndHeals) {
  struct Case {
    const char* name;
    bool heal, percentage, onCurrent;
    Stat percentStat;
    double lostBefore, lostAfter;
  };
  // 25 % of the full 1000 adds 250 to the 600 already lost, but 25 % of the remaining 400 adds
  // only 100. The fourth row names the stat that gives 50 % in the heal row and still loses 250.
  // In the last row a heal of 40 meets only 10 lost health and must end at 0, not at -30.
  for (Case c : {Case{"plain hit: 80 x 0.5", false, false, false, Stat::AbilityEffectPercentage, 0, 40},
                 Case{"percent of full health: 25 %", false, true, false, Stat::AbilityEffectPercentage, 600, 850},
                 Case{"percent of current: 25 % of 400", false, true, true, Stat::AbilityEffectPercentage, 600, 700},
                 Case{"damage ignores the named stat", false, true, false, Stat::SecondEffectPercentage, 0, 250},
                 Case{"plain heal: 40", true, false, false, Stat::AbilityEffectPercentage, 600, 560},
                 Case{"percent heal by the named stat: 50 %", true, true, false, Stat::SecondEffectPercentage, 600, 100},
                 Case{"a heal stops at full health", true, false, false, Stat::AbilityEffectPercentage, 10, 0}}) {
    GameObject& enemy = w.Enemy(c.name, {0, 0});
    w.Step();
    w.HealthOf(enemy).TakeDamage(nullptr, c.lostBefore);
    ab::HealthEffect effect;
    effect.damageRate = 0.5f;
    effect.isPositiveEffect = c.heal;
    effect.percentageEffectSettings = {c.percentStat, c.percentage, c.onCurrent};
    data->targets = ab::TargetSequence::Of(enemy);
    int before = finished;
    effect.StartEffect(data, Done());
    EXPECT_DOUBLE_EQ(Lost(enemy), c.lostAfter) << c.name;
    // No step lies between StartEffect and this check, so an instant effect has to report before
    // it returns.
    EXPECT_EQ(finished, before + 1) << c.name;
    w.scene.Destroy(enemy);
    w.Step();
  }
}

TEST_F(Effects, AnEnemyInTheAreasOfTwoTargetsIsHitTwice) {
  GameObject& first = w.Enemy("first", {0, 0});
  GameObject& second = w.Enemy("second", {1.5f, 0});
  // It stands 0.75 from both targets, more than the radius of 0.6, so the distance between
  // positions alone does not decide a hit. The two targets are 1.5 apart and stay out of each
  // other's circle.
  GameObject& between = w.Enemy("between", {0.75f, 0});
  GameObject& beyond = w.Enemy("beyond", {3, 0});
  w.Step();
  ab::HealthEffect effect;
  effect.areaEffectInTarget.isAreaEffect = true;
  effect.areaEffectInTarget.areaAffectRadius = 0.6f;
  effect.areaEffectInTarget.areaTolerance = {0, 0};
  data->targets = AbilityWorld::List({&first, &second});
  effect.StartEffect(data, Done());
  EXPECT_DOUBLE_EQ(Lost(between), 160);
  EXPECT_DOUBLE_EQ(Lost(first), 80) << "in its own area only";
  EXPECT_DOUBLE_EQ(Lost(second), 80);
  EXPECT_DOUBLE_EQ(Lost(beyond), 0);
}

TEST_F(Effects, PlainContinuousDamageSpreadsTheAmountOverTheBaseEffectTime) {
  // A separate world is needed because the shared caster has the 2 s effect time, and only a
  // caster whose time differs from the base shows which of the two divides the damage.
  AbilityWorld field;
  auto longer = field.Caster(1);  // effect time 3 s, base 2 s
  GameObject& stays = field.Enemy("stays", {0, 0});
  GameObject& leaves = field.Enemy("leaves", {0.5f, 0});
  field.Begin();
  auto d = field.Data(*longer.object);
  d->targets = ab::TargetSequence::FromQuery(Kestrow::Utils::GetGameObjectsInRadiusFromFeet(field.scene, {0, 0}, 1, "Enemy"));
  ab::HealthEffect effect;
  effect.continuousSettings.isContinuousEffect = true;
  effect.continuousSettings.hitRate = 0.25f;
  effect.StartEffect(d, [] {});
  auto lost = [&field](GameObject& o) { return 1000 - field.HealthOf(o).GetHealthPoints(); };
  EXPECT_DOUBLE_EQ(lost(stays), 10) << "80 / (2 s / 0.25 s) at once";
  field.StepSeconds(0.25);
  EXPECT_DOUBLE_EQ(lost(stays), 20);
  // Both enemies have been hit at 0 s and 0.25 s by now, which fixes this one's loss at 20.
  leaves.transform().SetPosition({6, 0});
  field.StepSeconds(1);
  EXPECT_DOUBLE_EQ(lost(stays), 60);
  EXPECT_DOUBLE_EQ(lost(leaves), 20) << "the area is looked at again at every tick";
  field.StepSeconds(1.5);
  EXPECT_DOUBLE_EQ(lost(stays), 120) << "12 hits in 3 s: more than the amount, the effect lasts longer";
  field.StepSeconds(1);
  EXPECT_DOUBLE_EQ(lost(stays), 120);
}

// The aimed box is 4 wide around x 4, so it spans 2 to 6 with one enemy in each half. The moving
// area reaches the left enemy for the hits at 0 s and 0.5 s and the right one for those at 1 s and
// 1.5 s, so each gets its 80 as two hits of 40.
TEST_F(Effects, AMovingAreaSweepsTheAimedBoxFromTheLeft) {
  GameObject& left = w.Enemy("left", {3, 0});
  GameObject& right = w.Enemy("right", {5, 0});
  w.Step();
  data->targetedPoint = {4, 0};
  data->SetBoxArea(4, 2);
  ab::HealthEffect effect;
  effect.continuousSettings.isContinuousEffect = true;
  effect.movingEffectArea = {2, 2, true};
  effect.StartEffect(data, Done());
  struct Step {
    double after;  // seconds since the start
    double left, right;
  };
  double at = 0;
  for (Step s : {Step{0, 40, 0}, Step{0.5, 80, 0}, Step{1, 80, 40}, Step{1.5, 80, 80}, Step{3, 80, 80}}) {
    w.StepSeconds(s.after - at);
    at = s.after;
    EXPECT_DOUBLE_EQ(Lost(left), s.left) << "at " << s.after;
    EXPECT_DOUBLE_EQ(Lost(right), s.right) << "at " << s.after;
  }
  EXPECT_EQ(finished, 0) << "continuous effects do not report back";
}

TEST_F(Effects, SequentialDamageHitsEveryTargetOncePerTargetAndPass) {
  GameObject& a = w.Enemy("a", {0, 0});
  GameObject& b = w.Enemy("b", {0.5f, 0});
  w.Step();
  ab::HealthEffect effect;
  effect.continuousSettings = {0.25f, true, true};  // 2 s / 0.25 s = 8 hits: 3 cycles
  data->targets = Circle({0, 0});
  effect.StartEffect(data, Done());
  // Each hit carries the full 80 instead of a share, and the targets are struck one after the
  // other: a at once, b only after a pause.
  EXPECT_DOUBLE_EQ(Lost(a), 80);
  EXPECT_DOUBLE_EQ(Lost(b), 0);
  w.StepSeconds(0.125);
  EXPECT_DOUBLE_EQ(Lost(b), 80);
  w.StepSeconds(0.3125);
  EXPECT_DOUBLE_EQ(Lost(a), 160) << "two passes in the first cycle";
  EXPECT_DOUBLE_EQ(Lost(b), 160);
  w.StepSeconds(2);
  EXPECT_DOUBLE_EQ(Lost(a), 480) << "three cycles of two";
  EXPECT_DOUBLE_EQ(Lost(b), 480);

  // Compares with the count before the call, since the scene may still hold other routines; a use
  // without targets must not add one.
  size_t running = w.scene.routines().RunningCount();
  data->targets = Circle({20, 0});
  effect.StartEffect(data, Done());
  EXPECT_EQ(w.scene.routines().RunningCount(), running) << "no targets: over at once";
}

TEST_F(Effects, PoisonCatchesTheEnemiesThatComeDuringItsWindow) {
  auto makeEnemy = [this](const char* name, Vec2 at) -> GameObject& {
    GameObject& e = w.Enemy(name, at);
    e.AddComponent<Kestrow::Control::EnemyController>();
    return e;
  };
  GameObject& early = makeEnemy("early", {0, 0});
  GameObject& late = makeEnemy("late", {10, 0});
  GameObject& tooLate = makeEnemy("too late", {12, 0});
  w.Step();
  ab::PoisonEffect poison;
  poison.poisonDelay = 0.5f;
  data->targets = Circle({0, 0});
  poison.StartEffect(data, Done());
  // StartEffect writes the tick values into the effect's own fields: 2 s / 0.1 s gives 20 ticks,
  // and 80 / 20 gives 4 each.
  EXPECT_DOUBLE_EQ(poison.damage, 4) << "80 over 2 s in ticks of 0.1 s";
  EXPECT_FLOAT_EQ(poison.count, 20);
  EXPECT_TRUE(early.GetComponent<Kestrow::Control::EnemyController>()->IsPoisonRunning());
  w.StepSeconds(0.6);
  late.transform().SetPosition({0.5f, 0});
  // Twelve looks 0.1 s apart; each wait ends on the first frame past it.
  w.StepSeconds(0.6);
  // At 1.2 s the last wait is not yet over, because the frame overshoot of the waits adds up.
  EXPECT_EQ(finished, 0);
  w.StepSeconds(0.3);
  EXPECT_EQ(finished, 1) << "done adding after 1.2 s and a few frames";
  tooLate.transform().SetPosition({-0.5f, 0});
  w.StepSeconds(4);
  // This enemy is in the circle for all twelve looks, yet loses 80 once: being found again does
  // not stack the poison.
  EXPECT_NEAR(Lost(early), 80, 1e-9);
  EXPECT_NEAR(Lost(late), 80, 1e-9);
  EXPECT_DOUBLE_EQ(Lost(tooLate), 0);
}

TEST_F(Effects, ADurabilityDebuffLastsTheRestOfTheEffectAndEndsForAllAtOnce) {
  AbilityWorld field;
  auto longer = field.Caster(1);  // 3 s
  GameObject& early = field.Enemy("early", {0, 0});
  GameObject& late = field.Enemy("late", {8, 0});
  // The icon is a child of the late enemy and starts switched off, so its active state later shows
  // that the debuff reached this enemy.
  GameObject& iconObject = field.scene.CreateObject("icon", &late);
  auto& icon = iconObject.AddComponent<engine::SpriteRenderer>();
  iconObject.SetActive(false);
  late.AddComponent<Kestrow::Control::EffectSymbolController>().firstEffect = &icon;
  field.Begin();
  auto d = field.Data(*longer.object);
  d->targets = ab::TargetSequence::FromQuery(Kestrow::Utils::GetGameObjectsInRadiusFromFeet(field.scene, {0, 0}, 1, "Enemy"));
  ab::DurabilityEffect effect;
  effect.isContinuous = true;
  effect.isPositiveEffect = false;
  effect.effectIcon = "effects/icon_slow.svg";
  effect.StartEffect(d, [] {});
  auto durability = [&field](GameObject& o) { return field.HealthOf(o).durability; };
  EXPECT_FLOAT_EQ(durability(early), -25);
  // Thirty looks 0.1 s apart, each ending on the first frame past it: the late one is caught
  // by the sixth, with 2.5 s left, and everyone is restored after the thirtieth.
  field.StepSeconds(0.45);
  late.transform().SetPosition({0.5f, 0});
  field.StepSeconds(0.15);
  EXPECT_FLOAT_EQ(durability(late), -25);
  EXPECT_TRUE(iconObject.activeSelf());
  field.StepSeconds(2.3);
  EXPECT_FLOAT_EQ(durability(early), -25);
  EXPECT_TRUE(iconObject.activeSelf()) << "the icon shows for the 2.5 s that were left";
  field.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(durability(early), 0) << "restored after the effect time";
  // A full 3 s of its own would last until about 3.6 s, so 0 at 3.4 s shows that its debuff ended
  // with the early one's.
  EXPECT_FLOAT_EQ(durability(late), 0) << "together with the late one";
  EXPECT_FALSE(iconObject.activeSelf());
}

TEST_F(Effects, APermanentDurabilityChangeUsesTheStatOrTheFixedRange) {
  GameObject& enemy = w.Enemy("enemy", {0, 0});
  w.Step();
  data->targets = ab::TargetSequence::Of(enemy);
  ab::DurabilityEffect effect;
  effect.StartEffect(data, Done());
  EXPECT_FLOAT_EQ(w.HealthOf(enemy).durability, 25);
  // The same effect object is switched from the stat's 25 to a fixed 5 and from gain to loss; the
  // second use works on the first one's result, 25 - 5 = 20.
  effect.isLevelBased = false;
  effect.durabilityRange = 5;
  effect.isPositiveEffect = false;
  effect.StartEffect(data, Done());
  w.StepSeconds(5);
  EXPECT_FLOAT_EQ(w.HealthOf(enemy).durability, 20);
  EXPECT_EQ(finished, 0);
}

TEST_F(Effects, TargetedPointInTargetEffectReAimsAtTheFirstTarget) {
  GameObject& first = w.Enemy("first", {4, -1});
  w.Enemy("next to it", {5, -1});
  w.Enemy("away", {9, -1});
  ab::TargetedPointInTargetEffect effect;
  effect.areaAffectRadius = 1.5f;
  data->targetedPoint = {1, 1};
  data->targets = Circle({20, 0});
  effect.StartEffect(data, Done());
  EXPECT_EQ(data->targetedPoint, (Vec2{1, 1})) << "no target: nothing changes";
  EXPECT_EQ(Names(data->targets), "");

  data->targets = ab::TargetSequence::Of(first);
  effect.StartEffect(data, Done());
  EXPECT_EQ(data->targetedPoint, (Vec2{4, -1}));
  EXPECT_FLOAT_EQ(data->areaRadius, 1.5f);
  // The new targets are searched around (4, -1) with radius 1.5: the neighbour is 1 away, the last
  // enemy 5.
  EXPECT_EQ(Names(data->targets), "first next to it");
  effect.targetingShape = Kestrow::TargetingShape::Box;
  effect.width = 20;
  effect.height = 1;
  // This use starts from the targets the previous one wrote, whose first is still the same enemy.
  // The box is 20 wide around x 4, from -6 to 14, and now takes in the enemy at 9.
  effect.StartEffect(data, Done());
  EXPECT_EQ(Names(data->targets), "first next to it away");
  EXPECT_EQ(finished, 0);
}

TEST_F(Effects, AContinuousDamageAreaIsDroppedConfiguredAndRemovedInTime) {
  GameObject& areaTemplate = w.db.CreateTemplate("abilities/fire-area");
  areaTemplate.AddComponent<RecordingDamageArea>();
  ab::ContinuousDamageAreaEffect effect;
  effect.damageAreaPrefab = &areaTemplate;
  effect.damage = 12;
  effect.hitRate = 0.2f;
  effect.effectTime = 1;
  data->targetedPoint = {6, -2};
  data->areaRadius = 2.5f;
  effect.StartEffect(data, Done());
  auto* area = w.scene.FindObjectOfType<RecordingDamageArea>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->transform().position(), (Vec2{6, -2}));
  EXPECT_EQ(area->damage, 12);
  EXPECT_FLOAT_EQ(area->hitRate, 0.2f);
  EXPECT_FLOAT_EQ(area->radius, 2.5f);
  // The raw pointer would dangle once the area is destroyed; the handle turns false instead and
  // can still be tested after 1.1 s.
  engine::Handle<GameObject> handle(area->gameObject());
  w.StepSeconds(0.9);
  EXPECT_TRUE(handle);
  w.StepSeconds(0.2);
  EXPECT_FALSE(handle);
}

TEST_F(Effects, ContinuousHealthEffectHitsOnlyTheKeptList) {
  GameObject& listed = w.Enemy("listed", {0, 0});
  GameObject& inArea = w.Enemy("in the area", {0.5f, 0});
  w.Step();
  ab::ContinuousHealthEffect effect;
  effect.hitRate = 0.25f;
  // The area search goes into targets, which this effect does not hit; it reads targetsList, so
  // the ticks pass with nothing to hurt.
  data->targets = Circle({0, 0});
  effect.StartEffect(data, Done());
  w.StepSeconds(3);
  EXPECT_DOUBLE_EQ(Lost(inArea), 0) << "nothing fills the kept list: no hits";
  EXPECT_EQ(finished, 1) << "reports back after its 8 ticks";

  data->targetsList = {&listed};
  effect.StartEffect(data, Done());
  EXPECT_DOUBLE_EQ(Lost(listed), 80);
  w.StepSeconds(3);
  // Each tick deals the full 80 with no spreading: 8 x 80 = 640, the first inside StartEffect.
  EXPECT_DOUBLE_EQ(Lost(listed), 640);
  EXPECT_EQ(finished, 2);
}
