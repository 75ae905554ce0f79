#include <algorithm>

#include "engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::RigidbodyType2D;

class TriggerTest : public PhysicsScene {};

TEST_F(TriggerTest, EnterFiresOnceStayEveryLaterStepExitOnSeparation) {
  auto& area = Make("area", {0, 0});
  Box(area, {2, 2}, /*trigger=*/true);
  auto& areaProbe = area.AddComponent<TriggerProbe>();
  auto& enemy = Make("enemy", {0.5f, 0});
  Body(enemy);
  enemy.AddComponent<engine::CapsuleCollider2D>();
  auto& enemyProbe = enemy.AddComponent<TriggerProbe>();

  Step(5);
  for (TriggerProbe* probe : {&areaProbe, &enemyProbe}) {
    EXPECT_EQ(probe->Count("enter"), 1);
    EXPECT_EQ(probe->Count("stay"), 4);
    ASSERT_FALSE(probe->log.empty());
    EXPECT_EQ(probe->log.front().event, "enter");
  }
  EXPECT_EQ(areaProbe.log.front().other, "enemy");
  EXPECT_EQ(enemyProbe.log.front().other, "area");

  enemy.transform().SetPosition({10, 0});
  Step(3);
  EXPECT_EQ(areaProbe.Count("exit"), 1);
  EXPECT_EQ(areaProbe.Count("stay"), 4);
  EXPECT_EQ(enemyProbe.log.back().event, "exit");
}

TEST_F(TriggerTest, NoStepNoCallbacks) {
  // Time scale 0 runs no fixed steps, so physics and its callbacks stop.
  auto& area = Make("area", {0, 0});
  Box(area, {2, 2}, true);
  auto& probe = area.AddComponent<TriggerProbe>();
  auto& enemy = Make("enemy", {0, 0});
  Body(enemy);
  Circle(enemy, 0.5f);
  scene.time().timeScale = 0;
  for (int i = 0; i < 10; ++i) scene.Step(kStep);
  EXPECT_TRUE(probe.log.empty());
  scene.time().timeScale = 1;
  Step();
  EXPECT_EQ(probe.Count("enter"), 1);
}

// A trigger meets another collider when at least one of them moves (a dynamic or
// kinematic body); Box2D alone would only find contacts with a dynamic body.
struct RuleCase {
  const char* name;
  bool aTrigger;
  const char* aBody;  // "none", "static", "kinematic", "dynamic"
  bool bTrigger;
  const char* bBody;
  bool meets;
  bool checkTouching = true;  // solids in contact touch without being triggers
};

class TriggerRuleTest : public PhysicsScene, public ::testing::WithParamInterface<RuleCase> {
 protected:
  void Give(engine::GameObject& o, const char* body) {
    std::string b = body;
    if (b == "static") Body(o, RigidbodyType2D::Static);
    if (b == "kinematic") Body(o, RigidbodyType2D::Kinematic);
    if (b == "dynamic") Body(o, RigidbodyType2D::Dynamic);
  }
};

TEST_P(TriggerRuleTest, ContactOnlyWhenOneSideMoves) {
  const RuleCase& c = GetParam();
  auto& a = Make("a", {0, 0});
  Give(a, c.aBody);
  Box(a, {1, 1}, c.aTrigger);
  auto& probe = a.AddComponent<TriggerProbe>();
  auto& b = Make("b", {0.3f, 0});
  Give(b, c.bBody);
  Circle(b, 0.4f, c.bTrigger);
  Step(3);
  EXPECT_EQ(probe.Count("enter"), c.meets ? 1 : 0);
  EXPECT_EQ(probe.Count("stay"), c.meets ? 2 : 0);
  if (c.checkTouching) {
    EXPECT_EQ(a.GetComponent<engine::BoxCollider2D>()->IsTouching(*b.GetComponent<engine::CircleCollider2D>()), c.meets);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerRuleTest,
    ::testing::Values(RuleCase{"StaticTriggerKinematicTrigger", true, "none", true, "kinematic", true},
                      RuleCase{"StaticTriggerKinematicSolid", true, "none", false, "kinematic", true},
                      RuleCase{"StaticSolidKinematicTrigger", false, "none", true, "kinematic", true},
                      RuleCase{"KinematicTriggerKinematicSolid", true, "kinematic", false, "kinematic", true},
                      RuleCase{"StaticTriggerDynamicSolid", true, "none", false, "dynamic", true},
                      RuleCase{"DynamicTriggerStaticSolid", true, "dynamic", false, "none", true},
                      RuleCase{"StaticTriggerStaticSolid", true, "none", false, "none", false},
                      RuleCase{"StaticTriggerStaticTrigger", true, "none", true, "none", false},
                      RuleCase{"StaticTriggerStaticBody", true, "none", false, "static", false},
                      RuleCase{"SolidsNeverTrigger", false, "none", false, "dynamic", false, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, KinematicProjectileFlyingByVelocityEntersAStaticArea) {
  // The projectile's trigger rides a stand-in body that must follow the kinematic body
  // exactly; it enters when its circle reaches the box edge (x = -1 - 0.1).
  auto& area = Make("area", {0, 0});
  Box(area, {2, 2}, true);
  auto& areaProbe = area.AddComponent<TriggerProbe>();
  auto& shot = Make("shot", {-3, 0});
  auto& rb = Body(shot, RigidbodyType2D::Kinematic);
  Circle(shot, 0.1f, true);
  rb.SetVelocity({5, 0});
  float xAtEnter = 0;
  areaProbe.action = [&](const std::string& event, engine::Collider2D&) {
    if (event == "enter") xAtEnter = shot.transform().position().x;
  };
  Step(50);
  ASSERT_EQ(areaProbe.Count("enter"), 1);
  ASSERT_EQ(areaProbe.Count("exit"), 1);
  // Contacts are found at the start of a step, so the report can trail by one step.
  EXPECT_GE(xAtEnter, -1.1f - 1e-4f);
  EXPECT_LE(xAtEnter, -1.1f + 2 * 5 * kStep + 1e-4f);
}

TEST_F(TriggerTest, KinematicBodyWithSolidAndTriggerCollidersKeepsBoth) {
  // The trigger is built first (the body stands in as one dynamic body), then a solid
  // collider arrives and the trigger has to move to the twin without losing anything.
  auto& area = Make("area", {4, 0});
  Box(area, {1, 1}, true);
  auto& areaProbe = area.AddComponent<TriggerProbe>();
  auto& crate = Make("crate", {2.5f, 5});
  Body(crate);
  Box(crate, {1, 1});
  auto& pusher = Make("pusher", {0, 0});
  auto& rb = Body(pusher, RigidbodyType2D::Kinematic);
  Circle(pusher, 0.25f, true);
  world.SyncTransforms();
  auto& paddle = Make("paddle", {0, 5}, &pusher);
  Box(paddle, {0.5f, 2});
  rb.SetVelocity({5, 0});
  Step(60);  // 6 units: the trigger crosses the area, the paddle shoves the crate along
  EXPECT_EQ(areaProbe.Count("enter"), 1);
  EXPECT_EQ(areaProbe.Count("exit"), 1);
  EXPECT_NEAR(pusher.transform().position().x, 6.0f, 1e-4f);
  EXPECT_GT(crate.transform().position().x, 6.0f);
}

TEST_F(TriggerTest, TriggerOnlyBodyKeepsItsPlaceMovedByCodeByVelocityAndOnceASolidJoins) {
  // A triggers-only body keeps its pose beside its proxies rather than in Box2D: moved by
  // code, flown by its velocity, then handed to Box2D when a solid collider joins, it must
  // go on from where it really is at every stage.
  auto& area = Make("area", {4, 0});
  Box(area, {1, 1}, true);
  auto& areaProbe = area.AddComponent<TriggerProbe>();
  auto& shot = Make("shot", {0, 0});
  auto& rb = Body(shot, RigidbodyType2D::Kinematic);
  Circle(shot, 0.1f, true);
  Step(1);
  shot.transform().SetPosition({1, 0});
  Step(1);
  EXPECT_NEAR(rb.position().x, 1.0f, 1e-5f);
  rb.SetVelocity({5, 0});
  Step(10);  // one unit further
  EXPECT_NEAR(shot.transform().position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(rb.position().x, 2.0f, 1e-4f);
  EXPECT_EQ(areaProbe.Count("enter"), 0);
  Box(shot, {0.2f, 0.2f});  // solid: Box2D moves the body from here on
  Step(20);                 // two units more: through the area's near edge at 3.5
  EXPECT_NEAR(shot.transform().position().x, 4.0f, 1e-3f);
  EXPECT_EQ(areaProbe.Count("enter"), 2);  // the circle and the box, each once
}

TEST_F(TriggerTest, ChildColliderMovesWithTheParentBodyAndReportsToBothObjects) {
  auto& area = Make("area", {3, 0});
  Box(area, {1, 1}, true);
  auto& enemy = Make("enemy", {0, 0});
  auto& rb = Body(enemy);
  auto& rootProbe = enemy.AddComponent<TriggerProbe>();
  auto& body = Make("body", {0, 0.5f}, &enemy);
  auto& capsule = body.AddComponent<engine::CapsuleCollider2D>();
  auto& bodyProbe = body.AddComponent<TriggerProbe>();
  rb.SetVelocity({5, 0});
  Step(30);
  EXPECT_EQ(capsule.attachedRigidbody(), &rb);
  EXPECT_EQ(rootProbe.Count("enter"), 1);
  EXPECT_EQ(bodyProbe.Count("enter"), 1);
  EXPECT_EQ(rootProbe.log.front().other, "area");
  EXPECT_NEAR(body.transform().position().x, 30 * 5 * kStep, 1e-4f);
}

TEST_F(TriggerTest, DestroyingBothSidesInsideTheCallbackEndsTheContact) {
  std::vector<std::string> journal;
  auto& area = Make("area", {0, 0});
  Box(area, {2, 2}, true);
  auto& areaProbe = area.AddComponent<TriggerProbe>();
  auto& enemy = Make("enemy", {0, 0});
  Body(enemy);
  Circle(enemy, 0.5f);
  auto& bystander = Make("bystander", {0.2f, 0});
  Body(bystander);
  Circle(bystander, 0.5f);
  for (engine::GameObject* o : {&area, &enemy, &bystander}) {
    auto* probe = o->GetComponent<TriggerProbe>();
    if (!probe) probe = &o->AddComponent<TriggerProbe>();
    probe->journal = &journal;
  }
  areaProbe.action = [&](const std::string& event, engine::Collider2D& other) {
    if (event == "enter" && other.gameObject().name() == "enemy") {
      scene.Destroy(other.gameObject());
      scene.Destroy(area);
    }
  };
  // Three fixed steps in one frame: the destroyed objects take part until the frame ends
  // (their own side of the contact still hears of it), then they are gone for good.
  scene.Step(3 * kStep);
  size_t afterFirstFrame = journal.size();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "enemy enter area"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "bystander enter area"), 1);
  Step(3);
  EXPECT_EQ(journal.size(), afterFirstFrame);  // nothing more from or about the dead
  EXPECT_EQ(world.colliderCount(), 1u);
  EXPECT_EQ(world.touchingTriggerCount(), 0u);
  auto hits = world.OverlapCircle({0, 0}, 3);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].owner, &bystander);
}

TEST_F(TriggerTest, DeactivatingTheOtherSideInsideTheCallbackStopsItsDelivery) {
  auto& area = Make("area", {0, 0});  // created first: its side is called first
  auto& areaBox = Box(area, {2, 2}, true);
  auto& areaProbe = area.AddComponent<TriggerProbe>();
  auto& enemy = Make("enemy", {0, 0});
  Body(enemy);
  auto& enemyCircle = Circle(enemy, 0.5f);
  auto& enemyProbe = enemy.AddComponent<TriggerProbe>();
  areaProbe.action = [&](const std::string& event, engine::Collider2D& other) {
    if (event == "enter") other.gameObject().SetActive(false);
  };
  Step(3);
  EXPECT_EQ(areaProbe.Count("enter"), 1);
  EXPECT_TRUE(enemyProbe.log.empty());  // the pair ended before its turn
  EXPECT_EQ(areaProbe.Count("stay"), 0);
  EXPECT_FALSE(areaBox.IsTouching(enemyCircle));

  areaProbe.action = nullptr;
  enemy.SetActive(true);
  Step(2);
  EXPECT_EQ(areaProbe.Count("enter"), 2);
  EXPECT_EQ(enemyProbe.Count("enter"), 1);
  EXPECT_EQ(areaProbe.Count("stay"), 1);
}

TEST_F(TriggerTest, DisablingTheColliderInItsOwnCallbackStopsTheRest) {
  // A dying enemy disables its capsule so that nothing meets it any more.
  auto& area = Make("area", {0, 0});
  Box(area, {2, 2}, true);
  auto& areaProbe = area.AddComponent<TriggerProbe>();
  auto& enemy = Make("enemy", {0, 0});
  Body(enemy);
  auto& capsule = enemy.AddComponent<engine::CapsuleCollider2D>();
  auto& first = enemy.AddComponent<TriggerProbe>();
  auto& second = enemy.AddComponent<TriggerProbe>();
  first.action = [&](const std::string&, engine::Collider2D&) { capsule.SetEnabled(false); };
  Step(3);
  EXPECT_EQ(areaProbe.Count("enter"), 1);
  EXPECT_EQ(first.Count("enter"), 1);
  EXPECT_TRUE(second.log.empty());
  EXPECT_EQ(areaProbe.Count("stay"), 0);
  EXPECT_EQ(world.OverlapPoint({0, 0}).size(), 1u);  // only the area
}

TEST_F(TriggerTest, CallbackOrderIsTheCreationOrder) {
  auto& area = Make("area", {0, 0});
  Box(area, {4, 4}, true);
  auto& probe = area.AddComponent<TriggerProbe>();
  // Created left to right but placed right to left, so Box2D's own order would differ.
  for (int i = 0; i < 5; ++i) {
    auto& e = Make("e" + std::to_string(i), {1.5f - 0.7f * float(i), 0});
    Body(e);
    Circle(e, 0.2f);
  }
  Step();
  ASSERT_EQ(probe.log.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(probe.log[size_t(i)].other, "e" + std::to_string(i));
}

}  // namespace
}  // namespace physicstest
