// The effects that slow, push and lift enemies, sweep the aimed area across the field and
// change how fast the player's side shoots, driven against real enemies and launchers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Ability/AbilityData.h"
#include "game/Ability/ForceEffect.h"
#include "game/Ability/HitRateEffect.h"
#include "game/Ability/MovingTargetPointEffect.h"
#include "game/Ability/SpawnWindPrefab.h"
#include "game/Ability/SpeedEffect.h"
#include "game/Ability/TargetSequence.h"
#include "game/Ability/WaterBladeEffect.h"
#include "game/Ability/WindEffect.h"
#include "game/Utils/AreaQueries.h"
#include "tests/game/combat/CombatWorld.h"

namespace {

using namespace combattest;
namespace ab = Kestrow::Ability;
using Kestrow::Stats::Stat;

// Marks the clones of the wind template.
class Gust : public engine::Component {};

// A caster whose effect time is 2 s and whose effect percentage is `percentage`, and the
// context of one use by it. Enemies walk at 2 units a second and have 100 health.
struct CrowdControl : ::testing::Test {
  CombatWorld w;
  // Members are built in the order they are declared: MakeUser needs the world's asset database
  // and scene, and the context below needs the user. Moving `w` or `user` further down would read
  // members that don't exist yet.
  GameObject& user = MakeUser(50);
  ab::AbilityDataPtr data = std::make_shared<ab::AbilityData>(user);
  // Counts the calls of every callback handed out by Done(). It runs on across the cases of a
  // loop, so those tests compare it with the value from before the cast.
  int finished = 0;

  // Builds a caster with its own progression asset, named after the whole part of the percentage:
  // 50 gives "stats/caster50" and 100 gives "stats/caster100". Two casters of different strength
  // can therefore stand in one world without sharing a row. Each stat has a single value in its
  // list.
  GameObject& MakeUser(float percentage) {
    auto& row = w.db.CreateAsset<Kestrow::Stats::Progression>("stats/caster" + std::to_string(int(percentage)));
    Kestrow::Stats::ProgressionCharacterClass cls;
    cls.characterClass = Kestrow::Stats::CharacterClass::FlameEnt;
    cls.stats = {{Stat::AbilityEffectTime, {2}}, {Stat::AbilityEffectPercentage, {percentage}}};
    row.characterClasses = {cls};
    GameObject& o = w.scene.CreateObject("caster");
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.characterClass = Kestrow::Stats::CharacterClass::FlameEnt;
    stats.progression = &row;
    return o;
  }
  std::function<void()> Done() {
    // The callback holds the fixture by pointer, so it must not be called after the test has
    // ended.
    return [this] { ++finished; };
  }
  // The enemies around `centre`, looked up afresh at every traversal.
  ab::TargetSequence Around(Vec2 centre, float radius = 1) {
    return ab::TargetSequence::FromQuery(Kestrow::Utils::GetGameObjectsInRadiusFromFeet(w.scene, centre, radius, "Enemy"));
  }
  // The objects in `list` as it stands at each traversal.
  static ab::TargetSequence Listed(const std::vector<GameObject*>* list) {
    // Only the pointer is captured: the vector has to outlive the sequence, and objects pushed
    // into it later show up in the next traversal. As soon as the visitor returns false, the walk
    // stops and passes that false on.
    return ab::TargetSequence::Make([list](ab::TargetSequence::Visitor visit) {
      for (GameObject* o : *list)
        if (!visit(*o)) return false;
      return true;
    });
  }
  // A pushed enemy has stopped walking and its body moves to the right. Both are asked for,
  // because a walking speed of 0 alone would not show that a force is at work. The body is used
  // without a null check, so the enemy must have a Rigidbody2D.
  static bool Pushed(EnemyController& e) {
    auto* body = e.gameObject().GetComponent<engine::Rigidbody2D>();
    return e.GetCurrentSpeed() == 0 && body->velocity().x > 0;
  }
};

TEST_F(CrowdControl, SpeedEffectSlowsByTheAssetOrByTheUsersStats) {
  struct Case {
    const char* name;
    bool useSpecialVariables;
    float slowingTolerance, timeTolerance;
    float minSpeed, maxSpeed;        // of each enemy right after the cast
    float minDuration, maxDuration;  // its slow's time
  };
  // Expected speeds come from the walking speed of 2. The asset's 0.25 gives 2 * 0.25 = 0.5, and
  // the user's 50 % gives 2 * (1 - 0.5) = 1. With a tolerance of 0.1 the factor lies in 0.15 to
  // 0.35, so the speed lies in 0.3 to 0.7, and 1 s with a tolerance of 0.5 lies in 0.5 to 1.5. The
  // tolerances of -1 leave the values exact.
  for (Case c : {Case{"the asset's 1 s at 0.25", true, -1, -1, 0.5f, 0.5f, 1, 1},
                 Case{"the user's 2 s at 1 - 50 %", false, -1, -1, 1, 1, 2, 2},
                 Case{"randomised around the asset", true, 0.1f, 0.5f, 0.3f, 0.7f, 0.5f, 1.5f}}) {
    std::vector<EnemyController*> enemies = {&w.MakeEnemy({0, kGroundY}), &w.MakeEnemy({0.5f, kGroundY}),
                                             &w.MakeEnemy({1, kGroundY})};
    GameObject& bystander = w.scene.CreateObject("not an enemy");
    w.Step();
    // The object that is no enemy comes first, so the effect has to get past it to reach the three
    // behind it.
    std::vector<GameObject*> targets = {&bystander};
    for (auto* e : enemies) targets.push_back(&e->gameObject());
    data->targets = Listed(&targets);
    ab::SpeedEffect effect;
    effect.freezingTime = 1;
    effect.slowingRange = 0.25f;
    effect.useSpecialVariables = c.useSpecialVariables;
    effect.slowingTolerance = c.slowingTolerance;
    effect.timeTolerance = c.timeTolerance;
    effect.StartEffect(data, Done());
    std::vector<float> speeds;
    for (auto* e : enemies) {
      EXPECT_TRUE(e->IsSlowRunning()) << c.name;
      EXPECT_GE(e->GetCurrentSpeed(), c.minSpeed) << c.name;
      EXPECT_LE(e->GetCurrentSpeed(), c.maxSpeed) << c.name;
      // One frame of the countdown has already gone by.
      EXPECT_GE(e->remainingFreezingTime + 0.02f, c.minDuration) << c.name;
      EXPECT_LE(e->remainingFreezingTime, c.maxDuration) << c.name;
      speeds.push_back(e->GetCurrentSpeed());
    }
    // Only three equal speeds count as a failure; two of the draws may happen to match.
    if (c.slowingTolerance > 0) {
      EXPECT_FALSE(speeds[0] == speeds[1] && speeds[1] == speeds[2]) << "each enemy draws its own slow";
    }
    EXPECT_EQ(finished, 0) << c.name;
    // The next case puts new enemies on the same spots, so the old ones are destroyed and a step
    // is run before it starts.
    for (auto* e : enemies) w.scene.Destroy(e->gameObject());
    w.scene.Destroy(bystander);
    w.Step();
  }
}

// Every enemy is slowed once per use, until the moment the effect ends, however late it came.
TEST_F(CrowdControl, AContinuousSlowCatchesLateEnemiesOnceAndEndsThemTogether) {
  EnemyController& early = w.MakeEnemy({0, kGroundY});
  // At x = 20 this enemy is far outside the area of radius 1 around x = 0, so the early looks of
  // the effect miss it.
  EnemyController& late = w.MakeEnemy({20, kGroundY});
  w.Step();
  data->targets = Around({0, kGroundY});
  ab::SpeedEffect effect;
  effect.freezingTime = 2;
  effect.isContinuous = true;
  effect.StartEffect(data, Done());
  EXPECT_FALSE(early.IsSlowRunning()) << "the first look is a tick after the cast";
  w.StepSeconds(0.25);
  EXPECT_TRUE(early.IsSlowRunning());
  // With the slow stopped by hand, any later slow on this enemy could only come from the effect
  // picking it a second time, which is what the check further down rules out.
  early.StopFreezeEnemyCoroutine();  // cleared by something else: the effect has had its turn
  w.StepSeconds(0.75);
  early.transform().SetPosition({-0.2f, kGroundY});  // walked off; brought back into the area
  late.transform().SetPosition({0.2f, kGroundY});
  w.StepSeconds(0.25);
  EXPECT_FALSE(early.IsSlowRunning()) << "slowed once per use";
  EXPECT_TRUE(late.IsSlowRunning());
  // About 1.25 s of the 2 s have passed, so some 0.75 s are left. A slow that started its own full
  // 2 s on arrival would be far above the upper bound of 1.05.
  EXPECT_GT(late.remainingFreezingTime, 0.7f) << "the rest of the effect's time";
  EXPECT_LT(late.remainingFreezingTime, 1.05f);
  w.StepSeconds(1.3);  // 2.55 s in: every slow of this use is over
  EXPECT_FALSE(late.IsSlowRunning());
  EXPECT_FLOAT_EQ(late.GetCurrentSpeed(), 2);
}

TEST_F(CrowdControl, ForceEffectPushesAndItsContinuousWindowCatchesArrivals) {
  struct Case {
    const char* name;
    bool isContinuous, isCertainTime;
    float expectedTime;
    bool soonArrivalPushed;
  };
  // Arrivals are timed around the passes: `soon` enters just after the cast and can only be caught
  // by a second pass, while `tooLate` enters at 0.125 s, when the second pass at 0.1 s is over.
  for (Case c : {Case{"once, for the user's effect time", false, false, 2, false},
                 Case{"once, for the asset's time", false, true, 1.5f, false},
                 Case{"continuous: two passes 0.1 s apart", true, true, 1.5f, true}}) {
    EnemyController& present = w.MakeEnemy({0, kGroundY});
    EnemyController& soon = w.MakeEnemy({20, kGroundY});
    EnemyController& tooLate = w.MakeEnemy({24, kGroundY});
    w.Step();
    data->targets = Around({0, kGroundY});
    ab::ForceEffect effect;
    effect.isContinuous = c.isContinuous;
    effect.isCertainTime = c.isCertainTime;
    effect.StartEffect(data, Done());
    // The field is both setting and result. Without isCertainTime the cast overwrites it with the
    // user's 2 s; with it, the field keeps the 1.5 it was constructed with.
    EXPECT_FLOAT_EQ(effect.effectTime, c.expectedTime) << c.name;
    EXPECT_TRUE(Pushed(present)) << c.name;
    EXPECT_FLOAT_EQ(present.gameObject().GetComponent<engine::Rigidbody2D>()->velocity().x, 6) << c.name;
    soon.transform().SetPosition({0.3f, kGroundY});
    // Eight frames of 1/64 s, just past the second pass at 0.1 s.
    w.StepSeconds(0.125);
    EXPECT_EQ(Pushed(soon), c.soonArrivalPushed) << c.name;
    tooLate.transform().SetPosition({-0.3f, kGroundY});
    w.StepSeconds(0.25);
    EXPECT_FALSE(Pushed(tooLate)) << c.name << ": the window is over";
    EXPECT_EQ(finished, 0);
    for (auto* e : {&present, &soon, &tooLate}) w.scene.Destroy(e->gameObject());
    w.Step();
  }
}

TEST_F(CrowdControl, WindLiftsEachEnemyFromItsOwnHeightAndHurtsItOnLanding) {
  EnemyController& low = w.MakeEnemy({0, kGroundY});
  EnemyController& high = w.MakeEnemy({1, -2});
  w.Step();
  // The low enemy is listed twice, to show that a repeated target is lifted and hurt a single
  // time: 100 health less 50 % is 50, and a second hit would leave less.
  std::vector<GameObject*> targets = {&low.gameObject(), &high.gameObject(), &low.gameObject()};
  data->targets = Listed(&targets);
  ab::WindEffect effect;
  effect.StartEffect(data, Done());
  // The effect reports its end at the cast, while both lifts are still running; the enemies carry
  // on by themselves from here.
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(effect.percentageHealthEffect, 50);
  EXPECT_TRUE(low.IsWindRunning());
  EXPECT_TRUE(high.IsWindRunning());
  // The tops start at each enemy's own height and only ever grow, so they end as the peak of the
  // lift: 3.5 above the start for both, not one common height.
  float lowTop = kGroundY, highTop = -2;
  // The limit of 64 * 8 frames is 8 s, so a lift that never ends fails the checks below instead of
  // hanging the test.
  for (int frame = 0; frame < 64 * 8 && (low.IsWindRunning() || high.IsWindRunning()); ++frame) {
    w.Step();
    lowTop = std::max(lowTop, low.transform().position().y);
    highTop = std::max(highTop, high.transform().position().y);
  }
  EXPECT_FALSE(low.IsWindRunning());
  EXPECT_NEAR(lowTop, kGroundY + 3.5f, 0.3f);
  EXPECT_NEAR(highTop, -2 + 3.5f, 0.3f);
  for (auto* e : {&low, &high})
    EXPECT_DOUBLE_EQ(e->GetHealth()->GetHealthPoints(), 50) << "half its health, once";
}

TEST_F(CrowdControl, WindGustsAreScatteredOverTheAreaAndFadeBeforeTheEffectEnds) {
  GameObject& gust = w.db.CreateTemplate("wind/gust");
  gust.AddComponent<Gust>();
  ab::SpawnWindPrefab effect;
  effect.windPrefab = &gust;
  effect.windAmount = 5;
  effect.minX = 1, effect.maxX = 3, effect.minY = -2, effect.maxY = 0;
  effect.StartEffect(data, Done());
  EXPECT_FLOAT_EQ(effect.lifetime, 1.25f) << "the 2 s effect time less 0.75 s";
  auto gusts = [this] { return w.scene.FindObjectsOfType<Gust>(); };
  EXPECT_EQ(gusts().size(), 1u) << "the first at once";
  w.StepSeconds(0.5);
  EXPECT_EQ(gusts().size(), 5u);
  for (Gust* g : gusts()) {
    Vec2 at = g->transform().position();
    EXPECT_TRUE(at.x >= 1 && at.x <= 3 && at.y >= -2 && at.y <= 0) << at.x << ", " << at.y;
  }
  w.StepSeconds(0.8);  // 1.3 s: the first gust has lived its 1.25 s
  // Exactly one is gone, so the second gust must have appeared more than 0.05 s after the first
  // (1.3 - 1.25).
  EXPECT_EQ(gusts().size(), 4u);
  // All five were out by 0.5 s, so the last one ends by 1.75 s. This look at 1.9 s is after that
  // and still before the 2 s effect time is up.
  w.StepSeconds(0.6);
  EXPECT_TRUE(gusts().empty());
  EXPECT_EQ(finished, 0);

  ab::SpawnWindPrefab noTemplate;
  noTemplate.StartEffect(data, Done());
  w.StepSeconds(0.5);
  EXPECT_TRUE(gusts().empty()) << "content without a template shows nothing";
}

TEST_F(CrowdControl, AMovingPointStepsAfterEachTickAndTheTargetsFollowIt) {
  struct Case {
    const char* name;
    float time;
    Vec2 totalDisplacement;
    int steps;
  };
  // The number of steps is the time divided by 0.1 s, and each step covers an equal share: 5 / 10
  // = 0.5 in the first case, 3 / 3 = 1 in the second, (-2 / 5, 1 / 5) = (-0.4, 0.2) in the third.
  // The 0.3 s case guards against rounding that would add a step and overshoot.
  for (Case c : {Case{"1 s, 5 to the right", 1, {5, 0}, 10}, Case{"0.3 s is three steps, not four", 0.3f, {3, 0}, 3},
                 Case{"diagonal", 0.5f, {-2, 1}, 5}}) {
    // The effect moves the point inside the shared context, so every case has to put it back
    // before casting.
    data->targetedPoint = {1, kGroundY};
    data->areaRadius = 1;
    ab::MovingTargetPointEffect effect;
    effect.time = c.time;
    effect.totalDisplacement = c.totalDisplacement;
    effect.targetAreaScale = 2;
    effect.firstTolerance = {0.5f, 0};
    int before = finished;
    effect.StartEffect(data, Done());
    // The point is scaled first and offset afterwards: 1 * 2 + 0.5 = 2.5. The other order would
    // give (1 + 0.5) * 2 = 3.
    const Vec2 start{2.5f, 2 * kGroundY};
    EXPECT_FLOAT_EQ(data->targetedPoint.x, start.x) << c.name << ": scaled and offset, not moved yet";
    EXPECT_FLOAT_EQ(data->targetedPoint.y, start.y) << c.name;
    for (int step = 1; step <= c.steps; ++step) {
      w.StepSeconds(0.109375);  // seven frames: each 0.1 s wait ends on the first frame past it
      Vec2 expected = start + c.totalDisplacement * (float(step) / float(c.steps));
      EXPECT_NEAR(data->targetedPoint.x, expected.x, 1e-4f) << c.name << " step " << step;
      EXPECT_NEAR(data->targetedPoint.y, expected.y, 1e-4f) << c.name << " step " << step;
    }
    EXPECT_EQ(finished, before + 1) << c.name;
    // Waits well past the last step, so that a surplus one would show up as a moved point.
    w.StepSeconds(0.5);
    EXPECT_NEAR(data->targetedPoint.x, start.x + c.totalDisplacement.x, 1e-4f) << c.name << ": stays where it ended";
  }
}

// Only enemies: the continuous damage, slow or poison that rides along takes these targets as
// they are, and must not reach the player's summons.
TEST_F(CrowdControl, TheTargetsOfAMovingPointAreTheEnemiesAroundIt) {
  // Plain tagged boxes without an enemy controller: nothing makes them walk, so their distance to
  // the point changes only when the point moves.
  auto standing = [this](const char* name, const char* tag, float x) {
    GameObject& o = w.scene.CreateObject(name);
    o.SetTag(tag);
    o.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.2f});
    o.transform().SetPosition({x, kGroundY});
  };
  standing("at the start", "Enemy", 2);
  standing("at the end", "Enemy", 7);
  // The end point is 2 + 5 = 7, so 7.3 is well within the radius of 1 and only the tag can keep
  // this object out.
  standing("a summon at the end", "Summon", 7.3f);
  w.Step();
  data->targetedPoint = {2, kGroundY};
  data->areaRadius = 1;
  ab::MovingTargetPointEffect effect;
  effect.time = 1;
  effect.totalDisplacement = {5, 0};
  // Each call walks the sequence anew. The names are sorted so that the comparison doesn't depend
  // on the order in which the query finds them.
  auto names = [this] {
    std::vector<std::string> out;
    data->targets.ForEach([&out](GameObject& o) {
      out.push_back(o.name());
      return true;
    });
    std::sort(out.begin(), out.end());
    return out;
  };
  effect.StartEffect(data, Done());
  // The test never fills `targets` itself; the sequence read here was put into the context by the
  // cast.
  EXPECT_EQ(names(), std::vector<std::string>{"at the start"});
  // Ten steps of seven frames take about 1.09 s, so 1.2 s is enough for the point to arrive.
  w.StepSeconds(1.2);
  EXPECT_EQ(names(), std::vector<std::string>{"at the end"}) << "the summon beside it is left out";
}

TEST_F(CrowdControl, AWaterBladeSweepsItsBoxAndSlowsWhatItTouchesOnceUnlessItIsSlow) {
  struct Case {
    const char* name;
    float time;
    bool slows;
  };
  // The two middle cases pin the limit: a 3.4 s blade still slows, and at 3.5 s the slow is
  // already off while the movement stays.
  for (Case c : {Case{"1 s blade", 1, true}, Case{"3.4 s blade", 3.4f, true}, Case{"3.5 s blade", 3.5f, false},
                 Case{"4 s blade", 4, false}}) {
    EnemyController& near = w.MakeEnemy({0, kGroundY});
    EnemyController& far = w.MakeEnemy({6.5f, kGroundY});
    w.Step();
    data->targetedPoint = {-2, kGroundY};
    ab::WaterBladeEffect effect;
    effect.time = c.time;
    effect.totalDisplacement = {8, 0};
    // A slow that ran out on the way would make the later checks on both enemies meaningless: the
    // far one must still be slowed at the end, and a second slow on the near one must still be
    // visible.
    effect.freezingTime = 10;  // outlasts the sweep
    int before = finished;
    effect.StartEffect(data, Done());
    EXPECT_EQ(near.IsSlowRunning(), c.slows) << c.name << ": the first step is at the cast";
    if (c.slows) {
      EXPECT_FLOAT_EQ(near.GetCurrentSpeed(), 1) << c.name;
    }
    // Clears the slow from the first step while the box is still near this enemy, so a repeated
    // slow in the following steps would be seen.
    near.StopFreezeEnemyCoroutine();
    w.StepSeconds(c.time + 0.5);
    EXPECT_FALSE(near.IsSlowRunning()) << c.name << ": slowed once per sweep";
    EXPECT_EQ(far.IsSlowRunning(), c.slows) << c.name;
    EXPECT_NEAR(data->targetedPoint.x, 6, 1e-4f) << c.name << ": the box travelled in any case";
    EXPECT_EQ(finished, before + 1) << c.name;
    for (auto* e : {&near, &far}) w.scene.Destroy(e->gameObject());
    w.Step();
  }
}

TEST_F(CrowdControl, HitRateEffectRaisesTheLaunchersForTheEffectTimeAndPutsThemBack) {
  ProjectileLauncher& slow = w.MakeLauncher({-6, kGroundY}, nullptr, 1);
  ProjectileLauncher& fast = w.MakeLauncher({-5, kGroundY}, nullptr, 2);
  EnemyController& enemy = w.MakeEnemy({20, kGroundY});
  w.Step();
  // The enemy stands between the two launchers, so the effect has to go on past it to raise the
  // second one.
  std::vector<GameObject*> targets = {&slow.gameObject(), &enemy.gameObject(), &fast.gameObject()};
  data->targets = Listed(&targets);
  ab::HitRateEffect effect;
  effect.StartEffect(data, Done());
  // The user's 50 % multiplies each rate by 1.5: 1 becomes 1.5 and 2 becomes 3. The raise is
  // relative, not a fixed amount.
  EXPECT_FLOAT_EQ(slow.hitRate, 1.5f);
  EXPECT_FLOAT_EQ(fast.hitRate, 3);
  // The looks at 1.9 s and 2.1 s enclose the 2 s effect time; the callback comes only once the
  // rates are back.
  w.StepSeconds(1.9);
  EXPECT_FLOAT_EQ(slow.hitRate, 1.5f) << "for the 2 s effect time";
  EXPECT_EQ(finished, 0);
  w.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(slow.hitRate, 1);
  EXPECT_FLOAT_EQ(fast.hitRate, 2);
  EXPECT_EQ(finished, 1);
}

// The effect undoes what it did and nothing else: a launcher placed while it ran was never
// sped up, and a second use at another percentage (a caster levelled in between, or another
// character on the same asset) does not change what the first one takes back.
TEST_F(CrowdControl, HitRateEffectTakesBackExactlyWhatItGave) {
  ProjectileLauncher& first = w.MakeLauncher({-6, kGroundY}, nullptr, 1);
  w.Step();
  std::vector<GameObject*> targets = {&first.gameObject()};
  data->targets = Listed(&targets);
  ab::HitRateEffect effect;
  effect.StartEffect(data, Done());

  ProjectileLauncher& placedLater = w.MakeLauncher({-5, kGroundY}, nullptr, 1);
  w.Step();
  // The first use's sequence reads this vector live, so walking it again at the end would meet the
  // new launcher as well. Dividing that one by 1.5 would leave it at about 0.67 instead of 1.
  targets.push_back(&placedLater.gameObject());
  w.StepSeconds(1);
  GameObject& stronger = MakeUser(100);
  w.Step();
  auto second = std::make_shared<ab::AbilityData>(stronger);
  second->targets = ab::TargetSequence::Of(first.gameObject());
  // The same effect object now runs two uses at once, so what a use has to take back must be kept
  // per use, not in a field of the effect that the second cast would overwrite.
  effect.StartEffect(second, Done());
  EXPECT_FLOAT_EQ(first.hitRate, 3) << "x 1.5, then x 2";
  // The first use is now 2.1 s old and ends: 3 / 1.5 = 2. Taking back the second user's factor
  // instead would give 3 / 2 = 1.5.
  w.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(first.hitRate, 2) << "the first use took back its own x 1.5";
  EXPECT_FLOAT_EQ(placedLater.hitRate, 1) << "never raised, never lowered";
  // The second use, cast about 1 s after the first, ends in this stretch: 2 / 2 = 1. Since both
  // raises are factors, the order in which they end doesn't matter.
  w.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(first.hitRate, 1);
  EXPECT_EQ(finished, 2);
}

}  // namespace
