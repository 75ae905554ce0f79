// Wave 1 on the authored content, fought for real: the starters around the tower against the
// first wave plan, with a seeded random source.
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
#include "game/Combat/Projectile.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Stats/Health.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// Both tests share this fixture: SetUp loads the main scene into a private data folder, PlayBattle
// runs one battle and returns what it saw, and the test bodies judge the result.
class CombatBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run side by side out of each other's
    // saved data.
    folder = fs::temp_directory_path() / ("kestrow-e2e-combat-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The store is bound before the scene loads, so that anything the scene reads or writes
    // through the default store lands in this folder.
    engine::BindDefaultKeyValueStore(folder);
    ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 2024));
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    towerHealth = scene.FindWithTag("Tower")->GetComponent<Kestrow::Stats::Health>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(towerHealth, nullptr);
    for (int i = 0; i < 60; ++i) scene.Step(kFrame);
    ASSERT_TRUE(controller->isInMenu);
  }
  void TearDown() override {
    scene.Clear();
    // With an error code passed in, a failed removal is reported there instead of being thrown out
    // of TearDown.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // What a battle showed on the way, sampled every frame.
  struct Seen {
    // Starts far above any real health so that the first sampled frame replaces it.
    double lowestTowerHealth = 1e300;
    // Two shots stuck in the same frame add two, so this is a sum over shots and frames. Its size
    // means little; the test only asks whether it is above zero.
    int stuckShots = 0;        // frames with a shot stuck in the ground
    int spinningEnemies = 0;   // frames with a dead enemy still on the field
    bool lost = false;
  };

  // Plays until the menu is fully back (at most `seconds` of game time).
  Seen PlayBattle(double seconds) {
    Seen seen;
    controller->StartGame();
    // Both flags must be set to stop, so a menu that is up but not yet saveable keeps the loop
    // going. Running out of frames also returns normally, which is why the tests assert isInMenu
    // afterwards.
    for (int frame = 0; frame < int(seconds / kFrame) && !(controller->isInMenu && controller->isSaveable); ++frame) {
      scene.Step(kFrame);
      seen.lowestTowerHealth = std::min(seen.lowestTowerHealth, towerHealth->GetHealthPoints());
      // Kept once seen, because the defeat report may be gone again by the last frame.
      seen.lost = seen.lost || scene.Find("defeat") != nullptr;
      for (engine::GameObject* o : scene.FindGameObjectsWithTag("Projectile")) {
        auto* shot = o->GetComponent<Kestrow::Combat::Projectile>();
        if (shot && shot->isStucked) ++seen.stuckShots;
      }
      for (engine::GameObject* e : scene.FindGameObjectsWithTag("Enemy"))
        if (e->GetComponent<Kestrow::Stats::Health>()->IsDead()) ++seen.spinningEnemies;
    }
    return seen;
  }

  fs::path folder;
  // Members are destroyed in reverse order, so the scene goes before the database and the mixer it
  // was loaded with.
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Stats::Health* towerHealth = nullptr;
};

}  // namespace

TEST_F(CombatBattleTest, TheStartersAloneWinWaveOne) {
  Seen seen = PlayBattle(180);

  ASSERT_TRUE(controller->isInMenu) << "the battle never ended";
  EXPECT_FALSE(seen.lost);
  EXPECT_EQ(controller->GetCurrentWawe(), 2) << "wave 1 was won";
  EXPECT_GT(seen.lowestTowerHealth, 0);
  EXPECT_GT(seen.spinningEnemies, 0) << "dead enemies spin for a moment before they go";
  EXPECT_GT(seen.stuckShots, 0) << "the knight's blades stick in the ground";
  EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);
}

TEST_F(CombatBattleTest, WithoutTheStartersTheTowerFalls) {
  // Empties every character slot; the frame stepped next lets the removal take effect before the
  // check that no character is left.
  for (auto* slot : scene.FindObjectsOfType<Kestrow::Core::CharacterButtonControl>()) slot->ResetCurrentUser(true);
  scene.Step(kFrame);
  ASSERT_EQ(scene.FindWithTag("Ent"), nullptr);
  Seen seen = PlayBattle(600);

  ASSERT_TRUE(controller->isInMenu) << "the battle never ended";
  EXPECT_TRUE(seen.lost);
  EXPECT_EQ(controller->GetCurrentWawe(), 1) << "a lost wave is played again";
  // Exactly zero: the health stops there even when the last hit was larger than what remained.
  EXPECT_EQ(seen.lowestTowerHealth, 0);
}
