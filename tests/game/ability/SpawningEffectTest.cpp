/*
 * Checks the effects that put objects into the scene: visuals on targets, on the user or at the
 * aimed point, and summoned fighters. Templates live in the database and carry a Spawned marker; a
 * test starts the effect with a use, then finds the copies through that marker or, for summons,
 * through their tag and class. Most of the checks concern where a copy appears, how long it lasts
 * and when the effect reports back. Lifetimes are tested by stepping to shortly before the
 * expected end, where the copy must still exist, and then shortly past it.
 */
#include <gtest/gtest.h>

#include "game/Ability/MultipleSpawnEffect.h"
#include "game/Ability/MultipleSpawnGameobject.h"
#include "game/Ability/SpawnInInstigatorEffect.h"
#include "game/Ability/SpawnInTargetEffect.h"
#include "game/Ability/SpawnTargetPrefabEffect.h"
#include "game/Control/DestroyAfterEffect.h"
#include "game/Stats/ChooseSummonType.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"
#include "game/ability/AbilityWorld.h"

namespace {

using abilitytest::AbilityWorld;
using engine::GameObject;
using engine::Vec2;
using Kestrow::Control::DestroyAfterEffect;
namespace ab = Kestrow::Ability;
namespace st = Kestrow::Stats;

// Marks the objects a spawning effect puts down, so a test can count them.
class Spawned : public engine::Component {};

// A caster whose current effect time is 2 s and the context of one use by it.
struct Spawning : abilitytest::CasterUse {
  // A visual template; with `selfRemoving` it carries a DestroyAfterEffect, as authored visuals do.
  GameObject& Visual(const std::string& id, bool selfRemoving) {
    // Creates the template in the database and not in the scene, so it does not show up in the
    // counts of All().
    GameObject& t = w.db.CreateTemplate(id);
    t.AddComponent<Spawned>();
    if (selfRemoving) t.AddComponent<DestroyAfterEffect>();
    return t;
  }
  std::vector<Spawned*> All() { return w.scene.FindObjectsOfType<Spawned>(); }
  // Searches the target's hierarchy, so it finds visuals that were attached to the target and
  // misses those left standing in the scene.
  std::vector<Spawned*> On(GameObject& target) { return target.GetComponentsInChildren<Spawned>(); }
};

TEST_F(Spawning, AFollowingVisualRidesOnItsTargetForTheEffectTimeAndNeverStacks) {
  GameObject& a = w.Enemy("a", {1, -3});
  GameObject& b = w.Enemy("b", {3, -3});
  GameObject& fallen = w.Enemy("fallen", {4, -3});
  w.Begin();
  // Set directly on the health component, so the target is dead but still present in the scene and
  // in the target list.
  w.HealthOf(fallen).isDead = true;
  ab::SpawnInTargetEffect effect;
  effect.prefabToSpawn = &Visual("vfx/burn", true);
  effect.isFollowingTarget = true;
  // The offset is added to the target's position: for the first enemy, (1, -3) gives (1, -2.5).
  effect.transformTolerance = {0, 0.5f};
  data->targets = AbilityWorld::List({&a, &b, &fallen, &a});  // `a` twice, as a body query may report it
  effect.StartEffect(data, Done());
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(On(a).size(), 1u) << "a second sight of the same target in one use adds nothing";
  EXPECT_EQ(On(b).size(), 1u);
  EXPECT_TRUE(On(fallen).empty()) << "dead targets show nothing";
  EXPECT_EQ(On(a)[0]->transform().position(), Vec2(1, -2.5f));

  w.StepSeconds(1);
  // Started at 1 s with the same targets. The second cast must neither add a visual nor renew the
  // first: the visuals are gone at about 2.1 s, whereas a renewed one would last until 3 s.
  effect.StartEffect(data, Done());  // a second cast while the first visuals still show
  EXPECT_EQ(On(a).size(), 1u) << "visuals never stack";
  EXPECT_EQ(On(b).size(), 1u);

  a.transform().SetPosition({2, -3});
  w.Step();
  EXPECT_EQ(On(a)[0]->transform().position(), Vec2(2, -2.5f)) << "it follows its target";
  w.StepSeconds(0.85);  // 1.9 s
  EXPECT_EQ(All().size(), 2u) << "still within the 2 s effect time";
  w.StepSeconds(0.2);
  EXPECT_TRUE(All().empty()) << "gone once the effect time is over";
}

TEST_F(Spawning, AStandingVisualStaysWhereItsTargetStoodForItsTime) {
  struct Case {
    const char* name;
    bool constant;
    float delay;
    float lifetime;
  };
  // The first case sets a delay of 5 s that must be ignored, because without isConstantDelayTime
  // the caster's 2 s apply. The second turns the flag on, and the delay of 0.5 s replaces the
  // effect time.
  for (Case c : {Case{"the user's effect time", false, 5, 2}, Case{"a constant delay", true, 0.5f, 0.5f}}) {
    SCOPED_TRACE(c.name);
    AbilityWorld world;
    auto user = world.Caster();
    auto use = world.Data(*user.object);
    GameObject& enemy = world.Enemy("enemy", {2, -3});
    // This template has no DestroyAfterEffect, so the removal checked below has to be arranged by
    // the spawning effect.
    GameObject& visual = world.db.CreateTemplate("vfx/mark");
    visual.AddComponent<Spawned>();
    world.Begin();
    ab::SpawnInTargetEffect effect;
    effect.prefabToSpawn = &visual;
    effect.transformTolerance = {0.5f, 1};
    effect.isConstantDelayTime = c.constant;
    effect.destroyDelay = c.delay;
    use->targets = AbilityWorld::List({&enemy});
    // An empty callback is passed, which the effect has to accept.
    effect.StartEffect(use, {});
    // The target moves right after the cast. The visual must stay at its old place plus the
    // offset, (2 + 0.5, -3 + 1) = (2.5, -2).
    enemy.transform().SetPosition({0, -3});
    world.Step();
    auto spawned = world.scene.FindObjectsOfType<Spawned>();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->transform().position(), Vec2(2.5f, -2)) << "where the target stood, not following it";
    EXPECT_EQ(spawned[0]->gameObject().parent(), nullptr);
    world.StepSeconds(c.lifetime - 0.1);
    EXPECT_EQ(world.scene.FindObjectsOfType<Spawned>().size(), 1u);
    world.StepSeconds(0.2);
    EXPECT_TRUE(world.scene.FindObjectsOfType<Spawned>().empty());
  }
}

TEST_F(Spawning, OneVisualPerSecondSkipsTargetsThatFellOrWentSinceTheWalkBegan) {
  GameObject& first = w.Enemy("first", {1, -3});
  GameObject& removed = w.Enemy("removed", {2, -3});
  GameObject& killed = w.Enemy("killed", {3, -3});
  GameObject& last = w.Enemy("last", {4, -3});
  w.Begin();
  ab::SpawnInTargetEffect effect;
  effect.prefabToSpawn = &Visual("vfx/spark", false);
  effect.hasMultipleVFX = true;
  effect.isConstantDelayTime = true;
  // Ten seconds is longer than the whole test, so no visual expires and the count shows how many
  // were spawned in total.
  effect.destroyDelay = 10;
  data->targets = AbilityWorld::List({&first, &removed, &killed, &last});
  effect.StartEffect(data, Done());
  EXPECT_EQ(finished, 1) << "reported at once";
  ASSERT_EQ(All().size(), 1u);
  EXPECT_EQ(All()[0]->transform().position(), Vec2(1, -3));

  // Both changes come after the walk has started and shown its first visual, so the targets have
  // to be checked again when their turn comes and not just at the cast.
  w.scene.Destroy(removed);
  w.HealthOf(killed).isDead = true;
  // One interval is enough to reach the last target. Targets that are passed over therefore cost
  // no second of their own; otherwise the last visual would not appear until about 3 s.
  w.StepSeconds(1.05);
  auto all = All();
  ASSERT_EQ(all.size(), 2u) << "the removed and the dead targets are passed over";
  EXPECT_EQ(all[1]->transform().position(), Vec2(4, -3));
  // Runs well past the end of the list to show that the walk stops there and does not start again.
  w.StepSeconds(3);
  EXPECT_EQ(All().size(), 2u);
}

TEST_F(Spawning, AVisualOnTheUserTakesItsLifetimeFromItsType) {
  struct Case {
    const char* name;
    ab::LifetimeType type;
    bool alpha;
    float lifetime;
    float scale;
    int finishedCalls;
  };
  // The fading flag decides whether the effect reports back, and the lifetime type decides between
  // 4 s and the caster's 2 s. The effect time case also expects the visual to be divided in size
  // by 1.89.
  for (Case c : {Case{"certain, reported", ab::LifetimeType::Certain, false, 4, 1, 1},
                 Case{"certain, fading", ab::LifetimeType::Certain, true, 4, 1, 0},
                 Case{"effect time, drawn smaller", ab::LifetimeType::EffectTime, true, 2, 1 / 1.89f, 0}}) {
    SCOPED_TRACE(c.name);
    AbilityWorld world;
    auto user = world.Caster();
    user.object->transform().SetPosition({-6, -2});
    auto use = world.Data(*user.object);
    GameObject& image = world.db.CreateTemplate("vfx/aura");
    image.AddComponent<Spawned>();
    // A template scale other than 1 shows that the effect multiplies the authored size: 2 / 1.89
    // is about 1.06, while overwriting the scale would give about 0.53.
    image.transform().SetLocalScale({2, 2});
    world.Begin();
    ab::SpawnInInstigatorEffect effect;
    effect.image = &image;
    effect.tolerance = {1, 3};
    effect.lifetimeType = c.type;
    effect.useAlphaEffect = c.alpha;
    int calls = 0;
    effect.StartEffect(use, [&] { ++calls; });
    EXPECT_EQ(calls, c.finishedCalls);
    auto shown = world.scene.FindObjectsOfType<Spawned>();
    ASSERT_EQ(shown.size(), 1u);
    GameObject& visual = shown[0]->gameObject();
    EXPECT_EQ(visual.parent(), user.object);
    // The user stands at (-6, -2), so an offset from the user would have put the visual at (-5,
    // 1). It is still a child of the user, which means the position has to be set in world space.
    EXPECT_EQ(visual.transform().position(), Vec2(1, 3)) << "the tolerance is a world position";
    EXPECT_NEAR(visual.transform().localScale().x, 2 * c.scale, 1e-5);
    world.StepSeconds(c.lifetime - 0.1);
    EXPECT_EQ(world.scene.FindObjectsOfType<Spawned>().size(), 1u);
    world.StepSeconds(0.2);
    EXPECT_TRUE(world.scene.FindObjectsOfType<Spawned>().empty());
  }
}

// Calls the point calculation alone, which needs neither a world nor a use.
TEST(SpawnTargetPrefabPoint, APinnedAxisReplacesOneCoordinateOfTheAim) {
  struct Case {
    const char* name;
    bool certain;
    ab::TargetPoint axis;
    Vec2 expected;
  };
  const Vec2 aim{3, -1};
  // A pinned axis also switches the tolerance off for the other one: with x pinned to -2, y stays
  // at -1 and does not become 0. Without a pin both offsets apply, (3 + 0.5, -1 + 1) = (3.5, 0).
  for (Case c : {Case{"pinned x keeps the aimed y", true, ab::TargetPoint::AxisX, {-2, -1}},
                 Case{"pinned y keeps the aimed x", true, ab::TargetPoint::AxisY, {3, -3.5f}},
                 Case{"no pin: aim plus tolerance", false, ab::TargetPoint::AxisX, {3.5f, 0}}}) {
    ab::SpawnTargetPrefabEffect effect;
    effect.transformTolerance = {0.5f, 1};
    effect.targetPointSettings = {c.axis, -2, -3.5f, c.certain};
    EXPECT_EQ(effect.SpawnPoint(aim), c.expected) << c.name;
  }
}

TEST_F(Spawning, APrefabAtTheAimLastsTheEffectTimeADelayOrForGood) {
  struct Case {
    const char* name;
    bool afterEffect;
    float delay;
    bool tolerance;
    float lifetime;  // 0: stays
  };
  // In the first case the delay of 0.5 s is present but must lose to the effect time. A delay of
  // -1 means the object is never removed, and the last case differs from the second in that the
  // object appears later.
  for (Case c : {Case{"effect time", true, 0.5f, false, 2}, Case{"delay", false, 0.5f, false, 0.5f},
                 Case{"for good", false, -1, false, 0}, Case{"after a short wait", false, 0.5f, true, 0.5f}}) {
    SCOPED_TRACE(c.name);
    AbilityWorld world;
    auto user = world.Caster();
    auto use = world.Data(*user.object);
    GameObject& cloud = world.db.CreateTemplate("vfx/cloud");
    cloud.AddComponent<Spawned>();
    world.Begin();
    use->targetedPoint = {2, -3};
    ab::SpawnTargetPrefabEffect effect;
    effect.prefabToSpawn = &cloud;
    effect.destroyAfterEffect = c.afterEffect;
    effect.destroyDelay = c.delay;
    effect.hasTargetTolerance = c.tolerance;
    int calls = 0;
    effect.StartEffect(use, [&] { ++calls; });
    auto count = [&] { return world.scene.FindObjectsOfType<Spawned>().size(); };
    // With hasTargetTolerance nothing exists yet when StartEffect returns, and the copy must be
    // there two frames later. The other cases spawn inside the call.
    EXPECT_EQ(count(), c.tolerance ? 0u : 1u);
    world.Step(2);
    ASSERT_EQ(count(), 1u);
    EXPECT_EQ(world.scene.FindObjectsOfType<Spawned>()[0]->transform().position(), Vec2(2, -3));
    // An object that stays has no end to wait for, so its callback comes early; for the others the
    // callback is held back until the removal.
    if (c.lifetime == 0) {
      EXPECT_EQ(calls, 1) << "reported at once";
      world.StepSeconds(5);
      EXPECT_EQ(count(), 1u);
      continue;
    }
    world.StepSeconds(c.lifetime - 0.1);
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(calls, 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(count(), 0u);
    EXPECT_EQ(calls, 1) << "reported when it is gone";
  }
}

TEST_F(Spawning, SeveralCopiesAtTheAimAreReportedOnTheNextFrame) {
  w.Begin();
  data->targetedPoint = {1, 2};
  ab::MultipleSpawnEffect effect;
  effect.prefabToSpawn = &Visual("vfx/drop", false);
  effect.spawningAmount = 3;
  effect.destroyDelay = 1;
  effect.StartEffect(data, Done());
  // The copies exist as soon as StartEffect returns, all at the same point. The callback comes a
  // frame later, and once for the whole group instead of once per copy.
  ASSERT_EQ(All().size(), 3u);
  for (Spawned* s : All()) EXPECT_EQ(s->transform().position(), Vec2(1, 2));
  EXPECT_EQ(finished, 0);
  w.Step();
  EXPECT_EQ(finished, 1);
  w.StepSeconds(1.1);
  EXPECT_TRUE(All().empty());
}

// Summon templates: a class, a kind, and special stats with a 20 % durability at level 2.
struct Summoning : Spawning {
  // These initialisers use the world of the base class, which is constructed first. Both assets
  // are shared by all templates made with Summon, so changing a value here affects each of them.
  st::SpecialStatsData& specialData = w.db.CreateAsset<st::SpecialStatsData>("special/archer");
  st::SpecialValuesSO& values = w.db.CreateAsset<st::SpecialValuesSO>("special/values");

  // Gives a template what Out() and the summoning effect look at: the tag, a class in its stats,
  // and a kind that separates archers from warriors.
  GameObject& Summon(const std::string& id, st::CharacterClass cls, st::SummonType kind) {
    GameObject& t = w.db.CreateTemplate(id);
    t.SetTag("Summon");
    w.AddStats(t, cls);
    t.AddComponent<st::ChooseSummonType>().summonType = kind;
    auto& special = t.AddComponent<st::SpecialStats>();
    special.specialStatsData = &specialData;
    special.specialStatsValues = &values;
    t.AddComponent<Spawned>();
    return t;
  }
  std::vector<GameObject*> Out(st::CharacterClass cls) {
    std::vector<GameObject*> out;
    // Objects already marked for removal can still be found until the frame ends, so they are left
    // out. That lets a test count right after a cast without stepping. The stats are read without
    // a null check, so whatever carries this tag must have them.
    for (GameObject* o : w.scene.FindGameObjectsWithTag("Summon"))
      if (!o->destroyPending() && o->GetComponent<st::BaseStats>()->characterClass == cls) out.push_back(o);
    return out;
  }
};

TEST_F(Summoning, SummonsStandAtTheFirstPointsXAndANewCastReplacesOnlyTheirOwnClass) {
  GameObject& warrior = Summon("summons/shield-man", st::CharacterClass::ShieldMan, st::SummonType::WARRIOR);
  GameObject& archer = Summon("summons/archer", st::CharacterClass::DarkKnight, st::SummonType::ARCHER);
  w.Begin();
  ab::MultipleSpawnGameobject warriors;
  warriors.prefabToSpawn = &warrior;
  // The x values differ on purpose: all three summons must stand at x = -3, the first point's,
  // while each keeps its own y of -2, -3 or -4.
  data->targetedPoints = {{-3, -2}, {-1, -3}, {2, -4}};
  warriors.StartEffect(data, Done());
  EXPECT_EQ(finished, 1);
  auto out = Out(st::CharacterClass::ShieldMan);
  ASSERT_EQ(out.size(), 3u);
  for (size_t i = 0; i < out.size(); ++i)
    EXPECT_EQ(out[i]->transform().position(), Vec2(-3, data->targetedPoints[i].y)) << "summon " << i;
  EXPECT_FALSE(out[0]->GetComponent<st::ChooseSummonType>()->isArcher) << "warriors live until killed";

  ab::MultipleSpawnGameobject archers;
  archers.prefabToSpawn = &archer;
  // A single summon uses targetedPoint. The three targetedPoints of the previous cast are still in
  // the use and must not lead to three archers.
  archers.isSingle = true;
  data->targetedPoint = {0, -3};
  archers.StartEffect(data, Done());
  w.Step();
  EXPECT_EQ(Out(st::CharacterClass::ShieldMan).size(), 3u) << "another class stays";
  ASSERT_EQ(Out(st::CharacterClass::DarkKnight).size(), 1u);

  data->targetedPoints = {{1, -2}, {1, -3}};
  warriors.StartEffect(data, Done());
  // Counted before any step, so the three old warriors must already be marked for removal when
  // StartEffect returns. The archer belongs to another class and survives the cast.
  auto replaced = Out(st::CharacterClass::ShieldMan);
  ASSERT_EQ(replaced.size(), 2u) << "the three of the last cast are gone";
  EXPECT_EQ(replaced[0]->transform().position(), Vec2(1, -2));
  EXPECT_EQ(Out(st::CharacterClass::DarkKnight).size(), 1u);
}

TEST_F(Summoning, ArchersLiveTheirLifetimeLengthenedByDurability) {
  struct Case {
    const char* name;
    bool hasDurability;
    float lifetime;
  };
  // Level 2 selects the second entry, 20 %. The basic lifetime of 10 s then becomes 10 * 1.2 = 12
  // s, while without the durability stat it stays at 10 s.
  values.durability = {0, 20};
  specialData.durabilityLevel = 2;
  for (Case c : {Case{"20 % durability", true, 12}, Case{"no durability stat", false, 10}}) {
    SCOPED_TRACE(c.name);
    specialData.hasDurability = c.hasDurability;
    ab::MultipleSpawnGameobject effect;
    // The case name is part of the id, so each pass registers a template of its own in the shared
    // database.
    effect.prefabToSpawn = &Summon(std::string("summons/archer-") + c.name, st::CharacterClass::DarkKnight,
                                   st::SummonType::ARCHER);
    effect.isSingle = true;
    effect.StartEffect(data, Done());
    auto out = Out(st::CharacterClass::DarkKnight);
    ASSERT_EQ(out.size(), 1u);
    auto* kind = out[0]->GetComponent<st::ChooseSummonType>();
    EXPECT_TRUE(kind->isArcher);
    // The lifetime is worked out at the cast and stored on the summon itself; the steps below then
    // check that it is really kept.
    EXPECT_FLOAT_EQ(kind->lifetime, c.lifetime);
    w.StepSeconds(c.lifetime - 0.1);
    EXPECT_EQ(Out(st::CharacterClass::DarkKnight).size(), 1u);
    w.StepSeconds(0.2);
    // This also clears the way for the next case, which expects to find exactly one archer.
    EXPECT_TRUE(Out(st::CharacterClass::DarkKnight).empty()) << "the archer leaves when its time is up";
  }
}

}  // namespace
