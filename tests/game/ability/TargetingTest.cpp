/*
 * Starts each targeting strategy in a small scene and checks what it writes into the ability data
 * (targets, targetedPoint or targetedPoints) and when it calls the completion callback. The
 * fixture counts those calls in finished, which tells completing at once from completing a frame
 * later, after a click, or not at all. The two tests that wait for a frame or a click first give
 * the user a CurrentAbility and then step the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/Ability/ImmediateTargeting.h"
#include "game/Ability/LocationTargeting.h"
#include "game/Ability/SpawnTargeting.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/ability/AimingWorld.h"

namespace {

using abilitytest::AimingWorld;
using abilitytest::Names;
using engine::Vec2;
namespace ab = Kestrow::Ability;

// The members are built in the order they stand: user and data both need w. The callback from Done
// holds a pointer to the fixture, so it must not be called after the test has ended.
struct Targeting : ::testing::Test {
  AimingWorld w;
  engine::GameObject& user = w.scene.CreateObject("user");
  ab::AbilityDataPtr data = w.Data(user);
  int finished = 0;
  std::function<void()> Done() {
    return [this] { ++finished; };
  }
};

}  // namespace

TEST_F(Targeting, LocationTargetingSpacesPointsInsideTheRange) {
  using Type = ab::LocationTargeting::TargetingType;
  struct Case {
    const char* name;
    Type type;
    int amount;
    std::vector<Vec2> points;
  };
  // The points divide the range into equal parts and leave out both ends. Three points between 0
  // and 8 lie 8 / 4 = 2 apart, at 2, 4 and 6; one point between -4 and 2 lies in the middle, at
  // -1. The third number of each axis setting is the fixed coordinate on the other axis.
  for (const Case& c : {Case{"x axis", Type::xAxisTargeting, 3, {{2, -3}, {4, -3}, {6, -3}}},
                        Case{"y axis", Type::yAxisTargeting, 1, {{5, -1}}},
                        Case{"no points", Type::xAxisTargeting, 0, {}}}) {
    ab::LocationTargeting t;
    t.targetingType = c.type;
    t.targetedPointAmount = c.amount;
    t.xAxisTargeting = {8, 0, -3};
    t.yAxisTargeting = {2, -4, 5};
    auto d = w.Data(user);
    // A leftover point has to be replaced, even when the amount is 0 and the list ends up empty.
    d->targetedPoints = {{99, 99}};
    t.StartTargeting(d, Done());
    EXPECT_EQ(d->targetedPoints, c.points) << c.name;
  }
  EXPECT_EQ(finished, 3);
}

TEST_F(Targeting, LocationTargetingPicksOnePointOrRandomPointsInTheRectangle) {
  ab::LocationTargeting t;
  t.targetingType = ab::LocationTargeting::TargetingType::SinglePoint;
  t.singlePointTargeting.targetedPoint = {3, -2};
  t.StartTargeting(data, Done());
  EXPECT_EQ(data->targetedPoint, (Vec2{3, -2}));

  t.targetingType = ab::LocationTargeting::TargetingType::AllAxis;
  t.targetedPointAmount = 50;
  t.xAxisTargeting = {8, 2, 0};
  t.yAxisTargeting = {-1, -4, 0};
  t.StartTargeting(data, Done());
  ASSERT_EQ(data->targetedPoints.size(), 50u);
  for (Vec2 p : data->targetedPoints) {
    EXPECT_TRUE(p.x >= 2 && p.x <= 8 && p.y >= -4 && p.y <= -1) << p.x << ", " << p.y;
  }
  // Would fail if one random draw were reused for the whole list.
  EXPECT_NE(data->targetedPoints[0], data->targetedPoints[1]);
  EXPECT_EQ(finished, 2);
}

TEST_F(Targeting, FullMapAndSelfTargetingCompleteAtOnce) {
  w.Enemy("goblin", {10, -3});
  // At x = 40 this enemy has the right tag and is still left out.
  w.Enemy("offstage", {40, -3});
  engine::GameObject& summon = w.Tagged("warrior", "Summon");
  summon.AddComponent<engine::BoxCollider2D>();
  ab::FullMapTargeting full;
  full.StartTargeting(data, Done());
  EXPECT_EQ(Names(data->targets), "goblin");
  full.targetsTag = "Summon";
  full.StartTargeting(data, Done());
  EXPECT_EQ(Names(data->targets), "warrior");

  user.transform().SetPosition({-5, -2});
  ab::SelfTargeting self;
  self.StartTargeting(data, Done());
  EXPECT_EQ(Names(data->targets), "user");
  // Besides the target, the point is filled in with the user's own position.
  EXPECT_EQ(data->targetedPoint, (Vec2{-5, -2}));
  EXPECT_EQ(finished, 3);
}

TEST_F(Targeting, ProjectileLauncherTargetingFindsTheLaunchersAtEachTraversal) {
  w.scene.CreateObject("tower launcher").AddComponent<Kestrow::Combat::ProjectileLauncher>();
  ab::ProjectileLauncherTargeting t;
  t.StartTargeting(data, Done());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Names(data->targets), "tower launcher");
  engine::GameObject& placed = w.scene.CreateObject("placed ent");
  placed.AddComponent<Kestrow::Combat::ProjectileLauncher>();
  // StartTargeting is not called again: the sequence already in the data finds the new launcher by
  // itself.
  EXPECT_EQ(Names(data->targets), "tower launcher placed ent");
  placed.SetActive(false);
  EXPECT_EQ(Names(data->targets), "tower launcher");
}

TEST_F(Targeting, NoTargetingGoesOnOneFrameLaterAndLeavesTheDataAlone) {
  user.AddComponent<ab::CurrentAbility>();
  ab::NoTargeting t;
  t.StartTargeting(data, Done());
  EXPECT_EQ(finished, 0);
  w.Step();
  EXPECT_EQ(finished, 1);
  // The sequence is absent here, not merely empty.
  EXPECT_FALSE(data->targets);
}

TEST_F(Targeting, ContinuousTargetingSwitchesOnOneStandingAreaAndNeverCompletes) {
  engine::GameObject& areaTemplate = w.db.CreateTemplate("abilities/standing-area");
  areaTemplate.transform().SetPosition({2, -3});
  ab::ContinuousTargeting t;
  t.effectAreaPrefab = &areaTemplate;
  t.StartTargeting(data, Done());
  engine::GameObject* area = t.effectArea.get();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->transform().position(), (Vec2{2, -3}));
  // Switched off by hand, so the second start has to wake this same object and not make another.
  area->SetActive(false);
  t.StartTargeting(data, Done());
  EXPECT_EQ(t.effectArea.get(), area);
  EXPECT_TRUE(area->activeSelf());
  w.Step(3);
  EXPECT_EQ(finished, 0);
}

TEST_F(Targeting, SpawnTargetingPlacesTheAbilityWhereThePointerClicks) {
  user.AddComponent<ab::CurrentAbility>();
  engine::GameObject& field = w.scene.CreateObject("field");
  field.AddComponent<engine::BoxCollider2D>().SetSize({40, 20});
  ab::SpawnTargeting t;
  t.targetingPrefab = &w.marker;
  t.areaAffectRadius = 1.5f;
  t.StartTargeting(data, Done());
  w.Pointer({4, -2});
  w.Step(2);
  ASSERT_EQ(w.Markers().size(), 1u);
  engine::GameObject* marker = w.Markers()[0];
  EXPECT_EQ(marker->transform().position(), (Vec2{4, -2}));
  // The marker is scaled to the diameter, 2 * 1.5 = 3.
  EXPECT_EQ(marker->transform().localScale(), (Vec2{3, 3}));
  // Press and release fall in different frames, so the move between them shows which of the two
  // positions is taken.
  w.Click(true);
  w.Step();
  w.Pointer({6, -2});  // moved while held: the press point counts
  w.Click(false);
  w.Step(2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(data->targetedPoint, (Vec2{4, -2}));
  EXPECT_FALSE(marker->activeSelf()) << "hidden, kept for the next use";
  EXPECT_FALSE(data->targets);

  // New data but the same strategy object, which must bring back its hidden marker: the count
  // stays at 1.
  t.StartTargeting(w.Data(user), Done());
  EXPECT_EQ(w.Markers().size(), 1u);
  EXPECT_TRUE(marker->activeSelf());
}
