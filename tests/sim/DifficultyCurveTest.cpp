// The difficulty curve of the authored content, as the autopilot plays it: the first waves are
// won without a single ability, nothing is lost before wave 8, every boss wave up to 20 falls
// within three attempts and the campaign gets past wave 40. A balance change that breaks the
// curve fails here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Campaign.h"
#include "app/sim/Simulator.h"
#include "engine/core/Random.h"
#include "game/Guide/GuideSupport.h"

namespace {

namespace fs = std::filesystem;

class DifficultyCurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("kestrow-curve-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  struct Battle {
    int wave;
    bool won;
  };
  static std::vector<Battle> ReadBattles(const fs::path& csv) {
    std::ifstream in(csv);
    std::vector<Battle> battles;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
      std::stringstream cells(line);
      std::string wave, result;
      std::getline(cells, wave, ',');
      std::getline(cells, result, ',');
      battles.push_back({std::stoi(wave), result == "won"});
    }
    return battles;
  }

  fs::path root;
};

TEST_F(DifficultyCurveTest, TheFirstFourWavesAreWonWithoutAnAbility) {
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    kestrow_sim::Campaign campaign(KESTROW_ASSETS_DIR, root / ("seed-" + std::to_string(seed)));
    std::string error;
    ASSERT_TRUE(campaign.Start(error)) << error;
    campaign.SetAbilitiesAllowed(false);
    // The tutorial has the player fire the knight in the first battle; this measures the balance alone.
    Kestrow::Guide::RemoveGuides(campaign.scene());
    for (int battle = 0; battle < 4; ++battle) {
      engine::Random().Seed(kestrow_sim::BattleSeed(seed, battle));
      kestrow_sim::WaveRecord record;
      ASSERT_TRUE(campaign.PlayWave(record, error)) << error;
      EXPECT_EQ(record.wave, battle + 1) << "seed " << seed;
      EXPECT_TRUE(record.won) << "seed " << seed << ": wave " << record.wave << " lost without abilities";
      EXPECT_EQ(record.abilitiesUsed, 0);
    }
  }
}

TEST_F(DifficultyCurveTest, SeedOneHoldsTheCurveToWaveForty) {
  kestrow_sim::SimulationOptions o;
  o.assets = KESTROW_ASSETS_DIR;
  o.dataFolder = root / "campaign";
  o.reportPath = (root / "campaign.csv").string();
  o.seed = 1;
  o.waves = 55;  // 40 waves and room for the lost battles of the endless phase
  std::ostringstream out, errors;
  ASSERT_EQ(kestrow_sim::RunSimulation(o, out, errors), 0) << errors.str();

  std::vector<Battle> battles = ReadBattles(o.reportPath);
  ASSERT_FALSE(battles.empty());
  std::map<int, int> bossAttempts;
  int reached = 0;
  for (const Battle& b : battles) {
    if (!b.won) EXPECT_GE(b.wave, 8) << "lost wave " << b.wave;
    if (b.wave % 5 == 0 && b.wave <= 20) ++bossAttempts[b.wave];
    if (b.won) reached = std::max(reached, b.wave);
  }
  for (int boss : {5, 10, 15, 20}) {
    EXPECT_GE(bossAttempts[boss], 1) << "boss wave " << boss << " never played";
    EXPECT_LE(bossAttempts[boss], 3) << "boss wave " << boss << " took " << bossAttempts[boss] << " attempts";
  }
  EXPECT_GE(reached, 40) << out.str();
}

}  // namespace
