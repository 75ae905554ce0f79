#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/Utils/AreaQueries.h"

using engine::GameObject;
using engine::Vec2;
namespace utils = Kestrow::Utils;

namespace {

// Units stand on the ground line: a flat feet box under a round body, like the enemies.
class AreaQueriesTest : public ::testing::Test {
 protected:
  GameObject& Unit(const char* name, const char* tag, Vec2 at) {
    GameObject& o = scene.CreateObject(name);
    o.SetTag(tag);
    o.transform().SetPosition(at);
    auto& feet = o.AddComponent<engine::BoxCollider2D>();
    feet.SetSize({0.6f, 0.2f});
    feet.SetOffset({0, -0.6f});
    auto& body = o.AddComponent<engine::CircleCollider2D>();
    body.SetRadius(0.5f);
    return o;
  }

  static std::vector<std::string> Names(const utils::GameObjectSequence& seq) {
    std::vector<std::string> names;
    for (GameObject* o : seq) names.push_back(o->name());
    return names;
  }

  using Names_t = std::vector<std::string>;
  engine::Scene scene;
  GameObject& goblin = Unit("goblin", "Enemy", {0, 0});
  GameObject& orc = Unit("orc", "Enemy", {3, 0});
  GameObject& archer = Unit("archer", "Summon", {0, 3});
};

}  // namespace

TEST_F(AreaQueriesTest, FromFeetCountsOnlyTheFeetBoxAndEachObjectOnce) {
  // Around the goblin's body, clear of its feet (which end at y = -0.7 .. -0.5).
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromFeet(scene, {0, 0.3f}, 0.4f, "Enemy")), Names_t{});
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromBody(scene, {0, 0.3f}, 0.4f, "Enemy")), Names_t{"goblin"});
  // Covering feet and body: once from the feet, once per collider from the body.
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromFeet(scene, {0, -0.3f}, 1, "Enemy")), Names_t{"goblin"});
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromBody(scene, {0, -0.3f}, 1, "Enemy")),
            (Names_t{"goblin", "goblin"}));
}

// The feet are the owner's first box, wherever it sits among its components: a second box
// (a shield held up high) never counts from the feet, and neither does a first box added
// after the second one was taken away.
TEST_F(AreaQueriesTest, FromFeetOnlyTheOwnersFirstBoxCounts) {
  GameObject& knight = scene.CreateObject("knight");
  knight.SetTag("Enemy");
  knight.transform().SetPosition({10, 0});
  knight.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
  auto& feet = knight.AddComponent<engine::BoxCollider2D>();
  feet.SetSize({0.6f, 0.2f});
  feet.SetOffset({0, -0.6f});
  auto& shield = knight.AddComponent<engine::BoxCollider2D>();
  shield.SetSize({0.4f, 0.4f});
  shield.SetOffset({0, 2});
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromFeet(scene, {10, -0.6f}, 0.2f, "Enemy")), Names_t{"knight"});
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromFeet(scene, {10, 2}, 0.2f, "Enemy")), Names_t{});
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromBody(scene, {10, 2}, 0.2f, "Enemy")), Names_t{"knight"});
  scene.Destroy(feet);
  scene.Step(1.0f / 60);
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromFeet(scene, {10, 2}, 0.2f, "Enemy")), Names_t{"knight"})
      << "the shield is the first box now";
}

TEST_F(AreaQueriesTest, TheTagMustMatchExactlyAndTheTwoArgumentFormTakesEveryTag) {
  Vec2 between{0, 1.5f};
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromBody(scene, between, 10, "Enemy")),
            (Names_t{"goblin", "goblin", "orc", "orc"}));
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromBody(scene, between, 10, "enemy")), Names_t{});
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromBody(scene, between, 10, "Enem")), Names_t{});
  EXPECT_EQ(Names(utils::GetGameObjectsInRadiusFromFeet(scene, between, 10)), (Names_t{"goblin", "orc", "archer"}));
}

TEST_F(AreaQueriesTest, ATurnedBoxReachesWhereItPoints) {
  // A long thin box from the goblin towards the orc; turned upright it reaches the archer.
  EXPECT_EQ(Names(utils::GetGameObjectsInBoxFromFeet(scene, {1.5f, -0.6f}, 4, 0.1f, 0, "Enemy")),
            (Names_t{"goblin", "orc"}));
  EXPECT_EQ(Names(utils::GetGameobjectsBoxFromBody(scene, {0, 1.5f}, 4, 0.1f, 90, "Summon")),
            (Names_t{"archer", "archer"}));
  EXPECT_EQ(Names(utils::GetGameobjectsBoxFromBody(scene, {0, 1.5f}, 4, 0.1f, 0, "Summon")), Names_t{});
}

TEST_F(AreaQueriesTest, EveryTraversalQueriesAgain) {
  utils::GameObjectSequence nearGoblin = utils::GetGameObjectsInRadiusFromFeet(scene, {0, -0.6f}, 0.5f, "Enemy");
  EXPECT_EQ(Names(nearGoblin), Names_t{"goblin"});
  orc.transform().SetPosition({0.2f, 0});
  EXPECT_EQ(Names(nearGoblin), (Names_t{"goblin", "orc"}));
  scene.Destroy(goblin);
  scene.Step(1.0f / 60);
  EXPECT_EQ(Names(nearGoblin), Names_t{"orc"});
}

TEST_F(AreaQueriesTest, ObjectsDestroyedDuringATraversalAreSkipped) {
  utils::GameObjectSequence all = utils::GetGameObjectsInRadiusFromFeet(scene, {0, 0}, 10);
  std::vector<std::string> seen;
  for (GameObject* o : all) {
    seen.push_back(o->name());
    if (o == &goblin) {
      scene.Destroy(orc);
      scene.Step(1.0f / 60);  // a routine that waits a frame in the middle of its loop
    }
  }
  EXPECT_EQ(seen, (Names_t{"goblin", "archer"}));
}

// A query keeps its answer while nothing it depends on changed; each row changes one such
// thing between two traversals, and the second must see it.
struct KeptAnswerCase {
  const char* name;
  void (*change)(engine::Scene& scene, GameObject& goblin, GameObject& orc);
  std::vector<std::string> after;
};

class AreaQueriesKeptAnswer : public ::testing::TestWithParam<KeptAnswerCase> {};

TEST_P(AreaQueriesKeptAnswer, IsAskedAgainAfterAChangeItDependsOn) {
  const KeptAnswerCase& c = GetParam();
  engine::Scene scene;
  auto unit = [&scene](const char* name, Vec2 at) -> GameObject& {
    GameObject& o = scene.CreateObject(name);
    o.SetTag("Enemy");
    o.transform().SetPosition(at);
    auto& feet = o.AddComponent<engine::BoxCollider2D>();
    feet.SetSize({0.6f, 0.2f});
    feet.SetOffset({0, -0.6f});
    return o;
  };
  GameObject& goblin = unit("goblin", {0, 0});
  GameObject& orc = unit("orc", {3, 0});
  utils::GameObjectSequence near = utils::GetGameObjectsInRadiusFromFeet(scene, {0, -0.6f}, 0.5f, "Enemy");
  std::vector<std::string> before, after;
  for (GameObject* o : near) before.push_back(o->name());
  for (GameObject* o : near) after.push_back(o->name());  // nothing changed: the same answer
  ASSERT_EQ(before, std::vector<std::string>{"goblin"});
  ASSERT_EQ(after, before);
  c.change(scene, goblin, orc);
  after.clear();
  for (GameObject* o : near) after.push_back(o->name());
  EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    AreaQueries, AreaQueriesKeptAnswer,
    ::testing::Values(
        KeptAnswerCase{"AnotherWalksIn", [](engine::Scene&, GameObject&, GameObject& orc) {
                         orc.transform().SetPosition({0.2f, 0});
                       }, {"goblin", "orc"}},
        KeptAnswerCase{"ItsTagChanges", [](engine::Scene&, GameObject& goblin, GameObject&) {
                         goblin.SetTag("Summon");
                       }, {}},
        KeptAnswerCase{"ItsFeetAreSwitchedOff", [](engine::Scene&, GameObject& goblin, GameObject&) {
                         goblin.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
                       }, {}},
        KeptAnswerCase{"ItsFeetMoveOnTheObject", [](engine::Scene&, GameObject& goblin, GameObject&) {
                         goblin.GetComponent<engine::BoxCollider2D>()->SetOffset({0, 5});
                       }, {}},
        KeptAnswerCase{"ItIsDeactivated", [](engine::Scene&, GameObject& goblin, GameObject&) {
                         goblin.SetActive(false);
                       }, {}},
        KeptAnswerCase{"ANewcomerAppearsThere", [](engine::Scene& scene, GameObject&, GameObject&) {
                         GameObject& o = scene.CreateObject("newcomer");
                         o.SetTag("Enemy");
                         o.transform().SetPosition({-0.2f, 0});
                         auto& feet = o.AddComponent<engine::BoxCollider2D>();
                         feet.SetSize({0.6f, 0.2f});
                         feet.SetOffset({0, -0.6f});
                       }, {"goblin", "newcomer"}},
        // A tagged query looks only under the layers its tag's owners sit on: a move to a
        // layer no other owner uses must widen that.
        KeptAnswerCase{"ItMovesToAnotherLayer", [](engine::Scene&, GameObject& goblin, GameObject&) {
                         goblin.SetLayer(5);
                       }, {"goblin"}},
        KeptAnswerCase{"ANewcomerOnAnotherLayerAppearsThere", [](engine::Scene& scene, GameObject&, GameObject&) {
                         GameObject& o = scene.CreateObject("newcomer");
                         o.SetLayer(6);
                         o.transform().SetPosition({-0.2f, 0});
                         auto& feet = o.AddComponent<engine::BoxCollider2D>();
                         feet.SetSize({0.6f, 0.2f});
                         feet.SetOffset({0, -0.6f});
                         o.SetTag("Enemy");
                       }, {"goblin", "newcomer"}},
        KeptAnswerCase{"AnObjectOnAnotherLayerTakesTheTag", [](engine::Scene&, GameObject&, GameObject& orc) {
                         orc.SetTag("Untagged");
                         orc.SetLayer(7);
                         orc.transform().SetPosition({0.2f, 0});
                         orc.SetTag("Enemy");
                       }, {"goblin", "orc"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Until the frame ends a destroyed object is still there, and queries still report it, on
// whatever layer it was seen.
TEST_F(AreaQueriesTest, AnObjectDestroyedThisFrameIsStillFoundOnItsOwnLayer) {
  goblin.SetLayer(3);
  utils::GameObjectSequence nearGoblin = utils::GetGameObjectsInRadiusFromFeet(scene, {0, -0.6f}, 0.5f, "Enemy");
  EXPECT_EQ(Names(nearGoblin), Names_t{"goblin"});
  scene.Destroy(goblin);
  orc.transform().SetPosition({5, 0});  // something moved: the query runs again
  EXPECT_EQ(Names(nearGoblin), Names_t{"goblin"});
  scene.Step(1.0f / 60);
  EXPECT_EQ(Names(nearGoblin), Names_t{});
}
