// Saving with authored content: identifiers checked at load, the delete-and-restart reload, and
// loading the scene a save was written in.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "tests/game/saving/SaveWorld.h"

namespace saving_test {
namespace {

using Kestrow::Core::ShowHideGameobjects;
using Kestrow::Saving::JsonSavingSystem;
using Kestrow::Saving::SavingWrapper;

// A list of pairs that each begin with a string becomes a JSON object, here one component entry
// with two members.
Json Saveable(const char* id) { return {{"type", "Kestrow.Saving.JsonSaveableEntity"}, {"uniqueIdentifier", id}}; }

// Json::array is spelled out so that a single component still forms a list, which is what
// "components" holds.
Json Template(const char* id) { return {{"components", Json::array({Saveable(id)})}}; }

Json SceneWith(Json objects) { return {{"objects", std::move(objects)}}; }

// A one-scene game: the controller, the save front end and a restart panel.
Json MenuScene() {
  // The restart panel starts inactive, so a test can see that deleting the game shows it.
  // "game-controller" is the key under which the controller's values appear in a save file.
  return SceneWith(Json::parse(R"([
    {"name": "Game Controller", "tag": "GameController", "components": [
      {"type": "Kestrow.Core.ShowHideGameobjects"},
      {"type": "Kestrow.Saving.JsonSaveableEntity", "uniqueIdentifier": "game-controller"}]},
    {"name": "Saving", "components": [{"type": "Kestrow.Saving.JsonSavingSystem"},
                                      {"type": "Kestrow.Saving.SavingWrapper"}]},
    {"name": "Restart Panel", "active": false}
  ])"));
}

// The order of "scenes" sets the build indices: menu is 0 and other is 1, so a saved index of 12
// matches nothing.
void AddProject(engine::AssetDatabase& db) {
  Kestrow::RegisterGameTypes();
  db.AddProjectJson(Json::parse(R"({"tags": ["GameController"], "scenes": ["menu", "other"]})"));
}

// Unlike a running game, this stops right after the scene load; tests step the frames themselves.
// The scene is declared last and so is destroyed before the database.
struct ContentGame {
  engine::AssetDatabase db;
  engine::Scene scene;
  explicit ContentGame(Json menu = MenuScene()) {
    AddProject(db);
    db.AddSceneJson("menu", menu, "scenes/menu.json");
    db.AddSceneJson("other", SceneWith(Json::array()), "scenes/other.json");
    EXPECT_TRUE(db.Resolve()) << db.ErrorReport();
    EXPECT_TRUE(db.LoadScene("menu", scene)) << db.ErrorReport();
  }
  // Searches anew on each call. The raw pointer must not be kept over a scene reload, which
  // destroys the object; tests that need to notice this hold a Handle instead.
  ShowHideGameobjects* controller() const { return scene.FindObjectOfType<ShowHideGameobjects>(true); }
  SavingWrapper* wrapper() const { return scene.FindObjectOfType<SavingWrapper>(true); }
  // Rounds to whole frames of 1/64 second: 0.05 gives 3 frames, 0.1 gives 6, 1 gives 64 and 1.05
  // gives 67.
  void StepSeconds(double seconds) {
    for (int i = 0; i < int(seconds * 64 + 0.5); ++i) scene.Step(1.0f / 64.0f);
  }
};

TEST(SaveableContent, IdentifiersMustBeGivenAndUnique) {
  struct Case {
    const char* name;
    Json templates;  // id -> template
    Json sceneObjects;
    const char* fault;  // empty when the content is fine
  };
  // An identifier must be unique across templates and scene objects together, and must not be
  // "lastSceneBuildIndex", which the save file uses at the same level as the identifiers.
  const Case cases[] = {
      {"unique", {{"a", Template("a")}, {"b", Template("b")}},
       Json::array({{{"name", "c"}, {"components", Json::array({Saveable("c")})}}}), ""},
      {"two templates", {{"a", Template("same")}, {"b", Template("same")}}, Json::array(), "\"same\" is also used"},
      {"scene and template", {{"a", Template("same")}},
       Json::array({{{"name", "c"}, {"components", Json::array({Saveable("same")})}}}), "\"same\" is also used by 'a'"},
      {"empty", {{"a", Template("")}}, Json::array(), "needs a uniqueIdentifier"},
      {"the file's own member", {{"a", Template("lastSceneBuildIndex")}}, Json::array(), "own member"},
  };
  for (const Case& c : cases) {
    engine::AssetDatabase db;
    AddProject(db);
    for (auto& [id, doc] : c.templates.items()) db.AddTemplateJson(id, doc, "templates/" + id + ".json");
    db.AddSceneJson("menu", SceneWith(c.sceneObjects), "scenes/menu.json");
    engine::Scene scene;
    // A fault may surface in Resolve or in LoadScene; the && accepts either and skips the load
    // when Resolve has already failed.
    bool loaded = db.Resolve() && db.LoadScene("menu", scene);
    EXPECT_EQ(loaded, std::string(c.fault).empty()) << c.name << "\n" << db.ErrorReport();
    // An empty text starts with its terminating zero, so the valid case skips the message check.
    if (*c.fault) {
      EXPECT_NE(db.ErrorReport().find(c.fault), std::string::npos) << c.name << "\n" << db.ErrorReport();
    }
  }
}

TEST(DeleteGameWithScene, DeletesAtOnceAndReloadsTheSceneTwoSecondsLater) {
  SaveFolder folder;
  ContentGame game;
  game.StepSeconds(0.1);
  engine::Handle<ShowHideGameobjects> before = game.controller();
  before->currentEnemySpawnerIndex = 9;
  before->isSaveable = true;
  ASSERT_TRUE(game.wrapper()->Save());
  // The default save name is empty, so its file is the bare extension.
  ASSERT_TRUE(folder.Has(".json"));

  engine::GameObject* restartPanel = nullptr;
  for (const auto& o : game.scene.objects())
    if (o->name() == "Restart Panel") restartPanel = o.get();
  // Stops the test here if the panel is missing, since the calls below dereference it.
  ASSERT_NE(restartPanel, nullptr);
  game.wrapper()->DeleteAndLoadScene(restartPanel);
  EXPECT_TRUE(restartPanel->activeSelf());
  EXPECT_FALSE(folder.Has(".json"));

  // The app goes to the background while the restart panel shows: the old wave must not be
  // written back.
  engine::LogCapture log;
  // 64 frames, half of the two-second wait, so the old scene and its wave 9 are still alive when
  // the pause asks for a save.
  game.StepSeconds(1);
  game.scene.BroadcastApplicationPause(true);
  EXPECT_FALSE(folder.Has(".json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Not saving"));
  EXPECT_TRUE(before) << "not reloaded before two seconds";

  // 67 more frames make 131 since the delete, just past the 128 that make two seconds.
  game.StepSeconds(1.05);
  EXPECT_FALSE(before) << "the old objects are gone";
  ASSERT_NE(game.controller(), nullptr);
  EXPECT_EQ(game.controller()->currentEnemySpawnerIndex, 0);
  // Exactly one load: the fixture's direct LoadScene on the database is not counted by the loader.
  EXPECT_EQ(game.scene.System<engine::SceneLoader>().loadCount(), 1);
  EXPECT_FALSE(folder.Has(".json")) << "the new scene found no save to load";

  // The reload built a new controller, so the flag set on the old one is gone and has to be set
  // again.
  game.controller()->isSaveable = true;
  game.scene.BroadcastApplicationPause(true);
  EXPECT_TRUE(folder.Has(".json")) << "saving works again after the restart";
}

TEST(LoadLastScene, LoadsTheSavedSceneAndRestoresIntoIt) {
  SaveFolder folder;
  // Saved under "slot" and not under the default name, so the value 4 arrives through the
  // LoadLastScene call below.
  folder.Put("slot.json", R"({"game-controller": {"Kestrow.Core.ShowHideGameobjects": {"spawnerIndex": 4}},
                              "lastSceneBuildIndex": 0})");
  ContentGame game;
  engine::Handle<ShowHideGameobjects> before = game.controller();
  auto* system = game.scene.FindObjectOfType<JsonSavingSystem>(true);
  // LoadLastScene is a routine that needs frames to run. The system that starts it belongs to the
  // scene being replaced, yet the restore must still reach the new controller.
  system->StartRoutine(system->LoadLastScene("slot"));
  game.StepSeconds(0.05);
  EXPECT_FALSE(before);
  ASSERT_NE(game.controller(), nullptr);
  EXPECT_EQ(game.controller()->currentEnemySpawnerIndex, 4);

  // A build index this game does not have: the active scene, with a console line.
  folder.Put("slot.json", R"({"game-controller": {"Kestrow.Core.ShowHideGameobjects": {"spawnerIndex": 5}},
                              "lastSceneBuildIndex": 12})");
  engine::LogCapture log;
  // Fetched again because the first load destroyed the system the old pointer referred to.
  system = game.scene.FindObjectOfType<JsonSavingSystem>(true);
  system->StartRoutine(system->LoadLastScene("slot"));
  game.StepSeconds(0.05);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "names no scene"));
  // 5 differs from the 4 restored before, so this proves that the second file was read although
  // its scene index was refused.
  EXPECT_EQ(game.controller()->currentEnemySpawnerIndex, 5);
  EXPECT_EQ(game.scene.System<engine::SceneLoader>().activeSceneBuildIndex(), 0);
}

}  // namespace
}  // namespace saving_test
