// The autopilot and the wave-pass offer on the real content, from a save at wave 21 with
// diamonds: after three comfortable wins it buys the five-wave pass, otherwise it closes the
// offer; the report marks the passed battle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <vector>
#include <string>

#include "app/sim/Autopilot.h"
#include "app/sim/Campaign.h"
#include "app/sim/Simulator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named after the test and the process, so that runs side by side
// do not share a save. The campaigns are locals of the test bodies and are therefore gone before
// TearDown deletes the folder.
class AutopilotPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("kestrow-autopilot-pass-" +
                                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                          "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The save has to be in place before a test starts its campaign on this folder. This overload
    // throws if the copy fails or the target exists, hence the clearing above.
    fs::copy_file(fs::path(KESTROW_FIXTURES_DIR) / "saves/wave21-ten-diamonds.json", folder / ".json");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // Plays battles, with the given streak of comfortable wins before each, until the offer has
  // come once; returns that battle's record.
  kestrow_sim::WaveRecord PlayUntilOffered(kestrow_sim::Campaign& campaign, int streak, int& offered) {
    // If no offer comes in twelve battles, the last battle's record is returned and offered stays
    // at its old count, which the callers catch by asserting 1.
    kestrow_sim::WaveRecord record;
    std::string error;
    for (int battle = 0; battle < 12; ++battle) {
      engine::Random().Seed(kestrow_sim::BattleSeed(3, battle));
      // Set again before every battle, so that the result of the previous one cannot shift the
      // streak under test.
      campaign.SetComfortableWins(streak);
      // The pilot's count is a running total; a rise across PlayWave means the offer came in this
      // very battle, so the record belongs to it.
      const int before = campaign.pilot().passesOffered();
      EXPECT_TRUE(campaign.PlayWave(record, error)) << error;
      offered = campaign.pilot().passesOffered();
      if (offered > before) break;
    }
    return record;
  }

  fs::path folder;
};

}  // namespace

TEST_F(AutopilotPassTest, AfterThreeComfortableWinsItBuysTheFiveWavePass) {
  kestrow_sim::Campaign campaign(KESTROW_ASSETS_DIR, folder);
  std::string error;
  ASSERT_TRUE(campaign.Start(error)) << error;
  int offered = 0;
  kestrow_sim::WaveRecord record = PlayUntilOffered(campaign, kestrow_sim::Autopilot::kWinsBeforeAPass, offered);
  ASSERT_EQ(offered, 1) << "no offer came in twelve starts";
  EXPECT_EQ(campaign.pilot().passesBought(), 1);
  EXPECT_EQ(record.passedWaves, 5);
  // A pass won at wave 21 leads to wave 26; a lost one leaves the campaign at 21.
  EXPECT_EQ(campaign.NextWave(), record.wave + (record.won ? 5 : 0)) << "a won pass counts five waves";
  std::ostringstream line;
  kestrow_sim::WriteReportLine(line, record);
  // pass_waves is the 14th column (the damage list follows it).
  std::vector<std::string> columns;
  std::istringstream fields(line.str());
  for (std::string field; std::getline(fields, field, ',');) columns.push_back(field);
  // Guards the index below: columns[13] is the 14th column, counted from zero.
  ASSERT_GE(columns.size(), 14u) << line.str();
  EXPECT_EQ(columns[13], "5") << line.str();
}

TEST_F(AutopilotPassTest, WithoutTheStreakItClosesTheOffer) {
  kestrow_sim::Campaign campaign(KESTROW_ASSETS_DIR, folder);
  std::string error;
  ASSERT_TRUE(campaign.Start(error)) << error;
  int offered = 0;
  // One win short of the streak, the closest case that must still refuse.
  kestrow_sim::WaveRecord record = PlayUntilOffered(campaign, kestrow_sim::Autopilot::kWinsBeforeAPass - 1, offered);
  ASSERT_EQ(offered, 1) << "no offer came in twelve starts";
  EXPECT_EQ(campaign.pilot().passesBought(), 0);
  EXPECT_EQ(record.passedWaves, 0);
  EXPECT_EQ(campaign.NextWave(), record.wave + (record.won ? 1 : 0)) << "a normal wave";
}

TEST(AutopilotStreak, OnlyWinsWithTheTowerAboveHalfHealthCount) {
  engine::Scene scene;
  kestrow_sim::Autopilot pilot(scene);
  struct Battle {
    bool won;
    double health;
    int streak;
  };
  // One pilot takes the battles in order, so each expected streak builds on the one before: 1, 2,
  // then exactly half health resets it to 0, a good win makes it 1, and a loss at full health
  // clears it again.
  for (Battle b : {Battle{true, 1.0, 1}, Battle{true, 0.51, 2}, Battle{true, 0.5, 0}, Battle{true, 0.9, 1},
                   Battle{false, 1.0, 0}}) {
    pilot.NoteBattle(b.won, b.health);
    EXPECT_EQ(pilot.comfortableWins(), b.streak) << (b.won ? "won" : "lost") << " at " << b.health;
  }
}
