// The autopilot's use of an ability that drops on points of its own (the archer's arrow rain):
// nothing to aim, so it fires it from the slot once enemies are in reach.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/sim/Campaign.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Shop/Purse.h"
#include "game/Stats/BaseStats.h"

namespace {

namespace fs = std::filesystem;

TEST(AutopilotAbilityTest, FiresTheArrowRainFromItsSlot) {
  fs::path folder = fs::temp_directory_path() / ("kestrow-autopilot-ability-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  {
    kestrow_sim::Campaign campaign(KESTROW_ASSETS_DIR, folder);
    std::string error;
    ASSERT_TRUE(campaign.Start(error)) << error;
    engine::Scene& scene = campaign.scene();
    // The archer alone on the field: whatever ability is used is its own.
    int placed = 0;
    for (auto* slot : scene.FindObjectsOfType<Kestrow::Core::CharacterButtonControl>()) {
      if (!slot->GetCurrentUser()) continue;
      if (placed++ == 0) slot->BuyCharacter(*scene.assets()->FindTemplate("ents/archer-ent"));
      else slot->ResetCurrentUser(true);
    }
    scene.FindWithTag("Player")->GetComponent<Kestrow::Shop::Purse>()->coin = 0;  // nothing to shop
    engine::Random().Seed(3);
    kestrow_sim::WaveRecord record;
    ASSERT_TRUE(campaign.PlayWave(record, error)) << error;
    EXPECT_GT(record.abilitiesUsed, 0) << "the arrow rain was fired";
    EXPECT_GT(record.damageByCharacter["ArcherEnt"], 0);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
