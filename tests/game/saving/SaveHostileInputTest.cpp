// Saves edited to poison the game: numbers that overflow the wave count, rates that turn rewards
// negative or every enemy endless, and captures that JSON cannot carry.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "game/Saving/SaveFile.h"
#include "tests/game/saving/SaveWorld.h"

namespace saving_test {
namespace {

using Kestrow::Core::ShowHideGameobjects;
using Kestrow::Stats::InfinitiveData;

constexpr int kMaxIndex = ShowHideGameobjects::kMaxWaveIndex;

// The members go in as raw JSON without outer braces, and the three closing braces end the
// component, the object and the file.
std::string ControllerEntry(const std::string& members) {
  return R"({"game-controller": {"Kestrow.Core.ShowHideGameobjects": {)" + members + "}}}";
}
// The rates are stored as JSON text inside a JSON string. Dumping the inner text as a Json string
// adds the quotes and escapes, so "damage": 1e308 ends up as "{\"damage\": 1e308}" in the file.
std::string TowerRates(const std::string& rates) {
  return R"({"tower": {"Kestrow.Stats.BaseStats": {"Tower1": {"powerData": )" + Json("{" + rates + "}").dump() +
         "}}}}";
}

struct PoisonCase {
  const char* name;
  std::string file;
  std::function<bool(SaveWorld&)> kept;  // the value the game had is still there
};

class PoisonedValue : public ::testing::TestWithParam<PoisonCase> {};

// The order matters: the file is in place first, the world is built without waking, the fields get
// recognisable values, and Wake then loads over them. Had the world woken at once, these
// assignments would come after the load and hide whatever it did.
TEST_P(PoisonedValue, IsRefusedWithAConsoleLineAndTheCurrentValueKept) {
  SaveFolder folder;
  folder.Put(".json", GetParam().file);
  engine::LogCapture log;
  SaveWorld w(false);
  w.controller->currentEnemySpawnerIndex = 3;
  w.controller->enemyPowerRate = 1.5;
  w.controller->reward = 250;
  w.towerScaling.data = {2, 2, 2, 2};
  w.Wake();
  EXPECT_TRUE(GetParam().kept(w));
  // At least one warning is enough; the test does not fix how many lines a refused value produces.
  EXPECT_GT(log.Count(engine::LogLevel::Warning), 0u);
}

// The predicates compare exactly, since a refused value must leave the field untouched. Each looks
// at a single field, so a case shows the fate of its own poisoned number and not of the rest of
// the entry.
bool IndexKept(SaveWorld& w) { return w.controller->currentEnemySpawnerIndex == 3; }
bool PowerRateKept(SaveWorld& w) { return w.controller->enemyPowerRate == 1.5; }
bool RewardKept(SaveWorld& w) { return w.controller->reward == 250; }
bool TowerRatesKept(SaveWorld& w) { return w.towerScaling.GetData() == InfinitiveData{2, 2, 2, 2}; }

// 2147483632 is INT_MAX less 15: one pass of 15 waves would land on INT_MAX, and the wave number,
// one above the index, would no longer fit an int. NaN is given as a string because bare NaN is
// not JSON. 1e308 is still a finite double, so a check for infinity alone would let it through,
// and 1.0000001e100 lies just above the accepted 1e100. The case names become part of the test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Saves, PoisonedValue,
    ::testing::Values(
        PoisonCase{"IndexIntMax", ControllerEntry(R"("spawnerIndex": 2147483647)"), IndexKept},
        PoisonCase{"IndexIntMaxLessAPass", ControllerEntry(R"("spawnerIndex": 2147483632)"), IndexKept},
        PoisonCase{"IndexJustAboveTheBound",
                   ControllerEntry("\"spawnerIndex\": " + std::to_string(int64_t(kMaxIndex) + 1)), IndexKept},
        PoisonCase{"PowerRateNegative", ControllerEntry(R"("spawnerIndex": 3, "enemyPowerRate": -5)"), PowerRateKept},
        PoisonCase{"PowerRateZero", ControllerEntry(R"("spawnerIndex": 3, "enemyPowerRate": 0)"), PowerRateKept},
        PoisonCase{"PowerRateEndless", ControllerEntry(R"("spawnerIndex": 3, "enemyPowerRate": 1e300)"),
                   PowerRateKept},
        PoisonCase{"PowerRateNaNText", ControllerEntry(R"("spawnerIndex": 3, "enemyPowerRate": "NaN")"),
                   PowerRateKept},
        PoisonCase{"RewardNegative", ControllerEntry(R"("spawnerIndex": 3, "lastCoinGained": -5)"), RewardKept},
        PoisonCase{"ScalingRateEndless", TowerRates(R"("damage": 1e308)"), TowerRatesKept},
        PoisonCase{"ScalingRateNegative", TowerRates(R"("health": -5)"), TowerRatesKept},
        PoisonCase{"ScalingRateZero", TowerRates(R"("upgradeCost": 0)"), TowerRatesKept},
        PoisonCase{"ScalingRateAboveTheBound", TowerRates(R"("abilityDamage": 1.0000001e100)"), TowerRatesKept}),
    [](const auto& info) { return std::string(info.param.name); });

// Counterpart of the refused cases: the limits are inclusive. The largest index, a rate of 1e100
// and a reward of 0 load as written, and 1e-300 shows that a rate may be tiny as long as it is
// above zero.
TEST(PoisonedValue, TheBoundsThemselvesAreAccepted) {
  SaveFolder folder;
  folder.Put(".json", R"({"game-controller": {"Kestrow.Core.ShowHideGameobjects": {"spawnerIndex": )" +
                          std::to_string(kMaxIndex) + R"(, "enemyPowerRate": 1e100, "lastCoinGained": 0}},
                          "tower": {"Kestrow.Stats.BaseStats": {"Tower1": {"powerData":
                            "{\"damage\": 1e100, \"abilityDamage\": 1e-300, \"health\": 3, \"upgradeCost\": 4}"}}}})");
  SaveWorld w;
  EXPECT_EQ(w.controller->currentEnemySpawnerIndex, kMaxIndex);
  EXPECT_EQ(w.controller->enemyPowerRate, 1e100);
  EXPECT_EQ(w.controller->reward, 0);
  EXPECT_EQ(w.towerScaling.GetData(), (InfinitiveData{1e100, 1e-300, 3, 4}));
}

// From near the largest index, a won battle that counted for 15 waves stops at the bound; the
// wave numbers the game then works with are all real, and the save loads again.
TEST(WaveIndex, APassOf15NearTheBoundStopsThereAndStillLoads) {
  // Starting 10 below the bound, a pass of 15 would end 5 above it, so the result tells a clamp
  // from a plain addition.
  SaveFolder folder;
  folder.Put(".json", ControllerEntry("\"spawnerIndex\": " + std::to_string(kMaxIndex - 10)));
  {
    SaveWorld w;
    ASSERT_EQ(w.controller->currentEnemySpawnerIndex, kMaxIndex - 10);
    w.controller->passedWaveAmount = 15;
    w.controller->LoadMenu(true, false);
    // The index is read only after three seconds of game time, which gives the menu change time to
    // finish.
    w.StepSeconds(3);
    EXPECT_EQ(w.controller->currentEnemySpawnerIndex, kMaxIndex);
    EXPECT_EQ(w.controller->GetCurrentWawe(), kMaxIndex + 1);
    // Widened to 64 bits before adding, so the check itself cannot overflow an int.
    EXPECT_LT(int64_t(w.controller->GetCurrentWawe()) + 15 + 15, int64_t(INT_MAX))
        << "the growth of every passed wave is counted from here";
    w.controller->LoadMenu(true, false);
    w.StepSeconds(3);
    EXPECT_EQ(w.controller->currentEnemySpawnerIndex, kMaxIndex) << "and no further";
    // The world at the bound is saved and destroyed before the next one loads, so the last check
    // rests on the file alone and proves the clamped index is itself accepted.
    ASSERT_TRUE(w.wrapper->Save());
  }
  SaveWorld again;
  EXPECT_EQ(again.controller->currentEnemySpawnerIndex, kMaxIndex);
}

// A capture that produces a number JSON cannot hold (a rate grown past a double, a NaN from a
// division) keeps that component's last saved value instead of writing null.
TEST(NonFiniteCapture, KeepsTheComponentsLastSavedValue) {
  SaveFolder folder;
  SaveWorld w;
  w.Play();
  // This first save supplies the values that the later save must fall back on.
  ASSERT_TRUE(w.wrapper->Save());
  const Json before = Json::parse(folder.Get(".json"));

  // One bad number holds back its whole component, so the full controller entry is compared below,
  // not just the reward.
  w.controller->reward = std::numeric_limits<double>::quiet_NaN();
  w.towerScaling.data.health = std::numeric_limits<double>::infinity();
  w.purse->coin = 99;  // a sound change still goes in
  engine::LogCapture log;
  // The save still succeeds: a component that cannot be captured is logged as an error and does
  // not stop the others from being written.
  ASSERT_TRUE(w.wrapper->Save());
  const std::string text = folder.Get(".json");
  // The JSON library writes NaN and infinity as null, so a search of the raw text catches one that
  // slipped through anywhere in the file.
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  const Json after = Json::parse(text);
  EXPECT_EQ(after["game-controller"], before["game-controller"]);
  EXPECT_EQ(after["tower"]["Kestrow.Stats.BaseStats"], before["tower"]["Kestrow.Stats.BaseStats"]);
  EXPECT_EQ(after["player"]["Kestrow.Shop.Purse"]["coin"], 99);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Kestrow.Core.ShowHideGameobjects could not be captured"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Kestrow.Stats.BaseStats could not be captured"));
}

// A valid save with far more top-level members than any game writes loads and saves whole (the
// reading time is measured by BM_LoadManyMembers).
TEST(LargeSave, EveryMemberOfAHugeFileSurvivesALoadAndASave) {
  SaveFolder folder;
  std::string text = R"({"game-controller": {"Kestrow.Core.ShowHideGameobjects": {"spawnerIndex": 9}})";
  for (int i = 0; i < 20000; ++i) text += ",\"stranger-" + std::to_string(i) + "\": {\"n\": " + std::to_string(i) + "}";
  // The text is left open while the loop appends members, and the last brace closes it here.
  folder.Put(".json", text + "}");
  SaveWorld w;
  EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 9);
  ASSERT_TRUE(w.wrapper->Save());
  const Json saved = Json::parse(folder.Get(".json"));
  // The file already holds the strangers and the controller, 20001 members; the save appends the
  // other four.
  EXPECT_EQ(saved.size(), 20000u + 5u) << "the strangers, the controller, the player, the tower, the goblin, the scene";
  EXPECT_EQ(saved["stranger-19999"]["n"], 19999);
  EXPECT_EQ(saved.begin().key(), "game-controller") << "members keep their places";
}

}  // namespace
}  // namespace saving_test
