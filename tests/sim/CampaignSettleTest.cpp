// The campaign waits for the menu to settle after a battle, but a player who starts the next
// wave while something of the last one is still on the screen (the snow ent's flakes fall for
// seconds after the battle) must not stall it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/sim/Campaign.h"
#include "app/sim/WaveRecord.h"
#include "engine/core/Scene.h"

namespace {

namespace fs = std::filesystem;

TEST(CampaignSettleTest, ALeftoverThatOutlastsTheMenuDoesNotStallTheCampaign) {
  const fs::path folder = fs::temp_directory_path() / ("kestrow-campaign-settle-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  kestrow_sim::Campaign campaign(KESTROW_ASSETS_DIR, folder);
  std::string error;
  ASSERT_TRUE(campaign.Start(error)) << error;
  // Something that goes only long after any menu visit is over.
  engine::Scene& scene = campaign.scene();
  scene.Destroy(scene.CreateObject("lingering flake"), 1e6f);

  kestrow_sim::WaveRecord first;
  ASSERT_TRUE(campaign.PlayWave(first, error)) << error;
  EXPECT_EQ(first.wave, 1);
  EXPECT_TRUE(first.won);
  kestrow_sim::WaveRecord second;
  ASSERT_TRUE(campaign.PlayWave(second, error)) << error;
  EXPECT_EQ(second.wave, 2) << "the battle the player had already started is the next one recorded";
  EXPECT_GT(second.enemies, 0);

  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
