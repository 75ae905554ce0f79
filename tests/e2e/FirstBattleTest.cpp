/*
 * Plays the first wave on the real content with every enemy struck down as soon as it appears, so
 * the outcome depends on the flow of the game and not on the strength of the characters. The
 * fixture loads the main scene into a folder of its own and keeps pointers to the controller and
 * the purse. The main test then follows the round trip from menu to battle and back, checking
 * screens, music, rewards and the save on the way. A second test sets the enemy power on the
 * controller and reads it back through the stats code.
 */
#include <gtest/gtest.h>

#include "support/MainScene.h"
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiTypes.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Stats/EnemyPowerRate.h"
#include "game/Stats/Health.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// The real content and the main scene, played headless.
class FirstBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("kestrow-e2e-first-battle-" + std::to_string(::getpid()));
    // The folder is created and bound before the scene loads, so the scene starts on an empty
    // store and not on a save left elsewhere.
    fs::create_directories(folder);
    engine::BindDefaultKeyValueStore(folder);
    ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 2024));
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    purse = scene.FindWithTag("Player")->GetComponent<Kestrow::Shop::Purse>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(purse, nullptr);
  }
  void TearDown() override {
    scene.Clear();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  fs::path folder;
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Shop::Purse* purse = nullptr;
};

}  // namespace

TEST_F(FirstBattleTest, WaveOneIsWonAndTheMenuComesBackAtWaveTwo) {
  for (int i = 0; i < 60; ++i) scene.Step(kFrame);
  ASSERT_TRUE(controller->isInMenu);
  ASSERT_EQ(controller->GetCurrentWawe(), 1);
  // Read before the battle so that the check after it measures the gain, whatever a new game
  // starts with.
  int diamonds = purse->GetDiamond();

  EXPECT_EQ(scene.Find("Battle Bars"), nullptr) << "battle-only objects are hidden in the menu";
  EXPECT_NE(scene.Find("Battle Canvas/Start Wawe Button"), nullptr);

  controller->StartGame();
  EXPECT_FALSE(controller->isInMenu);
  EXPECT_NE(scene.Find("Battle Bars/Wave Bar"), nullptr);
  EXPECT_EQ(scene.Find("Battle Canvas/Start Wawe Button"), nullptr);
  // Every enemy falls the moment it appears; the tower is never reached.
  int killed = 0;
  bool victoryShown = false;
  // At most 7200 frames, two minutes of stepping; a battle that hangs fails on the assertion after
  // the loop instead of blocking the run.
  for (int frame = 0; frame < 60 * 120 && !(controller->isInMenu && controller->isSaveable); ++frame) {
    scene.Step(kFrame);
    for (engine::GameObject* enemy : scene.FindGameObjectsWithTag("Enemy")) {
      auto* health = enemy->GetComponent<Kestrow::Stats::Health>();
      // A dead enemy keeps its tag for some frames, so without this test it would be struck and
      // counted again and the total of eight would not hold.
      if (health && !health->IsDead()) {
        health->TakeDamage(nullptr, 1e9);
        ++killed;
      }
    }
    victoryShown = victoryShown || scene.Find("victory") != nullptr;
  }

  ASSERT_TRUE(controller->isInMenu) << "the battle never ended";
  EXPECT_EQ(controller->GetCurrentWawe(), 2);
  EXPECT_EQ(purse->GetDiamond(), diamonds + 2);
  EXPECT_EQ(killed, 8) << "the first plan sends eight enemies";
  EXPECT_TRUE(victoryShown);
  EXPECT_NE(scene.Find("victory"), nullptr) << "the report is still there to be read in the menu";
  EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Kestrow::Saving::SavingWrapper>()->saveCount, 1);
  EXPECT_EQ(mixer.PlayCount("victory.ogg"), 1);
  EXPECT_NE(mixer.FindPlaying("music_menu.ogg"), nullptr);
  EXPECT_EQ(mixer.FindPlaying("music_battle.ogg"), nullptr);
  EXPECT_GT(controller->GetEnemyPowerRate(), 0.99) << "the won wave grew the enemies";
  EXPECT_EQ(scene.Find("Battle Bars"), nullptr);
  EXPECT_NE(scene.Find("Battle Canvas/Start Wawe Button"), nullptr);
  // 300 frames, five seconds in the menu, by which time the report must be gone without a touch.
  for (int i = 0; i < 60 * 5; ++i) scene.Step(kFrame);
  EXPECT_EQ(scene.Find("victory"), nullptr) << "the report clears itself in time";
}

TEST_F(FirstBattleTest, TheFirstBattleAfterAStartReadsThisGamesEnemyPower) {
  // As a restored late game would have it; nothing has been spawned yet, so only the scene's
  // own characters (which wake before the controller) have looked for the rate.
  controller->enemyPowerRate = 2.5;
  // The rate must be that of the controller in the current scene. A value remembered from the
  // earlier lookup, before the controller woke, would miss the 2.5 set above.
  EXPECT_DOUBLE_EQ(Kestrow::Stats::CurrentEnemyPowerRate(), 2.5);
}
