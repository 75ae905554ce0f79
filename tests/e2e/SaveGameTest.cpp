// Saving on the real content: a won battle is saved and comes back after a restart, the save
// panel saves and deletes, and a damaged save does not stop the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Shop/Purse.h"
#include "game/Stats/Health.h"
#include "game/Guide/PlayerGuide.h"
#include "support/MainScene.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
// Drives whole runs of the game against a data folder and checks the save file from both sides:
// what a run writes, and what the next run restores from it. The fixture owns the folder and
// outlives the runs, while each AppRun owns its content and scene and must be started before use.
// Tests read or tamper with the file between runs or between steps. The controller and purse
// pointers belong to the current scene and have to be looked up again after a reload.
constexpr float kFrame = 1.0f / 60.0f;

// One run of the app: its own content and scene, the data folder shared with the runs before.
struct AppRun {
  // Members are destroyed in reverse order, so the scene goes before the database it was loaded
  // from and the mixer its audio system points to.
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Shop::Purse* purse = nullptr;

  ::testing::AssertionResult Start() {
    // Types are registered before any content is loaded. A test with two runs comes through here
    // twice in one process, so registering again has to be harmless.
    engine::RegisterEngineTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    Kestrow::RegisterGameTypes();
    if (!db.LoadFolder(KESTROW_ASSETS_DIR)) return ::testing::AssertionFailure() << db.ErrorReport();
    // The mixer and the seed are set before the scene is loaded, so sounds and random draws made
    // while it is built already use them.
    scene.System<engine::AudioSystem>().SetMixer(&mixer);
    engine::Random().Seed(2024);
    if (!db.LoadScene("main", scene)) return ::testing::AssertionFailure() << db.ErrorReport();
    testsupport::RemoveGuides(scene);  // these runs play no tutorial
    FindPlayers();
    if (!controller || !purse) return ::testing::AssertionFailure() << "no controller or purse";
    return ::testing::AssertionSuccess();
  }
  // Neither pointer is owned. Call this again after the scene has been reloaded, as the objects
  // they pointed to have been replaced.
  void FindPlayers() {
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    purse = scene.FindWithTag("Player")->GetComponent<Kestrow::Shop::Purse>();
  }
  ~AppRun() { scene.Clear(); }

  void StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame. As a float, 1/60 is slightly too large, so one
    // second divided by it gives just under 60 and would be cut to 59 frames without the rounding.
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) scene.Step(kFrame);
  }
  // Starts a battle and kills every enemy as it appears, until the game is back in the menu.
  bool WinABattle() { return testsupport::WinABattle(scene, *controller); }
  engine::Button& ButtonAt(const char* path) {
    engine::GameObject* o = scene.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<engine::Button>();
  }
  // Find passes over hidden objects, so a null result is taken to mean that the object is not
  // showing.
  bool Shown(const char* path) const { return scene.Find(path) != nullptr; }
};

class SaveGameTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"kestrow-e2e-save-" +
                                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
  // Refers to the path inside data, so it has to be declared after it.
  const fs::path& folder = data.path();

  // Gives an empty string when the file is missing. Binary mode keeps the bytes unchanged, which
  // the comparison with the damaged save needs.
  std::string Read(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(SaveGameTest, AWonBattleIsSavedAndComesBackAfterARestart) {
  double coins = 0;
  {
    AppRun first;
    ASSERT_TRUE(first.Start());
    first.StepSeconds(1);
    // Starts listening only after the run has loaded, so the message found below comes from the
    // won battle.
    engine::LogCapture log;
    ASSERT_TRUE(first.WinABattle());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Saving to " + (folder / ".json").string()));
    ASSERT_EQ(first.controller->GetCurrentWawe(), 2);
    Json file = Json::parse(Read(".json"));
    // Coins paid after the save (the reward for the won wave) go into the next one.
    coins = file["player"]["Kestrow.Shop.Purse"]["coin"].get<double>();
    EXPECT_GT(coins, 0);
    // The stored index counts from 0 and the wave from 1: index 1 is wave 2.
    EXPECT_EQ(file["game-controller"]["Kestrow.Core.ShowHideGameobjects"]["spawnerIndex"], 1);
    EXPECT_EQ(file["player"]["Kestrow.Shop.Purse"]["diamond"], first.purse->GetDiamond());
    EXPECT_EQ(file["lastSceneBuildIndex"], 0);
  }
  AppRun second;
  ASSERT_TRUE(second.Start());
  EXPECT_EQ(second.controller->GetCurrentWawe(), 2) << "restored while the scene was built";
  EXPECT_EQ(second.purse->GetMoney(), coins);
  EXPECT_EQ(second.purse->GetDiamond(), 2);
  second.StepSeconds(1);
  EXPECT_EQ(second.controller->GetCurrentWawe(), 2) << "and not undone when the game starts";
}

TEST_F(SaveGameTest, TheAppGoingToTheBackgroundSavesInTheMenuButNotInABattle) {
  AppRun run;
  ASSERT_TRUE(run.Start());
  run.StepSeconds(1);
  run.scene.BroadcastApplicationPause(true);
  EXPECT_FALSE(fs::exists(folder / ".json")) << "no battle has ended since the start";
  ASSERT_TRUE(run.WinABattle());
  // Winning has just written a save. It is removed so that a file found later could only come from
  // the pause during the battle.
  fs::remove(folder / ".json");
  run.controller->StartGame();
  run.StepSeconds(0.5);
  run.scene.BroadcastApplicationPause(true);
  EXPECT_FALSE(fs::exists(folder / ".json")) << "in the middle of a battle";
}

TEST_F(SaveGameTest, TheSavePanelSavesAndDeletingRestartsANewGame) {
  AppRun run;
  ASSERT_TRUE(run.Start());
  run.StepSeconds(1);
  ASSERT_TRUE(run.WinABattle());
  fs::remove(folder / ".json");

  run.ButtonAt("Battle Canvas/Save Button").Click();
  run.StepSeconds(0.1);
  ASSERT_TRUE(run.Shown("Panels/Save Load Panel"));
  run.ButtonAt("Panels/Save Load Panel/Save Button").Click();
  // Checked without stepping a frame: the save is written within the click itself.
  EXPECT_TRUE(fs::exists(folder / ".json"));
  EXPECT_TRUE(run.Shown("Panels/Save Load Panel/Saved Text"));
  run.StepSeconds(1.1);
  EXPECT_FALSE(run.Shown("Panels/Save Load Panel/Saved Text"));

  run.ButtonAt("Panels/Save Load Panel/Delete Button").Click();
  run.StepSeconds(0.1);
  run.ButtonAt("Panels/Save Load Panel/Delete Game Panel/First Panel/Yes Button").Click();
  run.StepSeconds(0.1);
  run.ButtonAt("Panels/Save Load Panel/Delete Game Panel/Second Panel/Yes Button").Click();
  EXPECT_TRUE(run.Shown("Panels/Save Load Panel/Delete Game Panel/Restart Panel"));
  EXPECT_FALSE(fs::exists(folder / ".json"));

  run.StepSeconds(2.1);
  // The first load called the database directly and is not counted by SceneLoader, so 1 means
  // exactly one reload.
  EXPECT_EQ(run.scene.System<engine::SceneLoader>().loadCount(), 1);
  // The reload replaced the controller and the purse, so the pointers kept since Start must be
  // renewed before they are read.
  run.FindPlayers();
  EXPECT_EQ(run.controller->GetCurrentWawe(), 1) << "a new game";
  EXPECT_EQ(run.purse->GetDiamond(), 0);
  EXPECT_FALSE(run.Shown("Panels/Save Load Panel"));
  EXPECT_NE(run.scene.FindObjectOfType<Kestrow::Guide::PlayerGuide>(true), nullptr) << "a new game has its tutorial";
  testsupport::RemoveGuides(run.scene);
  run.StepSeconds(1);
  ASSERT_TRUE(run.WinABattle()) << "the reloaded scene plays";
  EXPECT_EQ(run.controller->GetCurrentWawe(), 2);
  EXPECT_TRUE(fs::exists(folder / ".json"));
}

TEST_F(SaveGameTest, ADamagedSaveIsKeptAsideAndTheGameStartsFromItsBackup) {
  {
    AppRun first;
    ASSERT_TRUE(first.Start());
    first.StepSeconds(1);
    ASSERT_TRUE(first.WinABattle());
    ASSERT_TRUE(first.WinABattle());  // the second save keeps the first as the backup
  }
  // Cutting the text after 40 bytes leaves its outermost object unclosed, so it no longer parses.
  const std::string damaged = Read(".json").substr(0, 40);
  // The temporary stream closes at the end of this statement, so the cut text is on disk before
  // the second run reads it.
  std::ofstream(folder / ".json", std::ios::binary | std::ios::trunc) << damaged;

  engine::LogCapture log;
  AppRun second;
  ASSERT_TRUE(second.Start());
  EXPECT_EQ(second.controller->GetCurrentWawe(), 2) << "the backup holds the first won battle";
  EXPECT_EQ(Read(".json.corrupt-1"), damaged);
  second.StepSeconds(1);
  ASSERT_TRUE(second.WinABattle());
  // The backup restored index 1 and this win adds one. Parsing the file also shows that a whole
  // save has taken the place of the damaged one.
  EXPECT_EQ(Json::parse(Read(".json"))["game-controller"]["Kestrow.Core.ShowHideGameobjects"]["spawnerIndex"], 2);
}

}  // namespace
