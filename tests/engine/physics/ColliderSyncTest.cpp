#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsTypes.h"

namespace physicstest {
namespace {

using engine::Json;
using engine::RigidbodyType2D;

class ColliderSyncTest : public PhysicsScene {
 protected:
  bool FoundAt(Vec2 p, const engine::Collider2D& c) {
    for (const auto& h : world.OverlapPoint(p))
      if (h.collider == &c) return true;
    return false;
  }
};

TEST_F(ColliderSyncTest, StaticColliderFollowsCodeMovesBeforeTheNextQuery) {
  auto& o = Make("slot", {0, 0});
  auto& box = Box(o, {1, 1});
  ASSERT_TRUE(FoundAt({0, 0}, box));
  o.transform().Translate({5, 0});
  EXPECT_TRUE(FoundAt({5, 0}, box));
  EXPECT_FALSE(FoundAt({0, 0}, box));
  o.transform().SetRotation(45);  // the box's corner now reaches x = 5 + 0.707
  EXPECT_TRUE(FoundAt({5.65f, 0}, box));
}

// Queries look only at what moved since the last one when few objects did, and at
// everything otherwise; either way each move is seen, and an object freed in between
// (here without a physics step) is never looked at.
struct MovedCase {
  const char* name;
  int moved;
  bool freeOneInBetween;
};

class ColliderSyncMovedTest : public ColliderSyncTest, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(ColliderSyncMovedTest, QueriesSeeEveryMoveSinceTheLastOne) {
  const MovedCase& c = GetParam();
  std::vector<engine::BoxCollider2D*> boxes;
  for (int i = 0; i < c.moved; ++i) boxes.push_back(&Box(Make("box", {2.0f * float(i), 0}), {1, 1}));
  engine::Handle<engine::GameObject> doomed(&Make("doomed", {0, -5}));
  Box(*doomed, {1, 1});
  ASSERT_TRUE(FoundAt({0, 0}, *boxes[0]));
  for (engine::BoxCollider2D* box : boxes) box->transform().Translate({0, 10});
  if (c.freeOneInBetween) {
    scene.Destroy(*doomed);
    scene.time().timeScale = 0;  // a frame without a physics step frees it
    scene.Step(kStep);
    ASSERT_FALSE(doomed);
  }
  for (int i = 0; i < c.moved; ++i) {
    EXPECT_TRUE(FoundAt({2.0f * float(i), 10}, *boxes[size_t(i)])) << i;
    EXPECT_FALSE(FoundAt({2.0f * float(i), 0}, *boxes[size_t(i)])) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, ColliderSyncMovedTest,
                         ::testing::Values(MovedCase{"One", 1, false}, MovedCase{"OneAndAFreedObject", 1, true},
                                           MovedCase{"MoreThanRemembered", 100, false},
                                           MovedCase{"MoreThanRememberedAndAFreedObject", 100, true}),
                         [](const ::testing::TestParamInfo<MovedCase>& info) { return std::string(info.param.name); });

TEST_F(ColliderSyncTest, MovingAParentMovesTheChildColliders) {
  auto& unit = Make("unit", {0, 0});
  auto& bar = Make("bar", {0, 1}, &unit);
  auto& box = Box(bar, {0.5f, 0.5f});
  ASSERT_TRUE(FoundAt({0, 1}, box));
  unit.transform().SetPosition({-3, 0});
  EXPECT_TRUE(FoundAt({-3, 1}, box));
}

TEST_F(ColliderSyncTest, ReparentingUnderABodyMakesTheColliderRideIt) {
  auto& carrier = Make("carrier", {0, 0});
  auto& rb = Body(carrier);
  rb.SetVelocity({0, -5});
  auto& other = Make("other", {10, 0});
  auto& passenger = Make("passenger", {0, 2}, &other);
  auto& circle = Circle(passenger, 0.25f);
  EXPECT_EQ(circle.attachedRigidbody(), nullptr);

  passenger.SetParent(&carrier);  // keeps its world position, (10, 2)
  world.SyncTransforms();
  EXPECT_EQ(circle.attachedRigidbody(), &rb);
  Vec2 before = passenger.transform().position();
  Step(10);
  EXPECT_NEAR(passenger.transform().position().y, before.y - 1.0f, 1e-4f);
  EXPECT_TRUE(FoundAt(passenger.transform().position(), circle));

  passenger.SetParent(nullptr);
  world.SyncTransforms();
  EXPECT_EQ(circle.attachedRigidbody(), nullptr);
}

// A sync of a moved object passes over the branches below it that hold no collider; the
// count that tells it so must follow colliders that come, go and change parents.
TEST_F(ColliderSyncTest, CollidersDeepInABranchFollowItThroughReparentingAndRemoval) {
  auto& panel = Make("panel", {0, 0});
  for (int i = 0; i < 20; ++i) Make("label", {float(i), 0}, &panel);  // nothing to sync here
  auto& row = Make("row", {0, 0}, &panel);
  auto& holder = Make("holder", {0, 3}, &row);
  auto& box = Box(holder, {0.5f, 0.5f});
  auto& elsewhere = Make("elsewhere", {20, 0});
  ASSERT_TRUE(FoundAt({0, 3}, box));

  panel.transform().SetPosition({5, 0});
  EXPECT_TRUE(FoundAt({5, 3}, box)) << "two levels below the moved object";

  holder.SetParent(&elsewhere);  // keeps its world position, (5, 3)
  panel.transform().SetPosition({-5, 0});
  EXPECT_TRUE(FoundAt({5, 3}, box)) << "the old branch no longer carries it";
  elsewhere.transform().SetPosition({25, 0});
  EXPECT_TRUE(FoundAt({10, 3}, box)) << "the new branch does";

  holder.SetParent(&row);
  holder.SetActive(false);  // its collider leaves physics
  holder.SetActive(true);
  panel.transform().SetPosition({0, 0});
  EXPECT_TRUE(FoundAt({15, 3}, box)) << "back in the panel's branch after leaving and rejoining";
  EXPECT_EQ(elsewhere.physicsBelow(), 0u);
  EXPECT_EQ(panel.physicsBelow(), 1u);

  scene.Destroy(holder);
  Step(1);
  EXPECT_EQ(panel.physicsBelow(), 0u);
}

TEST_F(ColliderSyncTest, ActivationAddsAndRemovesAtOnce) {
  auto& o = Make("enemy", {0, 0});
  auto& box = Box(o, {1, 1});
  o.SetActive(false);
  EXPECT_TRUE(world.OverlapPoint({0, 0}).empty());
  o.transform().SetPosition({2, 0});  // moved while away
  o.SetActive(true);
  EXPECT_TRUE(FoundAt({2, 0}, box));
  box.SetEnabled(false);
  EXPECT_TRUE(world.OverlapPoint({2, 0}).empty());
  EXPECT_EQ(world.colliderCount(), 0u);
}

TEST_F(ColliderSyncTest, ScaleResizesAndMirrors) {
  auto& o = Make("mirrored", {0, 0});
  auto& box = Box(o, {1, 1}, false, {1, 1});
  o.transform().SetLocalScale({2, -1});  // centre (2, -1), 2 x 1
  EXPECT_TRUE(FoundAt({2.9f, -1}, box));
  EXPECT_TRUE(FoundAt({1.1f, -1.4f}, box));
  EXPECT_FALSE(FoundAt({1, 1}, box));
  auto& circle = Circle(Make("round", {0, 5}), 0.5f);
  circle.transform().SetLocalScale({1, 3});  // the larger axis wins
  EXPECT_TRUE(FoundAt({1.4f, 5}, circle));
}

TEST_F(ColliderSyncTest, ChangingShapeFieldsAtRunTimeRebuilds) {
  // The damage area widens its circle when configured after being cloned.
  auto& area = Circle(Make("area", {0, 0}), 0.5f, true);
  EXPECT_FALSE(FoundAt({1.5f, 0}, area));
  area.SetRadius(2);
  EXPECT_TRUE(FoundAt({1.5f, 0}, area));
  auto& capsule = Make("capsule", {0, 10}).AddComponent<engine::CapsuleCollider2D>();
  capsule.SetSize({0.5f, 2});
  EXPECT_TRUE(FoundAt({0, 10.9f}, capsule));
  capsule.SetSize({2, 0.5f});
  capsule.SetDirection(engine::CapsuleDirection2D::Horizontal);
  EXPECT_FALSE(FoundAt({0, 10.9f}, capsule));
  EXPECT_TRUE(FoundAt({0.9f, 10}, capsule));
}

// The query stamp tells a caller whether a kept answer still holds: it must move with every
// collider, whoever moved it, and stay put for the objects that carry none.
TEST_F(ColliderSyncTest, QueryStampMovesWithCollidersOnly) {
  auto& camera = Make("camera", {0, 0});
  auto& panel = Make("panel", {0, 0});
  Make("label", {1, 0}, &panel);
  auto& holder = Make("holder", {0, 0});
  Box(Make("part", {0, 1}, &holder), {1, 1});
  auto& walker = Make("walker", {3, 0});
  Body(walker);
  Circle(walker, 0.5f, true);
  auto& bare = Make("bare", {6, 0});
  Body(bare);  // a body without a collider is in no answer
  auto stamp = world.queryStamp();
  camera.transform().SetPosition({0.1f, 0});
  panel.transform().SetRotation(30);
  bare.transform().SetPosition({7, 0});
  EXPECT_TRUE(world.queryStamp() == stamp);

  holder.transform().SetPosition({1, 0});  // carries the part's box
  EXPECT_FALSE(world.queryStamp() == stamp);
  stamp = world.queryStamp();
  walker.transform().SetPosition({4, 0});
  EXPECT_FALSE(world.queryStamp() == stamp);
  stamp = world.queryStamp();
  Step();  // a step may move anything
  EXPECT_FALSE(world.queryStamp() == stamp);
}

// A world of trigger colliders gives Box2D nothing to do, so its step is passed over; a body
// that starts to move afterwards must move exactly as in a world that stepped all along.
TEST_F(ColliderSyncTest, BodiesMoveTheSameAfterIdleSteps) {
  auto run = [](int idleSteps) {
    engine::Scene s;
    auto& w = s.System<engine::PhysicsWorld>();
    w.SetGravity({0, 0});
    auto& shot = s.CreateObject("shot");
    shot.AddComponent<engine::Rigidbody2D>();
    shot.AddComponent<engine::CircleCollider2D>().SetIsTrigger(true);
    for (int i = 0; i < idleSteps; ++i) s.Step(kStep);
    auto& ball = s.CreateObject("ball");
    ball.transform().SetPosition({0, 2});
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    auto& ground = s.CreateObject("ground");
    ground.AddComponent<engine::BoxCollider2D>().SetSize({10, 1});
    w.SetGravity({0, -9.81f});
    shot.GetComponent<engine::Rigidbody2D>()->SetVelocity({1, 0});
    body.SetAngularVelocity(90);
    for (int i = 0; i < 60; ++i) s.Step(kStep);
    return std::vector<float>{ball.transform().position().x, ball.transform().position().y,
                              ball.transform().rotation(), shot.transform().position().x};
  };
  const std::vector<float> stepped = run(0);
  EXPECT_NEAR(stepped[1], 1.0f, 0.05f);   // fell and rests on the ground
  EXPECT_NEAR(stepped[3], 1.2f, 1e-4f);   // the trigger body moved by its velocity
  EXPECT_EQ(run(10), stepped);
}

class ColliderCloneTest : public PhysicsScene {
 protected:
  void SetUp() override {
    PhysicsScene::SetUp();
    engine::RegisterPhysicsTypes();
  }
};

TEST_F(ColliderCloneTest, CloneOfATemplateGetsItsOwnBodyAtTheClonePosition) {
  engine::AssetDatabase db;
  db.AddTemplateJson("units/crate", Json::parse(R"({
    "components": [
      { "type": "BoxCollider2D", "size": [1, 1], "offset": [0, 0.5] },
      { "type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 2, "gravityScale": 0, "linearDrag": 0.5 }
    ],
    "children": [ { "name": "sensor", "position": [0, 2],
                    "components": [ { "type": "CircleCollider2D", "radius": 0.3, "isTrigger": true } ] } ]
  })"));
  ASSERT_TRUE(db.Resolve()) << db.ErrorReport();
  engine::GameObject* crate = db.FindTemplate("units/crate");
  ASSERT_NE(crate, nullptr);

  auto& a = scene.Instantiate(*crate, Vec2{5, 2});
  auto& b = scene.Instantiate(*crate, Vec2{-5, 2});
  auto& ra = *a.GetComponent<engine::Rigidbody2D>();
  auto& rbb = *b.GetComponent<engine::Rigidbody2D>();
  EXPECT_EQ(ra.mass(), 2.0f);
  EXPECT_EQ(ra.linearDrag(), 0.5f);
  EXPECT_EQ(world.bodyCount(), 2u);
  EXPECT_EQ(world.colliderCount(), 4u);  // the template itself is not in the world

  auto atA = world.OverlapPoint({5, 2.5f});
  ASSERT_EQ(atA.size(), 1u);
  EXPECT_EQ(atA[0].owner, &a);
  EXPECT_EQ(ra.position(), (Vec2{5, 2}));
  EXPECT_EQ(rbb.position(), (Vec2{-5, 2}));
  auto* sensor = a.transform().Find("sensor")->gameObject().GetComponent<engine::CircleCollider2D>();
  EXPECT_EQ(sensor->attachedRigidbody(), &ra);
  EXPECT_TRUE(sensor->isTrigger());

  ra.AddForce({4, 0}, engine::ForceMode2D::Impulse);
  Step(5);
  EXPECT_GT(a.transform().position().x, 5.1f);
  EXPECT_EQ(b.transform().position(), (Vec2{-5, 2}));
}

TEST_F(ColliderCloneTest, BrokenFieldsAreReportedWithTheirPath) {
  engine::AssetDatabase db;
  db.AddTemplateJson("units/bad", Json::parse(R"({
    "components": [ { "type": "Rigidbody2D", "bodyType": "Floating" },
                    { "type": "CapsuleCollider2D", "direction": "Sideways" } ]
  })"));
  EXPECT_FALSE(db.Resolve());
  ASSERT_EQ(db.errors().size(), 2u) << db.ErrorReport();
  EXPECT_EQ(db.errors()[0].path, "/components/0/bodyType");
  EXPECT_EQ(db.errors()[1].path, "/components/1/direction");
}

}  // namespace
}  // namespace physicstest
