#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::ColliderKind;

class QueryTest : public PhysicsScene {
 protected:
  static bool Has(const std::vector<engine::ColliderHit>& hits, const engine::Collider2D& c) {
    return std::any_of(hits.begin(), hits.end(), [&](const engine::ColliderHit& h) { return h.collider == &c; });
  }
};

struct RotatedBoxCase {
  float angle;
  bool expectDiagonal;  // the collider on the 45° diagonal
  bool expectAxis;      // the collider on the x axis
};

class QueryRotatedBoxTest : public QueryTest, public ::testing::WithParamInterface<RotatedBoxCase> {};

TEST_P(QueryRotatedBoxTest, TurnedBoxHitsOnlyWhatIsInsideItsTurnedOutline) {
  // A 4 x 0.5 box: turned by 45° it covers the diagonal, unturned the x axis.
  auto& diagonal = Circle(Make("diagonal", {1, 1}), 0.1f);
  auto& axis = Circle(Make("axis", {1.5f, 0}), 0.1f);
  std::vector<engine::ColliderHit> hits;
  world.OverlapBox({0, 0}, {4, 0.5f}, GetParam().angle, hits);
  EXPECT_EQ(Has(hits, diagonal), GetParam().expectDiagonal);
  EXPECT_EQ(Has(hits, axis), GetParam().expectAxis);
}

INSTANTIATE_TEST_SUITE_P(Angles, QueryRotatedBoxTest,
                         ::testing::Values(RotatedBoxCase{45, true, false}, RotatedBoxCase{0, false, true},
                                           RotatedBoxCase{-135, true, false}, RotatedBoxCase{90, false, false}));

TEST_F(QueryTest, PointBetweenFeetAndBodyFindsOnlyWhatOverlaps) {
  // An enemy as the templates build it: feet box on the root, capsule on the body child.
  auto& enemy = Make("enemy", {2, 0});
  Body(enemy);
  auto& feet = Box(enemy, {0.6f, 0.2f}, false, {0, -0.55f});  // y from -0.65 to -0.45
  auto& body = Make("body", {0, 0.35f}, &enemy);
  auto& capsule = body.AddComponent<engine::CapsuleCollider2D>();
  capsule.SetSize({0.6f, 1.1f});  // y from -0.2 to 0.9

  EXPECT_TRUE(world.OverlapPoint({2, -0.33f}).empty());
  EXPECT_TRUE(world.OverlapCircle({2, -0.33f}, 0.1f).empty());

  auto atFeet = world.OverlapPoint({2.2f, -0.5f});
  ASSERT_EQ(atFeet.size(), 1u);
  EXPECT_EQ(atFeet[0].collider, &feet);
  EXPECT_EQ(atFeet[0].kind, ColliderKind::Box);
  EXPECT_EQ(atFeet[0].owner, &enemy);

  auto reachingFeet = world.OverlapCircle({2, -0.33f}, 0.125f);  // down to -0.455
  ASSERT_EQ(reachingFeet.size(), 1u);
  EXPECT_EQ(reachingFeet[0].collider, &feet);

  auto reachingBody = world.OverlapCircle({2, -0.33f}, 0.14f);  // up to -0.19
  ASSERT_EQ(reachingBody.size(), 2u);
  EXPECT_EQ(reachingBody[1].collider, &capsule);
  EXPECT_EQ(reachingBody[1].kind, ColliderKind::Capsule);
  EXPECT_EQ(reachingBody[1].owner, &body);
}

struct GapCase {
  float gap;  // between the query circle and the box; negative overlaps
  bool hit;
};

class QueryExactnessTest : public QueryTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(QueryExactnessTest, QueriesIgnoreBox2DPolygonSkin) {
  // Box2D would count a box 0.01 away as overlapping; queries measure the real outline.
  auto& box = Box(Make("box", {0, 0}), {1, 1});
  auto& capsule = Make("capsule", {0, 3}).AddComponent<engine::CapsuleCollider2D>();
  float g = GetParam().gap;
  EXPECT_EQ(Has(world.OverlapCircle({1 + g, 0}, 0.5f), box), GetParam().hit);
  EXPECT_EQ(Has(world.OverlapBox({1 + g, 0}, {1, 1}, 0), box), GetParam().hit);
  // The capsule's straight side (x = 0.25) is its box part.
  EXPECT_EQ(Has(world.OverlapCircle({0.75f + g, 3}, 0.5f), capsule), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Gaps, QueryExactnessTest,
                         ::testing::Values(GapCase{0.05f, false}, GapCase{0.01f, false}, GapCase{0.001f, false},
                                           GapCase{0, true}, GapCase{-0.01f, true}));

TEST_F(QueryTest, ResultsFollowCreationOrderWhateverWhereTheyAre) {
  std::vector<engine::Collider2D*> created;
  for (int i = 0; i < 6; ++i) {
    auto& o = Make("c" + std::to_string(i), {float((i * 5) % 6) - 2.5f, 0});
    created.push_back(&Circle(o, 0.3f));
  }
  auto first = Colliders(world.OverlapCircle({0, 0}, 5));
  EXPECT_EQ(first, created);
  for (size_t i = 0; i < created.size(); ++i) created[i]->transform().SetPosition({2.5f - float(i), 1});
  EXPECT_EQ(Colliders(world.OverlapCircle({0, 0}, 5)), created);
  EXPECT_EQ(Colliders(world.OverlapBox({0, 0}, {10, 10}, 30)), created);
}

TEST_F(QueryTest, LayerMaskSelectsWhatQueriesAndRaysSee) {
  constexpr int kEnemy = 1, kGround = 3;
  auto& enemy = Make("enemy", {0, 0});
  enemy.SetLayer(kEnemy);
  auto& enemyBox = Box(enemy, {1, 1});
  auto& ground = Make("ground", {0, 0});
  ground.SetLayer(kGround);
  auto& groundBox = Box(ground, {10, 1});

  EXPECT_EQ(Colliders(world.OverlapCircle({0, 0}, 1, 1u << kEnemy)), std::vector<engine::Collider2D*>{&enemyBox});
  EXPECT_EQ(world.OverlapCircle({0, 0}, 1).size(), 2u);

  // A ray "at a point", as the pointer aims on the ground layer.
  auto onGround = world.Raycast({0.2f, 0.1f}, {0, 0}, 1000, 1u << kGround);
  ASSERT_TRUE(onGround.has_value());
  EXPECT_EQ(onGround->collider, &groundBox);
  EXPECT_EQ(onGround->point, (Vec2{0.2f, 0.1f}));
  EXPECT_EQ(onGround->distance, 0.0f);
  EXPECT_EQ(world.Raycast({0.2f, 0.1f}, {0, 0}, 1000, 1u << kEnemy)->collider, &enemyBox);
  EXPECT_FALSE(world.Raycast({0.2f, 3}, {0, 0}, 1000).has_value());

  // Changing an object's layer counts at once, for what the new layer's mask sees too.
  enemy.SetLayer(kGround);
  EXPECT_TRUE(world.OverlapCircle({0, 0}, 1, 1u << kEnemy).empty());
  EXPECT_EQ(Colliders(world.OverlapCircle({0, 0}, 1, 1u << kGround)),
            (std::vector<engine::Collider2D*>{&enemyBox, &groundBox}));
  EXPECT_EQ(world.Raycast({0.2f, 0.1f}, {0, 0}, 1000, 1u << kGround)->collider, &enemyBox);
}

TEST_F(QueryTest, RayFindsTheNearestColliderAlongIt) {
  auto& nearBox = Box(Make("near", {0, 0}), {1, 1});
  Box(Make("far", {3, 0}), {1, 1});
  auto hit = world.Raycast({-5, 0}, {2, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, &nearBox);
  EXPECT_NEAR(hit->point.x, -0.5f, 1e-5f);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);
  EXPECT_FALSE(world.Raycast({-5, 0}, {1, 0}, 4.0f).has_value());
  EXPECT_FALSE(world.Raycast({-5, 0}, {0, 1}).has_value());
}

TEST_F(QueryTest, RayMeetsTheRoundedEndOfACapsule) {
  // 0.5 wide, 2 tall: the top cap is a half circle of radius 0.25 centred at y = 0.75.
  auto& capsule = Make("capsule", {0, 0}).AddComponent<engine::CapsuleCollider2D>();
  capsule.SetSize({0.5f, 2});
  auto down = world.Raycast({0, 5}, {0, -1});
  ASSERT_TRUE(down.has_value());
  EXPECT_NEAR(down->point.y, 1.0f, 1e-3f);
  EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
  // Past the cap's shoulder: a box of the same size would be hit at y = 1, the cap lower.
  auto offCentre = world.Raycast({0.2f, 5}, {0, -1});
  ASSERT_TRUE(offCentre.has_value());
  EXPECT_NEAR(offCentre->point.y, 0.75f + std::sqrt(0.25f * 0.25f - 0.2f * 0.2f), 2e-3f);
  EXPECT_LT(offCentre->normal.y, 0.9f);
  EXPECT_FALSE(world.Raycast({0.26f, 5}, {0, -1}).has_value());
  auto side = world.Raycast({-5, 0}, {1, 0});
  ASSERT_TRUE(side.has_value());
  EXPECT_NEAR(side->point.x, -0.25f, 1e-3f);
  EXPECT_NEAR(side->distance, 4.75f, 1e-3f);
}

TEST_F(QueryTest, TouchingFollowsMovesAndDisabling) {
  auto& area = Box(Make("area", {0, 0}), {2, 2}, true);
  auto& enemy = Make("enemy", {0.5f, 0});
  Body(enemy);
  auto& capsule = enemy.AddComponent<engine::CapsuleCollider2D>();
  EXPECT_TRUE(area.IsTouching(capsule));
  EXPECT_TRUE(capsule.IsTouching(area));
  enemy.transform().SetPosition({3, 0});  // no step in between
  EXPECT_FALSE(area.IsTouching(capsule));
  enemy.transform().SetPosition({0, 0});
  capsule.SetEnabled(false);
  EXPECT_FALSE(area.IsTouching(capsule));
}

// Areas small and wide, over a field of colliders: exactly what they cover, in creation order.
TEST_F(QueryTest, AreasOfEverySizeFindExactlyWhatTheyCover) {
  std::vector<engine::CircleCollider2D*> grid;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 20; ++x) grid.push_back(&Circle(Make("dot", {float(x), float(y)}), 0.25f));
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
  };
  int checked = 0;
  for (int i = 0; i < 60; ++i) {
    const float radius = std::vector<float>{0.1f, 0.6f, 1.7f, 4, 9}[size_t(i % 5)];
    const Vec2 center{next() * 22 - 1, next() * 10 - 1};
    std::vector<engine::Collider2D*> expected;
    bool borderline = false;
    for (auto* dot : grid) {
      const float gap = (dot->transform().position() - center).Length() - (radius + 0.25f);
      borderline = borderline || std::fabs(gap) < 1e-3f;
      if (gap <= 0) expected.push_back(dot);
    }
    if (borderline) continue;
    ++checked;
    EXPECT_EQ(Colliders(world.OverlapCircle(center, radius)), expected) << "query " << i;
  }
  EXPECT_GT(checked, 50);
}

// A touching test brings only its two colliders up to date: whatever moved them, it must
// see the move at once, with no query or step in between.
struct TouchMoveCase {
  const char* name;
  const char* moved;  // "body", "shot", "static", "parent" or "reparent"
};

class TouchAfterMoveTest : public QueryTest, public ::testing::WithParamInterface<TouchMoveCase> {};

TEST_P(TouchAfterMoveTest, SeesTheMoveAtOnce) {
  const std::string moved = GetParam().moved;
  auto& area = Box(Make("area", {0, 0}), {2, 2}, true);
  Body(area.gameObject(), engine::RigidbodyType2D::Kinematic);  // moves: meets static colliders too
  auto& holder = Make("holder", {0, 0});
  auto& far = Make("far", {20, 0});
  auto& unit = Make("unit", {0.5f, 0}, moved == "parent" || moved == "reparent" ? &holder : nullptr);
  if (moved == "body") Body(unit);
  if (moved == "shot") Body(unit, engine::RigidbodyType2D::Kinematic);
  auto& circle = Circle(unit, 0.25f, true);
  Step();  // built, and a first look taken
  ASSERT_TRUE(area.IsTouching(circle));
  if (moved == "parent") holder.transform().SetPosition({5, 0});
  else if (moved == "reparent") unit.SetParent(&far, false);  // keeps its local place: now at x = 20.5
  else unit.transform().SetPosition({5, 0});
  EXPECT_FALSE(area.IsTouching(circle));
  EXPECT_FALSE(circle.IsTouching(area));
  EXPECT_TRUE(Colliders(world.OverlapCircle({0, 0}, 1.2f)) == std::vector<engine::Collider2D*>{&area});
  // And back, to a place the whole sync has not looked at yet.
  if (moved == "parent") holder.transform().SetPosition({0, 0});
  else if (moved == "reparent") unit.SetParent(&holder, false);
  else unit.transform().SetPosition({0.5f, 0});
  EXPECT_TRUE(circle.IsTouching(area));
  EXPECT_TRUE(circle.OverlapPoint({0.5f, 0.2f}));
}

INSTANTIATE_TEST_SUITE_P(Moves, TouchAfterMoveTest,
                         ::testing::Values(TouchMoveCase{"DynamicBody", "body"}, TouchMoveCase{"TriggerOnlyKinematic", "shot"},
                                           TouchMoveCase{"StaticCollider", "static"},
                                           TouchMoveCase{"ParentWithoutCollider", "parent"},
                                           TouchMoveCase{"Reparented", "reparent"}),
                         [](const ::testing::TestParamInfo<TouchMoveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
