#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageTestFolder.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/EnemyPowerRate.h"
#include "tests/game/stats/StatsFixture.h"

using namespace statstest;
using engine::Json;
using Kestrow::Stats::InfinitiveData;
using Kestrow::Stats::InfinitiveStats;

namespace {

// An enemy kind that follows the power rate, in a scene with a game-mode controller.
class EnemyPowerRateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::BindDefaultKeyValueStore(folder.path());  // the controller writes a setting when it wakes
    engine::GameObject& o = scene.CreateObject("GameController");
    o.SetTag("GameController");
    controller = &o.AddComponent<Kestrow::Core::ShowHideGameobjects>();

    goblinScaling.isEnemy = true;
    goblinScaling.baseValues = {4, 10, 100, 100};
    goblinScaling.data = {1.5, 2, 3, 1};
    goblin = MakeCharacter(scene, CharacterClass::Goblin);
    goblin.stats->infinitiveData = &goblinScaling;
    Wake(scene, goblin);
  }
  storage_test::TempFolder folder;
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  InfinitiveStats goblinScaling;
  Character goblin;
};

TEST_F(EnemyPowerRateTest, DependentEnemiesTakeThePowerRateForHealthAndDamageOnly) {
  controller->enemyPowerRate = 2.5;
  engine::LogCapture log;
  EXPECT_DOUBLE_EQ(goblinScaling.GetHealth(), 250.0);  // its own health rate 3 is not used
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "enemy power rate taken as 2.5"));
  EXPECT_DOUBLE_EQ(goblinScaling.GetDamage(), 10.0);
  EXPECT_DOUBLE_EQ(goblinScaling.GetAbilityDamage(), 20.0);  // ability damage keeps its own rate

  goblinScaling.isEnemy = false;
  EXPECT_DOUBLE_EQ(goblinScaling.GetHealth(), 300.0);
}

// A wave wakes dozens of enemies that each read the rate several times: the console line is
// written once per value, and again when the value changes.
TEST_F(EnemyPowerRateTest, ThePowerRateLineIsWrittenOncePerDistinctValue) {
  controller->enemyPowerRate = 3.25;
  engine::LogCapture log;
  for (int i = 0; i < 8; ++i) goblinScaling.GetHealth();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  controller->enemyPowerRate = 3.5;
  goblinScaling.GetHealth();
  goblinScaling.GetHealth();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "enemy power rate taken as 3.5"));
  controller->enemyPowerRate = 3.25;  // back to an earlier value: a change again
  goblinScaling.GetHealth();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

TEST_F(EnemyPowerRateTest, RestoreAboveRateOneTakesThePowerRateInsteadOfTheSave) {
  Json state = {{"Goblin1", {{"powerData", InfinitiveData{7, 7, 7, 7}.ToJsonText()}}}};
  controller->enemyPowerRate = 2.5;
  goblin.stats->RestoreFromJToken(state);
  EXPECT_EQ(goblinScaling.GetData(), (InfinitiveData{2.5, 2, 2.5, 1}));

  struct Case { double rate; } atMostOne[] = {{1.0}, {0.99}};
  for (const Case& c : atMostOne) {
    goblinScaling.data = {1.5, 2, 3, 1};
    controller->enemyPowerRate = c.rate;
    goblin.stats->RestoreFromJToken(state);
    EXPECT_EQ(goblinScaling.GetData(), (InfinitiveData{7, 7, 7, 7})) << c.rate;
  }
}

TEST_F(EnemyPowerRateTest, AGoneControllerReadsAsNeutral) {
  controller->enemyPowerRate = 2.5;
  scene.Destroy(controller->gameObject());
  scene.Step(kFrame);
  EXPECT_EQ(Kestrow::Stats::CurrentEnemyPowerRate(), Kestrow::Stats::kNeutralEnemyPowerRate);
  EXPECT_DOUBLE_EQ(goblinScaling.GetHealth(), 100.0);
}

}  // namespace
