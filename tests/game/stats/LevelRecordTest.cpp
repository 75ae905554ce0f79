// Stored levels in the save file, experience, the enemy strength table and the tower's
// health refill on an upgrade.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "game/Stats/EnemyUpgradeSystem.h"
#include "game/Stats/Experience.h"
#include "game/Stats/UpgradeSystemSO.h"
#include "game/core/BattleWorld.h"
#include "tests/game/stats/StatsFixture.h"

using namespace statstest;
using engine::Json;
using Kestrow::LevelDataSO;
using Kestrow::Stats::EnemyUpgradeSystem;
using Kestrow::Stats::Experience;
using Kestrow::Stats::UpgradeData;

namespace {

// A woken tower whose level lives in a separate data asset, so the tests can change the level
// behind the control's back and see what a restore writes.
class LevelRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    tower = MakeCharacter(scene, CharacterClass::Tower, &levelData);
    Wake(scene, tower);
  }
  engine::Scene scene;
  LevelDataSO levelData;
  Character tower;
};

TEST_F(LevelRecord, RoundTripKeepsTheLevelUnderTheClassName) {
  levelData.SetLevel(6);
  Json record = tower.levelControl->CaptureAsJToken();
  // The level is written twice, at the top and under the class name; the next test shows which
  // copy is read back.
  EXPECT_EQ(record, Json::parse(R"({"level": 6, "Tower": {"level": 6}})"));
  // Moved away from 6 so that the restore has something to put back.
  levelData.SetLevel(1);
  tower.levelControl->RestoreFromJToken(record);
  EXPECT_EQ(levelData.GetLevel(), 6);
}

TEST_F(LevelRecord, OnlyTheNestedLevelIsReadAndTheFieldStays) {
  tower.levelControl->level = 1;
  // The two copies differ on purpose: taking the outer one would give 7.
  tower.levelControl->RestoreFromJToken(Json::parse(R"({"level": 7, "Tower": {"level": 4}})"));
  EXPECT_EQ(levelData.GetLevel(), 4);
  // A restore writes to the level data, not to the control's own field.
  EXPECT_EQ(tower.levelControl->level, 1);
  tower.levelControl->RestoreFromJToken(Json::parse(R"({"level": 9})"));
  EXPECT_EQ(levelData.GetLevel(), 4) << "a record without the class member changes nothing";
}

TEST(LevelRecordWithoutData, IsTheStringNullAndIgnoresRestores) {
  engine::Scene scene;
  Character c = MakeCharacter(scene, CharacterClass::Tower);
  auto& control = c.object->AddComponent<Kestrow::Stats::CurrentLevelControl>();
  Wake(scene, c);
  // This is a JSON string holding the word null, not the JSON null value.
  EXPECT_EQ(control.CaptureAsJToken(), Json("null"));
  control.RestoreFromJToken(Json::parse(R"({"Tower": {"level": 4}})"));
  // With no level data to write to, the control keeps reporting level 1.
  EXPECT_EQ(control.GetLevel(), 1);
}

// A stored level must stay a whole number from 1 up: 0 or less breaks the unlock rule and the
// tier choice, and the int maximum plus one wraps at the next level-up.
struct BadLevel {
  const char* why;
  const char* level;
};

// Each case starts from the fixture's awake tower and sets its level to 3, so a refused value is
// told apart from a fallback to 1.
class BadLevels : public LevelRecord, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevels, KeepTheStoredLevelWithAConsoleLine) {
  levelData.SetLevel(3);
  engine::LogCapture log;
  // The level is spliced in as raw JSON text, which lets a case supply another type, such as a
  // quoted string or null.
  tower.levelControl->RestoreFromJToken(Json::parse(std::string(R"({"Tower": {"level": )") + GetParam().level + "}}"));
  EXPECT_EQ(levelData.GetLevel(), 3) << GetParam().why;
  EXPECT_TRUE(log.Contains("CurrentLevelControl")) << GetParam().why;
}

// 2147483648 is one more than the largest int, so it has to be refused before it is narrowed. The
// 5 keeps its quotes inside the raw literal and therefore arrives as a string.
INSTANTIATE_TEST_SUITE_P(LevelRecord, BadLevels,
                         ::testing::Values(BadLevel{"a fraction", "2.5"}, BadLevel{"a string", R"("5")"},
                                           BadLevel{"zero", "0"}, BadLevel{"negative", "-2"},
                                           BadLevel{"past the int range", "2147483648"},
                                           BadLevel{"huge", "1e300"}, BadLevel{"null", "null"}));

TEST_F(LevelRecord, TheLargestLevelIsKeptAndStopsThere) {
  // The int maximum itself is still a valid level; only values above it are refused.
  tower.levelControl->RestoreFromJToken(Json::parse(R"({"Tower": {"level": 2147483647}})"));
  EXPECT_EQ(levelData.GetLevel(), std::numeric_limits<int>::max());
  // Adding one here would overflow a signed int, which is undefined behaviour in C++, so the
  // level-up must stop at the maximum.
  tower.levelControl->UpgradeCharacter();
  EXPECT_EQ(levelData.GetLevel(), std::numeric_limits<int>::max()) << "no wrap to a negative level";
}

// The state is raw JSON text, and an expected 12 means that the value was refused, because every
// case starts with 12 points.
struct ExperienceCase {
  const char* why;
  const char* state;
  float expected;
};

class ExperienceRestore : public ::testing::TestWithParam<ExperienceCase> {};

TEST_P(ExperienceRestore, TakesOnlyAFiniteNumber) {
  engine::Scene scene;
  auto& experience = scene.CreateObject("Player").AddComponent<Experience>();
  experience.experiencePoints = 12;
  experience.RestoreFromJToken(Json::parse(GetParam().state));
  EXPECT_FLOAT_EQ(experience.GetPoints(), GetParam().expected) << GetParam().why;
}

// 1e300 is a finite double but too large for a float, so the range must be checked against float.
// A boolean does not count as 1.
INSTANTIATE_TEST_SUITE_P(Experience, ExperienceRestore,
                         ::testing::Values(ExperienceCase{"a saved number", "250.5", 250.5f},
                                           ExperienceCase{"a string is refused", R"("250")", 12},
                                           ExperienceCase{"true is refused", "true", 12},
                                           ExperienceCase{"beyond a float is refused", "1e300", 12},
                                           ExperienceCase{"an object is refused", "{}", 12}));

TEST(Experience, GainingRaisesTheEventAndTheSavedNumberComesBack) {
  engine::Scene scene;
  auto& experience = scene.CreateObject("Player").AddComponent<Experience>();
  int raised = 0;
  experience.onExperienceGained.Subscribe(experience, [&] { ++raised; });
  experience.GainExperience(40);
  EXPECT_EQ(raised, 1);
  // The record is the bare number, not an object with a named member, which is also the only form
  // the restore cases above accept.
  EXPECT_EQ(experience.CaptureAsJToken(), Json(40.0f));
}

TEST(EnemyUpgradeSystem, TheLastStartedEntryHoldsAndTwoBeforeAny) {
  EnemyUpgradeSystem table;
  EXPECT_FLOAT_EQ(table.SelectStrentghPercen(9), 2) << "an empty table";
  table.data = {UpgradeData{1, 2}, UpgradeData{10, 3}, UpgradeData{20, 5}};
  // An entry holds from its wave until the next one starts: 10 and 19 both use the second entry,
  // and 25, past the last start, keeps the third.
  for (auto [wave, expected] : {std::pair{9, 2.0f}, {10, 3.0f}, {19, 3.0f}, {25, 5.0f}})
    EXPECT_FLOAT_EQ(table.SelectStrentghPercen(wave), expected) << "wave " << wave;
  // The only entry starts at wave 5 with strength 4, so a result of 2 for wave 4 can only be the
  // default.
  table.data = {UpgradeData{5, 4}};
  EXPECT_FLOAT_EQ(table.SelectStrentghPercen(4), 2) << "before the first entry";
}

TEST(TowerUpgrade, RefillsTheTowerAndTheHealthBar) {
  spine_test::BattleWorld w;
  LevelDataSO& towerLevel = w.db.CreateAsset<LevelDataSO>("levels/tower");
  w.tower.AddComponent<Kestrow::Stats::CurrentLevelControl>().levelData = &towerLevel;
  engine::Slider& bar = w.scene.CreateObject("TowerBar").AddComponent<engine::Slider>();
  // The bar is handed to the interface before the battle begins, so it is first sized for the
  // tower's health at that moment.
  w.ui.slider = &bar;
  Kestrow::Stats::UpgradeSystemSO table;
  table.upgradeData = {{10, 10, 0}};
  w.Begin();
  w.towerHealth.TakeDamage(nullptr, 200);
  w.towerScaling.data.health = 2;  // the tower has grown since the bar was sized

  // Called for its side effect, the new cost being ignored: upgrading the tower also refills its
  // health and resizes the bar. Both must use the doubled rate, which makes full health 1000;
  // otherwise the bar would keep its old maximum.
  table.UpgradeObject(w.tower, 100);
  EXPECT_DOUBLE_EQ(w.towerHealth.GetHealthPoints(), 1000);
  EXPECT_FLOAT_EQ(bar.maxValue(), 1000);
}

}  // namespace
