// The wave pass and the pause on the real content: a five-wave pass bought from a save at wave
// 21 and won moves the game to wave 26 with the enemies grown five times; a battle paused,
// continued and then abandoned leaves the wave where it was and writes no save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Shop/Purse.h"
#include "game/Stats/EnemyUpgradeSystem.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "support/MainScene.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

class WavePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A game saved in the menu before wave 21, with diamonds to spend.
    fs::copy_file(fs::path(KESTROW_FIXTURES_DIR) / "saves/wave21-ten-diamonds.json", data.path() / ".json");
    ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 2024));
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    purse = scene.FindWithTag("Player")->GetComponent<Kestrow::Shop::Purse>();
    ASSERT_EQ(controller->currentEnemySpawnerIndex, 20);
    ASSERT_EQ(purse->GetDiamond(), 10);
    StepSeconds(1);
  }
  void TearDown() override {
    scene.Clear();
  }

  void StepSeconds(double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) scene.Step(kFrame);
  }
  engine::Button& ButtonAt(const std::string& path) {
    engine::GameObject* o = scene.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<engine::Button>();
  }
  bool Shown(const std::string& path) const { return scene.Find(path) != nullptr; }
  // Every enemy falls as it appears, until the menu is back.
  bool WinTheBattle() {
    for (int frame = 0; frame < 60 * 180; ++frame) {
      if (controller->isInMenu && controller->isSaveable) return true;
      scene.Step(kFrame);
      testsupport::FellEveryEnemy(scene);
    }
    return false;
  }

  testsupport::TempDataFolder data{"kestrow-e2e-wave-pass"};  // saves and settings of this test only
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Shop::Purse* purse = nullptr;
};

const std::string kPass = "Panels/Wawe Pass Panel";
const std::string kPause = "Panels/Pause Panel";

}  // namespace

TEST_F(WavePassTest, AWonFiveWavePassCountsFiveWavesAndAnAbandonedBattleNone) {
  const double powerBefore = controller->baseEnemyStats->GetDamageRate();
  // The start button offers the pass on a lucky roll; here the offer comes as it would.
  scene.Find("Panels")->transform().Find("Wawe Pass Panel")->gameObject().SetActive(true);
  controller->StartGame();
  StepSeconds(0.1);
  ASSERT_TRUE(Shown(kPass));
  EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr) << "the battle waits for the choice";
  ButtonAt(kPass + "/Frame/Five Wave Button").Click();
  EXPECT_FALSE(Shown(kPass));
  EXPECT_EQ(purse->GetDiamond(), 7);
  StepSeconds(0.1);
  ASSERT_TRUE(Shown("Battle Canvas/Wave Pass Info"));
  EXPECT_EQ(scene.Find("Battle Canvas/Wave Pass Info/Power Rate Text")->GetComponent<engine::Text>()->text, "25%");

  ASSERT_TRUE(WinTheBattle());
  EXPECT_EQ(controller->currentEnemySpawnerIndex, 25);
  EXPECT_EQ(purse->GetDiamond(), 9) << "a won pass pays the 2 diamonds of one wave";
  // Grown once for each of the five waves, by the strength table's percentage of that wave.
  double grown = powerBefore;
  ASSERT_NE(controller->GetUpgradeSystem(), nullptr);
  for (int i = 0; i < 5; ++i)
    grown *= double(1.0f + controller->GetUpgradeSystem()->SelectStrentghPercen(21 + i) / 100.0f);
  EXPECT_NEAR(controller->baseEnemyStats->GetDamageRate(), grown, grown * 1e-12);
  const double powerAfterPass = controller->baseEnemyStats->GetDamageRate();

  // Pause, continue, pause again and abandon.
  engine::LogCapture log;
  controller->StartGame();
  StepSeconds(3);
  ButtonAt("Battle Canvas/Play Stop Button").Click();
  StepSeconds(0.1);
  ASSERT_TRUE(Shown(kPause));
  EXPECT_EQ(scene.time().timeScale, 0);
  ButtonAt(kPause + "/Frame/Continue Button").Click();
  EXPECT_EQ(scene.time().timeScale, 1);
  StepSeconds(1);
  ButtonAt("Battle Canvas/Play Stop Button").Click();
  StepSeconds(0.1);
  ButtonAt(kPause + "/Frame/Back Menu Button").Click();
  StepSeconds(3);
  EXPECT_TRUE(controller->isInMenu);
  EXPECT_EQ(controller->currentEnemySpawnerIndex, 25);
  EXPECT_EQ(purse->GetDiamond(), 9);
  EXPECT_EQ(controller->baseEnemyStats->GetDamageRate(), powerAfterPass);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Saving to")) << "an abandoned battle is not saved";
  EXPECT_FALSE(Shown("defeat"));
}
