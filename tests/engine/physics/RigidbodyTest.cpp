#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::ForceMode2D;
using engine::RigidbodyType2D;

class RigidbodyTest : public PhysicsScene {};

TEST_F(RigidbodyTest, FallingBodyWithDragReachesTerminalVelocityAndMovesItsTransform) {
  world.SetGravity({0, -10});
  auto& dragged = Make("dragged", {0, 100});
  auto& rb = Body(dragged);
  Box(dragged, {1, 1});
  rb.SetLinearDrag(2);
  auto& free = Make("free", {5, 100});
  Body(free);
  Box(free, {1, 1});

  Step(50);  // 1 s
  float draggedDrop = 100 - dragged.transform().position().y;
  float freeDrop = 100 - free.transform().position().y;
  EXPECT_NEAR(freeDrop, 5.1f, 0.01f);  // semi-implicit Euler: g t (t + h) / 2
  EXPECT_LT(draggedDrop, 0.75f * freeDrop);

  // With drag c the step v <- (v + h g) / (1 + h c) settles at g / c.
  Step(200);
  EXPECT_NEAR(rb.velocity().y, -5.0f, 0.05f);
  EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-6f);
  EXPECT_EQ(dragged.transform().position().y, rb.position().y);
}

struct ImpulseCase {
  float mass;
  ForceMode2D mode;
  Vec2 push;
  Vec2 expectedVelocityAfterOneStep;
};

class RigidbodyImpulseTest : public PhysicsScene, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(RigidbodyImpulseTest, PushChangesVelocityByPushOverMass) {
  const ImpulseCase& c = GetParam();
  auto& box = Make("box", {0, 0});
  auto& rb = Body(box);
  Box(box, {0.5f, 0.5f});
  rb.SetMass(c.mass);
  rb.AddForce(c.push, c.mode);
  Step();
  EXPECT_NEAR(rb.velocity().x, c.expectedVelocityAfterOneStep.x, 1e-5f);
  EXPECT_NEAR(rb.velocity().y, c.expectedVelocityAfterOneStep.y, 1e-5f);
  // Without drag the body keeps going at that speed.
  Step(9);
  EXPECT_NEAR(box.transform().position().x, 10 * kStep * c.expectedVelocityAfterOneStep.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Masses, RigidbodyImpulseTest,
                         ::testing::Values(ImpulseCase{1, ForceMode2D::Impulse, {3, 0}, {3, 0}},
                                           ImpulseCase{2, ForceMode2D::Impulse, {3, 1}, {1.5f, 0.5f}},
                                           ImpulseCase{0.5f, ForceMode2D::Impulse, {-1, 0}, {-2, 0}},
                                           // A force acts over one step: dv = F / m * dt.
                                           ImpulseCase{2, ForceMode2D::Force, {100, 0}, {1, 0}}));

TEST_F(RigidbodyTest, ImpulseOnAFreshCloneActsAtOnce) {
  // The game clones a reward box and throws it in the same frame.
  auto& original = Make("box", {0, 0});
  Body(original);
  Box(original, {0.5f, 0.5f});
  auto& clone = scene.Instantiate(original, Vec2{3, 0});
  auto& rb = *clone.GetComponent<engine::Rigidbody2D>();
  rb.SetMass(4);
  rb.AddForce({8, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-6f);
}

TEST_F(RigidbodyTest, KinematicAndStaticBodiesIgnoreGravityAndPushes) {
  world.SetGravity({0, -10});
  auto& kinematic = Make("kinematic", {0, 0});
  auto& k = Body(kinematic, RigidbodyType2D::Kinematic);
  Circle(kinematic, 0.5f);
  auto& fixed = Make("static", {5, 0});
  auto& s = Body(fixed, RigidbodyType2D::Static);
  Circle(fixed, 0.5f);
  k.SetVelocity({2, 0});
  k.AddForce({0, 100}, ForceMode2D::Impulse);
  s.AddForce({0, 100}, ForceMode2D::Impulse);
  Step(10);
  EXPECT_NEAR(kinematic.transform().position().x, 0.4f, 1e-5f);
  EXPECT_EQ(kinematic.transform().position().y, 0.0f);
  EXPECT_EQ(fixed.transform().position(), (Vec2{5, 0}));
}

TEST_F(RigidbodyTest, CodeMovingABodyKeepsItsVelocity) {
  auto& o = Make("walker", {0, 0});
  auto& rb = Body(o);
  Box(o, {1, 1});
  rb.SetVelocity({1, 0});
  Step();
  o.transform().SetPosition({10, 3});
  Step();
  EXPECT_NEAR(o.transform().position().x, 10 + kStep, 1e-5f);
  EXPECT_EQ(o.transform().position().y, 3.0f);
  EXPECT_EQ(rb.velocity(), (Vec2{1, 0}));
}

TEST_F(RigidbodyTest, GravityScaleMinusOneLiftsAndZeroHolds) {
  // The wind effect: lift with gravity scale -1, hold with 0 and zero velocity.
  world.SetGravity({0, -9.81f});
  auto& o = Make("enemy", {0, 0});
  auto& rb = Body(o);
  o.AddComponent<engine::CapsuleCollider2D>();
  rb.SetGravityScale(-1);
  Step(25);
  float lifted = o.transform().position().y;
  EXPECT_GT(lifted, 1.0f);
  rb.SetGravityScale(0);
  rb.SetVelocity({0, 0});
  Step(25);
  EXPECT_EQ(o.transform().position().y, lifted);
}

// A weightless body with nothing to collide with, left alone, is let sleep through the
// steps (it would not move anyway); whatever next acts on it still counts in full.
struct PushCase {
  const char* name;
  std::function<void(engine::PhysicsWorld&, engine::Rigidbody2D&)> push;
  Vec2 after;  // position after one step
};

class RigidbodyRestTest : public RigidbodyTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(RigidbodyRestTest, ABodyAtRestAnswersTheNextPush) {
  auto& o = Make("resting", {0, 0});
  auto& rb = Body(o);
  Circle(o, 0.5f, /*trigger=*/true);
  Step(5);
  ASSERT_EQ(o.transform().position(), (Vec2{0, 0}));
  GetParam().push(world, rb);
  Step();
  EXPECT_NEAR(o.transform().position().x, GetParam().after.x, 1e-5f);
  EXPECT_NEAR(o.transform().position().y, GetParam().after.y, 1e-5f);
}

// Box2D integrates velocity first: one step of dt moves by dt * dt * a for an acceleration a.
INSTANTIATE_TEST_SUITE_P(
    Pushes, RigidbodyRestTest,
    ::testing::Values(
        PushCase{"Force", [](engine::PhysicsWorld&, engine::Rigidbody2D& rb) { rb.AddForce({50, 0}); },
                 {50 * 0.02f * 0.02f, 0}},
        PushCase{"Impulse",
                 [](engine::PhysicsWorld&, engine::Rigidbody2D& rb) { rb.AddForce({2, 0}, ForceMode2D::Impulse); },
                 {2 * 0.02f, 0}},
        PushCase{"Velocity", [](engine::PhysicsWorld&, engine::Rigidbody2D& rb) { rb.SetVelocity({0, 3}); },
                 {0, 3 * 0.02f}},
        PushCase{"Gravity", [](engine::PhysicsWorld& w, engine::Rigidbody2D&) { w.SetGravity({0, -10}); },
                 {0, -10 * 0.02f * 0.02f}},
        PushCase{"Nothing", [](engine::PhysicsWorld&, engine::Rigidbody2D&) {}, {0, 0}}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, SolidBodiesCollideWhileDisabledOnesPassThrough) {
  world.SetGravity({0, -10});
  auto& ground = Make("ground", {0, -1});
  auto& groundBox = Box(ground, {20, 1});
  auto& ball = Make("ball", {0, 1});
  Body(ball);
  Circle(ball, 0.5f);
  Step(100);
  // Resting on the ground's top (y = -0.5), give or take Box2D's contact skin.
  EXPECT_NEAR(ball.transform().position().y, 0.0f, 0.03f);
  groundBox.SetEnabled(false);
  Step(25);
  EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(RigidbodyTest, FreezeRotationKeepsTheObjectUpright) {
  world.SetGravity({0, -10});
  auto& ramp = Make("ramp", {0, 0});
  ramp.transform().SetRotation(-30);
  Box(ramp, {20, 1});
  auto& tumbler = Make("tumbler", {0, 2});
  Body(tumbler);
  Box(tumbler, {1, 1});
  auto& upright = Make("upright", {4, 0.5f});
  auto& frozen = Body(upright);
  frozen.SetFreezeRotation(true);
  Box(upright, {1, 1});
  Step(50);
  EXPECT_NE(tumbler.transform().rotation(), 0.0f);
  EXPECT_EQ(upright.transform().rotation(), 0.0f);
  // Box2D recomputes the mass when rotation is locked; the authored mass must survive it.
  frozen.SetMass(2);
  frozen.SetFreezeRotation(false);
  frozen.SetFreezeRotation(true);
  frozen.SetVelocity({0, 0});
  frozen.AddForce({2, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(frozen.velocity().x, 1.0f, 1e-5f);
}


// Builds the same little battle into any scene and plays it: bodies falling onto a
// ramp and into each other, a trigger area counting them.
std::vector<std::string> PlayTheSameScene(engine::Scene& scene) {
  auto& world = scene.System<engine::PhysicsWorld>();
  world.SetGravity({0, -10});
  std::vector<std::string> journal;
  auto& ramp = scene.CreateObject("ramp");
  ramp.transform().SetRotation(-20);
  ramp.AddComponent<engine::BoxCollider2D>().SetSize({30, 1});
  auto& area = scene.CreateObject("area");
  area.transform().SetPosition({4, 0});
  auto& areaBox = area.AddComponent<engine::BoxCollider2D>();
  areaBox.SetSize({3, 6});
  areaBox.SetIsTrigger(true);
  area.AddComponent<TriggerProbe>().journal = &journal;
  for (int i = 0; i < 12; ++i) {
    auto& o = scene.CreateObject("b" + std::to_string(i));
    o.transform().SetPosition({-4 + 0.7f * float(i % 6), 3 + 1.1f * float(i / 6)});
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    rb.SetMass(0.5f + 0.1f * float(i));
    if (i % 3 == 0) o.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    else if (i % 3 == 1) o.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.4f});
    else o.AddComponent<engine::CapsuleCollider2D>().SetSize({0.4f, 0.9f});
  }
  for (int f = 0; f < 150; ++f) {
    scene.Step(1.0f / 60);
    if (f % 30 == 29)
      for (const auto& hit : world.OverlapCircle({2, -1}, 3)) journal.push_back("hit " + hit.owner->name());
  }
  for (const auto& o : scene.objects()) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %a %a %a", o->name().c_str(), double(o->transform().position().x),
                  double(o->transform().position().y), double(o->transform().rotation()));
    journal.push_back(line);
  }
  return journal;
}

TEST_F(RigidbodyTest, TheSameSceneGivesTheSameResultsToTheLastBit) {
  engine::Scene other;
  std::vector<std::string> first = PlayTheSameScene(scene);
  std::vector<std::string> second = PlayTheSameScene(other);
  auto count = [&](const std::string& prefix) {
    return std::count_if(first.begin(), first.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_GT(count("area stay"), 0);  // contacts and queries took part, not only poses
  EXPECT_GT(count("hit "), 0);
  EXPECT_EQ(first, second);
}

// A dynamic body without a solid collider is stepped by the world itself rather than by
// Box2D: it must end up exactly, bit for bit, where a plain Box2D world puts the same body.
struct DriftCase {
  const char* name;
  Vec2 velocity;
  float degreesPerSecond;
  float drag, angularDrag, gravityScale;
  bool freezeRotation;
  Vec2 gravity;
};

class DriftTest : public RigidbodyTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(DriftTest, MovesAsBox2DWould) {
  const DriftCase& c = GetParam();
  auto& walker = Make("walker", {3.25f, -3.5f});
  auto& rb = Body(walker);
  Circle(walker, 0.4f, true);  // a trigger: nothing for Box2D to collide
  rb.SetLinearDrag(c.drag);
  rb.SetAngularDrag(c.angularDrag);
  rb.SetGravityScale(c.gravityScale);
  rb.SetFreezeRotation(c.freezeRotation);

  b2World plain(b2Vec2(c.gravity.x, c.gravity.y));
  plain.SetAllowSleeping(false);
  plain.SetContinuousPhysics(false);
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(3.25f, -3.5f);
  def.linearDamping = c.drag;
  def.angularDamping = c.angularDrag;
  def.gravityScale = c.gravityScale;
  def.fixedRotation = c.freezeRotation;
  b2Body& body = *plain.CreateBody(&def);
  b2MassData mass{1.0f, b2Vec2(0, 0), 0.0f};
  body.SetMassData(&mass);

  Step();  // built, weightless and still: nothing moved yet
  world.SetGravity(c.gravity);
  rb.SetVelocity(c.velocity);
  rb.SetAngularVelocity(c.degreesPerSecond);
  body.SetLinearVelocity(b2Vec2(c.velocity.x, c.velocity.y));
  body.SetAngularVelocity(c.degreesPerSecond * engine::kDegToRad);
  for (int i = 0; i < 40; ++i) {
    Step();
    plain.Step(kStep, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    ASSERT_EQ(rb.position().x, body.GetPosition().x) << "step " << i;
    ASSERT_EQ(rb.position().y, body.GetPosition().y) << "step " << i;
    ASSERT_EQ(walker.transform().rotation(), body.GetAngle() * engine::kRadToDeg) << "step " << i;
    ASSERT_EQ(rb.velocity().x, body.GetLinearVelocity().x) << "step " << i;
    ASSERT_EQ(rb.velocity().y, body.GetLinearVelocity().y) << "step " << i;
    ASSERT_EQ(rb.angularVelocity(), body.GetAngularVelocity() * engine::kRadToDeg) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, DriftTest,
    ::testing::Values(DriftCase{"KnockedBackWithDrag", {9.5f, 0}, 0, 4, 0.05f, 0, true, {0, -9.81f}},
                      DriftCase{"LiftedByNegativeGravity", {0, 0}, 0, 0.05f, 0.05f, -1, true, {0, -9.81f}},
                      DriftCase{"FallingAndSpinning", {1.5f, 2}, 120, 0.3f, 0.7f, 1, false, {0, -9.81f}},
                      DriftCase{"FasterThanAStepMayMove", {150, -40}, 0, 0, 0, 0, true, {0, 0}},
                      DriftCase{"SpinningFasterThanAStepMayTurn", {0.5f, 0}, 5000, 0, 0, 0, false, {0, 0}},
                      DriftCase{"SidewaysGravity", {-2, 0.25f}, -45, 1, 1, 2, false, {3, -1}}),
    [](const ::testing::TestParamInfo<DriftCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
