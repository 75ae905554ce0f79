// The autopilot follows a new campaign's tutorial as a player would: the first battle is not
// held by the knight's step (it touches the knight and aims), and once the upgrade guide shows
// after a win it touches each highlight in turn until the guide is done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/sim/Campaign.h"
#include "engine/core/Scene.h"
#include "game/Guide/PlayerGuide.h"
#include "game/Guide/UpgradeGuide.h"

namespace {
namespace fs = std::filesystem;
}

TEST(AutopilotGuideTest, TheTutorialOfANewCampaignIsFollowedToItsEnd) {
  fs::path folder = fs::temp_directory_path() / ("kestrow-autopilot-guides-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  {
    kestrow_sim::Campaign campaign(KESTROW_ASSETS_DIR, folder);
    std::string error;
    ASSERT_TRUE(campaign.Start(error)) << error;
    engine::Scene& scene = campaign.scene();
    auto* playerGuide = scene.FindObjectOfType<Kestrow::Guide::PlayerGuide>(true);
    ASSERT_NE(playerGuide, nullptr) << "a new campaign has its tutorial";
    // The knight's step would hold the first battle for good (the campaign then fails the wait)
    // unless the autopilot touches the knight.
    kestrow_sim::WaveRecord record;
    ASSERT_TRUE(campaign.PlayWave(record, error)) << error;
    EXPECT_TRUE(record.won);
    EXPECT_EQ(scene.FindObjectOfType<Kestrow::Guide::PlayerGuide>(true), nullptr) << "its work is done";
    for (int i = 0; i < 2 && scene.FindObjectOfType<Kestrow::Guide::UpgradeGuide>(true); ++i)
      ASSERT_TRUE(campaign.PlayWave(record, error)) << error;
    EXPECT_EQ(scene.FindObjectOfType<Kestrow::Guide::UpgradeGuide>(true), nullptr) << "the upgrade guide was followed";
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}
