/*
 * Follows physics settings from JSON text to the world that obeys them. The parsing tests call
 * ReadPhysicsSettings directly and compare either the filled struct or the one problem it reports.
 * The others apply settings to a world and look at its gravity, its ignored pairs and the trigger
 * callbacks that result. The JSON names layers while the world takes numbers, so the fixture sets
 * the layer names before each test.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Json;

class PhysicsSettingsTest : public PhysicsScene {
 protected:
  // The layer names of the test content (tests/fixtures/content/project.json).
  void SetUp() override {
    PhysicsScene::SetUp();
    engine::SetLayerNames({"Default", "Enemy", "Projectile"});
    // Must follow SetLayerNames, which gives these names their numbers.
    enemy = engine::LayerFromName("Enemy");
    projectile = engine::LayerFromName("Projectile");
  }
  int enemy = -1, projectile = -1;
};

TEST_F(PhysicsSettingsTest, ReadsGravityAndIgnoredPairs) {
  engine::PhysicsSettings s;
  std::vector<std::string> problems;
  EXPECT_TRUE(engine::ReadPhysicsSettings(
      Json::parse(R"({"gravity": [0, -20], "ignore": [["Enemy", "Enemy"], ["Projectile", "Default"]]})"), s, problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.gravity, (Vec2{0, -20}));
  // Each pair keeps its written order, and "Default", the first layer name, becomes 0.
  EXPECT_EQ(s.ignoredLayerPairs, (std::vector<std::pair<int, int>>{{enemy, enemy}, {projectile, 0}}));
}

struct BadCase {
  const char* json;
  const char* problem;
};

class PhysicsSettingsBadTest : public PhysicsSettingsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(PhysicsSettingsBadTest, NamesThePathOfTheFault) {
  engine::PhysicsSettings s;
  std::vector<std::string> problems;
  EXPECT_FALSE(engine::ReadPhysicsSettings(Json::parse(GetParam().json), s, problems));
  // Stops the test here when the list is empty, as the next line reads problems[0].
  ASSERT_EQ(problems.size(), 1u);
  // A reverse search from position 0 can match only at the start, so this is a prefix test: the
  // message may go on after the expected text.
  EXPECT_EQ(problems[0].rfind(GetParam().problem, 0), 0u) << problems[0];
}

// Indices in a path count from zero: /ignore/0/1 is the second name of the first pair, while a
// pair of the wrong length is reported at /ignore/0 itself.
INSTANTIATE_TEST_SUITE_P(
    Faults, PhysicsSettingsBadTest,
    ::testing::Values(BadCase{R"([0, -9.81])", "/physics: expected an object"},
                      BadCase{R"({"gravity": "down"})", "/physics/gravity: expected [x, y]"},
                      BadCase{R"({"gravity": [0]})", "/physics/gravity: expected [x, y]"},
                      BadCase{R"({"ignore": [["Enemy", "Ghost"]]})", "/physics/ignore/0/1: unknown layer 'Ghost'"},
                      BadCase{R"({"ignore": [["Enemy"]]})", "/physics/ignore/0: expected a pair"},
                      BadCase{R"({"ignore": [["Enemy", 3]]})", "/physics/ignore/0/1: expected a layer name"},
                      BadCase{R"({"drag": 1})", "/physics/drag: unknown physics setting"}));

TEST_F(PhysicsSettingsTest, IgnoredLayersNeitherTriggerNorTouch) {
  engine::PhysicsSettings s;
  s.ignoredLayerPairs = {{enemy, enemy}};
  engine::ApplyPhysicsSettings(s, world);
  // SetUp left the gravity at zero, so this value comes from the default of the settings.
  EXPECT_EQ(world.gravity(), (Vec2{0, -9.81f}));
  world.SetGravity({0, 0});

  auto& a = Make("a", {0, 0});
  a.SetLayer(enemy);
  Body(a);
  auto& ca = Circle(a, 0.5f, true);
  auto& probe = a.AddComponent<TriggerProbe>();
  // Centres 0.2 apart with radii of 0.5 overlap deeply, so only the ignored pair keeps a and b
  // from meeting.
  auto& b = Make("b", {0.2f, 0});
  b.SetLayer(enemy);
  Body(b);
  auto& cb = Circle(b, 0.5f, true);
  auto& shot = Make("shot", {-0.2f, 0});
  shot.SetLayer(projectile);
  Circle(shot, 0.2f, true);
  Step(2);
  ASSERT_EQ(probe.Count("enter"), 1);
  EXPECT_EQ(probe.log.front().other, "shot");
  EXPECT_FALSE(ca.IsTouching(cb));

  // Allowed again from code: the pair meets on the next step.
  world.IgnoreLayerCollision(enemy, enemy, false);
  Step();
  // The log is never cleared: one enter from shot, one from b.
  EXPECT_EQ(probe.Count("enter"), 2);
  EXPECT_TRUE(ca.IsTouching(cb));
  // A layer change takes the object out of the pair.
  b.SetLayer(projectile);
  world.IgnoreLayerCollision(enemy, projectile);
  Step();
  // Both b and shot are now on the projectile layer, so a loses both contacts in one step.
  EXPECT_EQ(probe.Count("exit"), 2);
}

TEST_F(PhysicsSettingsTest, TheWorldOfAContentBoundSceneTakesTheProjectSettings) {
  engine::AssetDatabase db;
  db.AddProjectJson(Json::parse(R"({"layers": ["Default", "Enemy", "Projectile"],
                                    "physics": {"gravity": [0, -4], "ignore": [["Enemy", "Projectile"]]}})"));
  ASSERT_TRUE(db.Resolve()) << db.ErrorReport();
  engine::Scene bound;
  bound.SetAssets(&db);
  auto& w = bound.System<engine::PhysicsWorld>();
  EXPECT_EQ(w.gravity(), (Vec2{0, -4}));
  EXPECT_TRUE(w.GetIgnoreLayerCollision(enemy, projectile));
  EXPECT_FALSE(w.GetIgnoreLayerCollision(enemy, enemy));

  // Must exist before the settings are applied, to catch the error logged there.
  engine::LogCapture captured;
  db.AddProjectJson(Json::parse(R"({"physics": {"ignore": [["Enemy", "Ghost"]]}})"));
  EXPECT_FALSE(engine::ApplyProjectPhysics(db, w));
  EXPECT_TRUE(captured.Contains(engine::LogLevel::Error, "project.json /physics/ignore/0/1: unknown layer 'Ghost'"));
}

}  // namespace
}  // namespace physicstest
