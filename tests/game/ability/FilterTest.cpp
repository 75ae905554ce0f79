/*
 * Checks how target filters choose, draw or re-aim over a sequence of targets. The random and the
 * per-element filters do their work when the result is traversed, as Names, ToVector, First and
 * Count do, so two readings of one result can differ. One filter also rewrites the aimed point and
 * the targets in the shared ability data during a complete traversal, which makes the order of the
 * readings matter.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/Ability/AliveFilter.h"
#include "game/Ability/NearestFilter.h"
#include "game/Ability/PositionFilter.h"
#include "game/Ability/SelectAreaInTarget.h"
#include "game/Ability/SelectingRandomObjectFilter.h"
#include "game/Ability/TagFilter.h"
#include "game/Ability/TargetedPointInRandomObjectFilter.h"
#include "game/Utils/AreaQueries.h"
#include "game/ability/AbilityWorld.h"

namespace {

using abilitytest::AbilityWorld;
using abilitytest::Names;
using engine::GameObject;
using engine::Vec2;
namespace ab = Kestrow::Ability;

struct FilterTest : ::testing::Test {
  AbilityWorld w;
  GameObject& user = w.scene.CreateObject("user");
  ab::AbilityDataPtr data = w.Data(user);
};

}  // namespace

TEST_F(FilterTest, AliveFilterKeepsOnlyLivingUnits) {
  GameObject& alive = w.Enemy("alive", {0, 0});
  GameObject& dead = w.Enemy("dead", {1, 0});
  // Gets no health component, so it must be dropped as not living, like the dead enemy.
  GameObject& rock = w.scene.CreateObject("rock");
  w.Begin();
  w.HealthOf(dead).MakeCharacterDead();
  ab::AliveFilter filter;
  EXPECT_EQ(Names(filter.Filter(w.List({&rock, &dead, &alive}), data)), "alive");
}

TEST_F(FilterTest, TagFilterKeepsExactTags) {
  struct Case {
    const char* filterTag;
    const char* kept;
  };
  GameObject& a = w.Tagged("a", "Enemy");
  GameObject& b = w.Tagged("b", "Summon");
  GameObject& c = w.Tagged("c", "Enemy");
  // Letter case counts, so "enemy" keeps nothing, and the kept objects stay in list order.
  for (Case t : {Case{"Enemy", "a c"}, Case{"Summon", "b"}, Case{"enemy", ""}, Case{"", ""}}) {
    ab::TagFilter filter;
    filter.tagToFilter = t.filterTag;
    EXPECT_EQ(Names(filter.Filter(w.List({&a, &b, &c}), data)), t.kept) << t.filterTag;
  }
}

TEST_F(FilterTest, PositionFilterKeepsWhatIsStrictlyLeftOfMaxX) {
  struct Case {
    float x;
    bool kept;
  };
  // The limit itself is out: 2.99 stays and 3 goes. The height of 5 plays no part.
  for (Case c : {Case{2.99f, true}, Case{3, false}, Case{3.01f, false}, Case{-20, true}}) {
    GameObject& o = w.scene.CreateObject("o");
    o.transform().SetPosition({c.x, 5});
    ab::PositionFilter filter;
    filter.maxX = 3;
    EXPECT_EQ(filter.Filter(w.List({&o}), data).Any(), c.kept) << c.x;
  }
}

TEST_F(FilterTest, NearestFilterMeasuresAlongXFromTheTower) {
  // The tower stands at x = -8.
  struct Case {
    const char* name;
    std::vector<float> xs;  // objects "0", "1", ... at these x
    const char* nearest;
  };
  // Distances are |x + 8|: the plain row gives 13, 6 and 17, so object 1 wins; -6 and -10 are both
  // 2 away and the earlier stays. 92 is exactly 100 away and finds nothing, while 91.9 is 99.9
  // away and counts.
  for (const Case& c : {Case{"empty", {}, ""}, Case{"plain", {5, -2, 9}, "1"}, Case{"height ignored", {-7, -9.5f}, "0"},
                        Case{"tie: the earlier", {-6, -10}, "0"}, Case{"all 100 or farther", {92, 95}, ""},
                        Case{"just under 100", {92, 91.9f}, "1"}}) {
    std::vector<GameObject*> objects;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      GameObject& o = w.scene.CreateObject(std::to_string(i));
      o.transform().SetPosition({c.xs[i], float(i) * 3});
      objects.push_back(&o);
    }
    ab::NearestFilter filter;
    EXPECT_EQ(Names(filter.Filter(w.List(objects), data)), c.nearest) << c.name;
  }
}

TEST_F(FilterTest, SelectingRandomObjectFilterDrawsDistinctTargetsAnew) {
  struct Case {
    int amount, objects;
    size_t yielded;
  };
  engine::Random().Seed(5);
  // An amount of 0 or less yields all objects, and an amount above their number yields as many as
  // there are.
  for (Case c : {Case{1, 3, 1}, Case{2, 3, 2}, Case{3, 2, 2}, Case{0, 4, 4}, Case{-1, 3, 3}, Case{2, 0, 0}}) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < c.objects; ++i) objects.push_back(&w.scene.CreateObject(std::to_string(i)));
    ab::SelectingRandomObjectFilter filter;
    filter.targetAmount = c.amount;
    auto picked = filter.Filter(w.List(objects), data);
    std::set<std::string> orders;
    for (int draw = 0; draw < 30; ++draw) {
      std::vector<GameObject*> one = picked.ToVector();
      EXPECT_EQ(one.size(), c.yielded) << c.amount << " of " << c.objects;
      EXPECT_EQ(std::set<GameObject*>(one.begin(), one.end()).size(), one.size()) << "never twice in one traversal";
      // Names in drawn order: when 3 are asked of 2, both objects come out each time and only
      // their order can differ.
      orders.insert(Names(abilitytest::AbilityWorld::List(one)));
    }
    if (c.objects >= 2 && c.yielded >= 1) {
      EXPECT_GT(orders.size(), 1u) << "each traversal draws anew";
    }
  }
}

TEST_F(FilterTest, TargetedPointInRandomObjectFilterReAimsOnlyWhenTraversedPastItsPick) {
  GameObject& left = w.Enemy("left", {0, 0});
  GameObject& right = w.Enemy("right", {1, 0});
  w.Enemy("beside right", {2, 0});
  w.Enemy("far", {9, 0});
  ab::TargetedPointInRandomObjectFilter filter;
  filter.areaEffectInTarget.areaAffectRadius = 1;
  filter.areaEffectInTarget.areaTolerance = {0.5f, 0};
  data->targets = filter.Filter(w.List({&left, &right}), data);

  GameObject* tested = data->targets.First();
  ASSERT_TRUE(tested == &left || tested == &right);
  EXPECT_EQ(data->targetedPoint, (Vec2{0, 0})) << "the target test stops at the pick and changes nothing";

  // A copy is kept because the traversal itself replaces data->targets. The expected point is
  // taken from this traversal's pick, not from tested.
  ab::TargetSequence beforeEffect = data->targets;
  std::vector<GameObject*> hit = beforeEffect.ToVector();
  ASSERT_EQ(hit.size(), 1u) << "one random target";
  // The tolerance shifts the centre: from left to 0.5, where left and right are within 1, or from
  // right to 1.5, where right and its neighbour are.
  Vec2 expected = hit[0]->transform().position() + Vec2{0.5f, 0};
  EXPECT_EQ(data->targetedPoint, expected);
  EXPECT_EQ(Names(data->targets), hit[0] == &left ? "left right" : "right beside right")
      << "later effects see the area around the pick";
}

TEST_F(FilterTest, TargetedPointInRandomObjectFilterShapesAndClampsTheArea) {
  struct Case {
    const char* name;
    bool hasTolerance;
    float enemyY;
    Kestrow::TargetingShape shape;
    float expectedY;
    float width;
  };
  // With a band the aimed y is held between -5.55 and 0.29, so 3 becomes 0.29 and -9 becomes
  // -5.55; without it 3 stays. x is not touched. A circle leaves the width at 0.
  for (Case c : {Case{"above the band", true, 3, Kestrow::TargetingShape::Circle, 0.29f, 0},
                 Case{"below the band", true, -9, Kestrow::TargetingShape::Box, -5.55f, 4},
                 Case{"no band", false, 3, Kestrow::TargetingShape::Box, 3, 4}}) {
    AbilityWorld field;
    GameObject& user = field.scene.CreateObject("user");
    auto d = field.Data(user);
    GameObject& enemy = field.Enemy("enemy", {2, c.enemyY});
    ab::TargetedPointInRandomObjectFilter filter;
    filter.toleranceSettings = {-5.55f, 0.29f, c.hasTolerance};
    filter.areaEffectInTarget.targetingShape = c.shape;
    filter.areaEffectInTarget.width = 4;
    filter.areaEffectInTarget.height = 2;
    filter.areaEffectInTarget.areaAffectRadius = 1;
    d->targets = filter.Filter(abilitytest::AbilityWorld::List({&enemy}), d);
    // Called for its full traversal, which is what re-aims; the number is not used.
    d->targets.Count();
    EXPECT_EQ(d->targetedPoint, (Vec2{2, c.expectedY})) << c.name;
    EXPECT_FLOAT_EQ(d->width, c.width) << c.name << ": a box sets the size";
  }
}

TEST_F(FilterTest, SelectAreaInTargetYieldsEveryColliderAroundTheFirstTarget) {
  GameObject& first = w.Enemy("first", {0, 0});
  GameObject& twoColliders = w.scene.CreateObject("two colliders");  // untagged, two colliders
  twoColliders.transform().SetPosition({1, 0});
  twoColliders.AddComponent<engine::BoxCollider2D>();
  twoColliders.AddComponent<engine::CircleCollider2D>();
  GameObject& elsewhere = w.Enemy("elsewhere", {20, 0});
  w.Enemy("by elsewhere", {21, 0});
  ab::SelectAreaInTarget filter;
  filter.areaAffectRadius = 2;
  // The search goes by collider and not by tag, so an object with two colliders comes twice. Only
  // the first target gives a centre; the second, at 20, adds nothing.
  EXPECT_EQ(Names(filter.Filter(w.List({&first, &elsewhere}), data)), "first two colliders two colliders");
  EXPECT_EQ(Names(filter.Filter(w.List({&elsewhere}), data)), "elsewhere by elsewhere");
  // The last centre is kept between calls, so this check depends on the one before it having moved
  // the centre to 20.
  EXPECT_EQ(Names(filter.Filter(w.List({}), data)), "elsewhere by elsewhere") << "no target: the last centre";
}

// The per-element filters stacked on an area query judge each element in the query's own
// loop. They must keep what the stacked form keeps, in the same order, and read each
// element only when the traversal reaches it: a visit that kills a later target drops it.
TEST_F(FilterTest, PerElementFiltersOnAnAreaQueryKeepWhatTheStackedFormKeeps) {
  GameObject& a = w.Enemy("a", {0, 0});
  GameObject& b = w.Enemy("b", {1, 0});
  GameObject& c = w.Enemy("c", {2, 0});
  GameObject& far = w.Enemy("far", {3.5f, 0});
  GameObject& summon = w.Enemy("summon", {1.5f, 0});
  summon.SetTag("Summon");
  w.Begin();
  w.HealthOf(b).MakeCharacterDead();
  ab::AliveFilter alive;
  ab::TagFilter enemies;
  enemies.tagToFilter = "Enemy";
  ab::TagFilter summons;
  summons.tagToFilter = "Summon";
  ab::PositionFilter leftOf3;
  leftOf3.maxX = 3;
  auto everyTag = [&] { return ab::TargetSequence::FromQuery(Kestrow::Utils::GetGameObjectsInRadiusFromFeet(w.scene, {1.5f, 0}, 5)); };
  auto enemyTag = [&] {
    return ab::TargetSequence::FromQuery(Kestrow::Utils::GetGameObjectsInRadiusFromFeet(w.scene, {1.5f, 0}, 5, "Enemy"));
  };
  // Lists the objects in the order they were made, which has to be the order the query finds them
  // in, since names are compared in sequence.
  std::vector<GameObject*> inOrder = {&a, &b, &c, &far, &summon};
  struct Case {
    const char* name;
    std::vector<ab::FilterStrategy*> filters;
    bool taggedQuery;
  };
  for (const Case& t : {Case{"tag on every tag", {&enemies}, false}, Case{"tag then alive", {&enemies, &alive}, false},
                        Case{"alive then tag", {&alive, &enemies}, false}, Case{"same tag again", {&enemies}, true},
                        Case{"another tag", {&summons}, true}, Case{"two tags", {&enemies, &summons}, false},
                        Case{"alive, left of", {&alive, &leftOf3}, true}, Case{"left of twice", {&leftOf3, &leftOf3}, false}}) {
    ab::TargetSequence fused = t.taggedQuery ? enemyTag() : everyTag();
    // The plain list gives the reference result; it leaves out summon when the query already asks
    // for the Enemy tag, so both sides start from the same objects.
    ab::TargetSequence stacked = t.taggedQuery ? w.List({&a, &b, &c, &far}) : w.List(inOrder);
    for (ab::FilterStrategy* f : t.filters) {
      fused = f->Filter(fused, data);
      stacked = f->Filter(stacked, data);
    }
    EXPECT_EQ(Names(fused), Names(stacked)) << t.name;
  }

  // The first visit kills c: the traversal no longer meets it.
  ab::TargetSequence living = alive.Filter(everyTag(), data);
  std::string seen;
  // b has been dead since before the traversal, and c dies during it, at the first visit; the
  // filter must test c only on reaching it. Returning true goes on to the next target.
  living.ForEach([&](GameObject& o) {
    seen += o.name() + " ";
    if (&o == &a) w.HealthOf(c).MakeCharacterDead();
    return true;
  });
  EXPECT_EQ(seen, "a far summon ");
}
