/*
 * Checks that a TargetSequence is a way of finding targets and not a stored list: each walk runs
 * its function again, so it sees what moved, appeared or was destroyed since the last one. The
 * tests change the scene or the source between two walks over the same sequence and compare the
 * names found. They also cover stopping early, wrapping one sequence in another, and telling an
 * absent sequence from a present one that yields nothing.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/Ability/TargetSequence.h"
#include "game/Utils/AreaQueries.h"
#include "game/ability/ScriptedStrategies.h"
#include "game/cooldown/CooldownWorld.h"

namespace {

using abilitytest::Names;
using Kestrow::Ability::TargetSequence;

engine::GameObject& Enemy(engine::Scene& scene, const char* name, engine::Vec2 at) {
  engine::GameObject& o = scene.CreateObject(name);
  o.SetTag("Enemy");
  o.transform().SetPosition(at);
  o.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.2f});
  return o;
}

}  // namespace

TEST(TargetSequence, EveryTraversalQueriesAgain) {
  engine::Scene scene;
  engine::GameObject& near = Enemy(scene, "near", {1, 0});
  Enemy(scene, "far", {9, 0});
  // With radius 2 around the origin, x = 1 is inside and x = 9 outside.
  auto area = TargetSequence::FromQuery(Kestrow::Utils::GetGameObjectsInRadiusFromFeet(scene, {0, 0}, 2, "Enemy"));
  EXPECT_EQ(Names(area), "near");
  near.transform().SetPosition({7, 0});
  EXPECT_EQ(Names(area), "") << "it walked out";
  engine::GameObject& late = Enemy(scene, "late", {0.5f, 0});
  EXPECT_EQ(Names(area), "late");
  scene.Destroy(late);
  scene.Step(1.0f / 64);
  EXPECT_EQ(Names(area), "");
}

TEST(TargetSequence, AWrappedSequenceRerunsItsChainAndStopsEarly) {
  engine::Scene scene;
  std::vector<engine::GameObject*> objects = {&scene.CreateObject("a"), &scene.CreateObject("b"),
                                              &scene.CreateObject("c")};
  int pulled = 0, runs = 0;
  auto source = TargetSequence::Make([&](TargetSequence::Visitor visit) {
    ++runs;
    for (engine::GameObject* o : objects) {
      ++pulled;
      // A false from the visitor ends the walk and is passed on to the caller; running out of
      // objects returns true.
      if (!visit(*o)) return false;
    }
    return true;
  });
  // Drops "b".
  auto filtered = TargetSequence::Make([source](TargetSequence::Visitor visit) {
    // For "b" the left side is already true, so the visitor is skipped and the walk goes on.
    return source.ForEach([&](engine::GameObject& o) { return o.name() == "b" || visit(o); });
  });
  EXPECT_EQ(runs, 0) << "building computes nothing";
  EXPECT_EQ(filtered.First()->name(), "a");
  EXPECT_EQ(pulled, 1) << "the first element, then the traversal stops";
  EXPECT_EQ(Names(filtered), "a c");
  // One run for First and one for Names.
  EXPECT_EQ(runs, 2);
  // The source reads this vector by reference, so "b" and "c" remain and only "c" passes the
  // filter.
  objects.erase(objects.begin());
  EXPECT_EQ(filtered.Count(), 1u);
}

TEST(TargetSequence, AnAbsentSequenceIsEmptyAndOneObjectOnlyWhileItExists) {
  TargetSequence absent;
  EXPECT_FALSE(absent);
  EXPECT_EQ(absent.Count(), 0u);
  EXPECT_TRUE(absent.ForEach([](engine::GameObject&) { return false; }));

  engine::Scene scene;
  engine::GameObject& self = scene.CreateObject("self");
  auto one = TargetSequence::Of(self);
  EXPECT_TRUE(one);
  EXPECT_EQ(Names(one), "self");
  scene.Destroy(self);
  scene.Step(1.0f / 64);
  EXPECT_TRUE(one) << "still present";
  // Being present and having a target are separate questions: the destroyed object is no longer
  // yielded.
  EXPECT_FALSE(one.Any());
}
