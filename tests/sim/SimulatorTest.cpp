// The campaign simulator on the authored content: the autopilot's first waves, the same seed
// giving the same campaign, and a campaign split by --resume going on as it would have.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Autopilot.h"
#include "app/sim/Simulator.h"
#include "engine/core/Json.h"

namespace {

namespace fs = std::filesystem;
using kestrow_sim::SimulationOptions;

class SimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("kestrow-sim-" +
                                        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                        "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  SimulationOptions Options(const std::string& name, int waves) {
    SimulationOptions o;
    o.assets = KESTROW_ASSETS_DIR;
    o.dataFolder = root / name;
    o.reportPath = (root / (name + ".csv")).string();
    o.waves = waves;
    o.seed = 1;
    return o;
  }
  int Run(const SimulationOptions& o) {
    std::ostringstream out;
    errors.str("");
    int code = kestrow_sim::RunSimulation(o, out, errors);
    progress = out.str();
    return code;
  }
  static std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> cells;
      std::stringstream cellsOf(line);
      for (std::string cell; std::getline(cellsOf, cell, ',');) cells.push_back(cell);
      rows.push_back(cells);
    }
    return rows;
  }
  // The report without its wall-clock column, the one thing a second run cannot repeat.
  static std::vector<std::vector<std::string>> WithoutWallTime(std::vector<std::vector<std::string>> rows) {
    for (auto& row : rows)
      if (row.size() > 3) row.erase(row.begin() + 3);
    return rows;
  }
  static engine::Json SaveOf(const fs::path& folder) {
    std::ifstream in(folder / ".json");
    return engine::Json::parse(in, nullptr, false);
  }

  fs::path root;
  std::string progress;
  std::ostringstream errors;
};

}  // namespace

TEST_F(SimulatorTest, TheAutopilotWinsTheFirstFiveWavesAndASeedRepeatsItsCampaign) {
  ASSERT_EQ(Run(Options("first", 5)), 0) << errors.str();
  auto first = ReadCsv(Options("first", 5).reportPath);
  ASSERT_EQ(first.size(), 6u) << "a header and a line per wave";
  EXPECT_EQ(first[0][0], "wave");
  EXPECT_EQ(first[0][3], "wall_ms");
  for (int wave = 1; wave <= 5; ++wave) {
    SCOPED_TRACE(wave);
    const auto& row = first[size_t(wave)];
    ASSERT_EQ(row.size(), 16u);
    EXPECT_EQ(row[0], std::to_string(wave));
    EXPECT_EQ(row[1], "won");
    EXPECT_GT(std::stod(row[2]), 10) << "a wave takes its time in game seconds";
    EXPECT_GT(std::stoi(row[4]), 0) << "enemies came";
    EXPECT_GT(std::stod(row[7]), 0) << "the tower stands";
    // "BomberEnt:965.0|FlameEnt:1307.5|...": each starter hit something.
    std::string damage = row[15];
    for (const char* starter : {"FlameEnt:", "KnightEnt:", "BomberEnt:"})
      EXPECT_NE(damage.find(starter), std::string::npos) << starter << " in " << damage;
  }
  double spent = 0;
  for (int wave = 1; wave <= 5; ++wave) spent += std::stod(first[size_t(wave)][11]);
  EXPECT_GT(spent, 0) << "the autopilot shops between battles";
  EXPECT_GT(std::stod(first[5][5]) + spent, std::stod(first[1][5])) << "coins were earned";
  EXPECT_GE(std::stod(first[5][5]), kestrow_sim::Autopilot::kReserveCoins) << "a reserve is kept";
  EXPECT_GE(std::stoi(first[5][12]), 3) << "the starters are owned";
  // Before wave 10 the strength table grows the enemies by 3 % per won wave.
  for (int wave = 2; wave <= 5; ++wave)
    EXPECT_NEAR(std::stod(first[size_t(wave)][9]) / std::stod(first[size_t(wave) - 1][9]), 1.03, 1e-5) << wave;
  EXPECT_EQ(first[1][10], "English");
  EXPECT_EQ(first[5][10], "Turkish") << "the autopilot switched the language";
  EXPECT_NE(progress.find("[5/5] wave 5 won"), std::string::npos) << progress;

  ASSERT_EQ(Run(Options("second", 5)), 0) << errors.str();
  EXPECT_EQ(WithoutWallTime(ReadCsv(Options("second", 5).reportPath)), WithoutWallTime(first));

  SimulationOptions other = Options("other-seed", 5);
  other.seed = 2;
  ASSERT_EQ(Run(other), 0) << errors.str();
  EXPECT_NE(WithoutWallTime(ReadCsv(other.reportPath)), WithoutWallTime(first)) << "another seed, another campaign";
}

TEST_F(SimulatorTest, AResumedCampaignGoesOnAsIfItHadNotStopped) {
  // The resumed battle is an ordinary wave: a boss's reward box pays coins or diamonds by a draw
  // that follows the battle's timing, which a restart may shift.
  ASSERT_EQ(Run(Options("whole", 4)), 0) << errors.str();

  SimulationOptions split = Options("split", 3);
  ASSERT_EQ(Run(split), 0) << errors.str();
  split.waves = 1;
  split.resume = true;
  split.seed.reset();  // the campaign keeps its own
  ASSERT_EQ(Run(split), 0) << errors.str();

  auto whole = ReadCsv(Options("whole", 4).reportPath);
  auto resumed = ReadCsv(split.reportPath);
  ASSERT_EQ(resumed.size(), whole.size()) << "the resumed run appends to the report";
  auto first = WithoutWallTime(resumed), second = WithoutWallTime(whole);
  for (size_t line = 0; line <= 3; ++line)
    EXPECT_EQ(first[line], second[line]) << "the battles before the stop are the same, to the game second";
  // After the restart the placed characters answer their stats at the level they were upgraded
  // to, while a running game still holds the level it cached before the menu's upgrade; so the
  // battles go the same way but not to the same coin.
  for (size_t line = 4; line < first.size(); ++line) {
    EXPECT_EQ(first[line][0], second[line][0]);
    EXPECT_EQ(first[line][1], second[line][1]);
  }
  engine::Json a = SaveOf(root / "whole"), b = SaveOf(root / "split");
  ASSERT_FALSE(a.is_discarded());
  ASSERT_FALSE(b.is_discarded());
  // The welcome givers of the campaign's session paid once, not once per run of the simulator.
  const double coinsA = a["player"]["Kestrow.Shop.Purse"]["coin"].get<double>();
  const double coinsB = b["player"]["Kestrow.Shop.Purse"]["coin"].get<double>();
  EXPECT_NEAR(coinsA, coinsB, 60) << "one welcome bonus, not two";
  a["player"]["Kestrow.Shop.Purse"].erase("coin");
  b["player"]["Kestrow.Shop.Purse"].erase("coin");
  EXPECT_EQ(a, b) << "the same save but for a few coins: levels, purchases, wave and enemy power";
}

// The game saves during every battle; a run killed in its first one leaves that save behind. The
// campaign record is there from before the first battle, so the folder can be resumed.
TEST_F(SimulatorTest, ACampaignKilledInItsFirstBattleCanBeResumed) {
  SimulationOptions killed = Options("killed", 0);  // the record written, then "killed"
  ASSERT_EQ(Run(killed), 0) << errors.str();
  SimulationOptions oneBattle = Options("one", 1);
  ASSERT_EQ(Run(oneBattle), 0) << errors.str();
  fs::copy_file(oneBattle.dataFolder / ".json", killed.dataFolder / ".json");  // the game's own save

  SimulationOptions fresh = Options("killed", 1);
  EXPECT_EQ(Run(fresh), 2) << "a folder with a campaign in it is not started afresh";
  killed.resume = true;
  killed.waves = 1;
  ASSERT_EQ(Run(killed), 0) << errors.str();
  EXPECT_NE(progress.find("wave 2"), std::string::npos) << "goes on from the saved battle: " << progress;
}

TEST_F(SimulatorTest, AFolderThatHoldsAGameIsNotOverwrittenAndNothingElseIsResumed) {
  SimulationOptions o = Options("kept", 1);
  fs::create_directories(o.dataFolder);
  std::ofstream(o.dataFolder / ".json") << "{\"player\": {}}";
  EXPECT_EQ(Run(o), 2);
  EXPECT_NE(errors.str().find("--resume"), std::string::npos) << errors.str();
  std::ifstream kept(o.dataFolder / ".json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{\"player\": {}}") << "the save is untouched";

  SimulationOptions nothing = Options("empty", 1);
  nothing.resume = true;
  EXPECT_EQ(Run(nothing), 2);
  EXPECT_NE(errors.str().find("no simulated campaign"), std::string::npos) << errors.str();

  SimulationOptions noFolder = Options("x", 1);
  noFolder.dataFolder.clear();
  EXPECT_EQ(Run(noFolder), 2);
}
