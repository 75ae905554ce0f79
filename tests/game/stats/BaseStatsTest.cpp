/*
 * Checks how a character's level and stats come out of a progression table, modifier components
 * and a stored level. The fixture supplies a table with a long Speed row and a short Mana row, and
 * Knight builds characters that read it. Tests set the fields they need before Wake, because the
 * level is cached when the character starts. The later tests compare that cache with the stored
 * level as upgrades come in.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/stats/StatsFixture.h"

using namespace statstest;
using Kestrow::LevelDataSO;
using Kestrow::Stats::InfoStats;
using Kestrow::Stats::Progression;
using Kestrow::Stats::ProgressionCharacterClass;

namespace {

class BaseStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgressionCharacterClass row;
    row.characterClass = CharacterClass::KnightEnt;
    // Level n reads entry n - 1, so level 3 gives a speed of 7.
    row.stats.push_back({Stat::Speed, {5, 6, 7, 8, 9, 10, 11, 12}});
    // Shorter than Speed, so a level can lie inside one row and beyond the other.
    row.stats.push_back({Stat::Mana, {20, 30}});
    table.characterClasses.push_back(row);
  }
  // Returns a character that is not awake yet, so a test can still set fields that count at the
  // start. Without level data it uses its startingLevel.
  Character Knight(LevelDataSO* levelData = nullptr) {
    Character c = MakeCharacter(scene, CharacterClass::KnightEnt, levelData);
    c.stats->progression = &table;
    return c;
  }
  engine::Scene scene;
  Progression table;
};

TEST_F(BaseStatsTest, AdditiveModifiersAddFirstThenSummedPercentagesScaleOnce) {
  Character c = Knight();
  auto& a = c.object->AddComponent<FixedModifiers>();
  a.stat = Stat::Speed;
  a.additive = {2};
  a.percentage = {10};
  auto& b = c.object->AddComponent<FixedModifiers>();
  b.stat = Stat::Speed;
  b.additive = {3};
  b.percentage = {10};
  Wake(scene, c);
  EXPECT_FLOAT_EQ(c.stats->GetStat(Stat::Speed), 12.0f);  // (5 + 5) x 1.2, not x 1.21
  EXPECT_FLOAT_EQ(c.stats->GetStat(Stat::Mana), 20.0f);   // the providers only touch Speed

  // Providers are collected on every call, and only from the character's own object.
  b.SetEnabled(false);  // a disabled provider still counts: it is on the object
  auto& stranger = scene.CreateObject("stranger").AddComponent<FixedModifiers>();
  stranger.additive = {100};
  EXPECT_FLOAT_EQ(c.stats->GetStat(Stat::Speed), 12.0f);
  auto& late = c.object->AddComponent<FixedModifiers>();
  // The percentages now sum to 10 + 10 - 50 = -30, which scales the 10 from base and additions by
  // 0.7. The stat field is left at its default, and the provider still has to count for Speed.
  late.percentage = {-50};
  EXPECT_FLOAT_EQ(c.stats->GetStat(Stat::Speed), 10.0f * 0.7f);
}

TEST_F(BaseStatsTest, LevelComesFromTheControllerCappedByTheInfoStats) {
  // A cap of 5 lowers 8 to 5, while a cap of 10 leaves 3 alone. A cap of 0 is a real cap and gives
  // level 0; hasMaxLevel is what turns capping off.
  struct Case { bool hasMaxLevel; int maxLevel; int stored; int expected; } cases[] = {
      {true, 5, 8, 5}, {false, 5, 8, 8}, {true, 10, 3, 3}, {true, 0, 4, 0}};
  for (const Case& k : cases) {
    LevelDataSO levelData;
    levelData.SetLevel(k.stored);
    InfoStats info;
    info.hasMaxLevel = k.hasMaxLevel;
    info.maxLevel = k.maxLevel;
    Character c = Knight(&levelData);
    c.stats->infoStat = &info;
    Wake(scene, c);
    EXPECT_EQ(c.stats->CalculateLevel(), k.expected) << k.stored << " cap " << k.maxLevel;
    EXPECT_EQ(c.stats->GetLevel(), k.expected);
    // levelData and info are locals of this loop body, so the character pointing at them is
    // removed before they go out of scope.
    scene.Clear();
  }
}

TEST_F(BaseStatsTest, WithoutControllerTheStartingLevelAndLevelZeroReadsLevelOne) {
  Character c = Knight();
  c.stats->startingLevel = 3;
  Wake(scene, c);
  EXPECT_EQ(c.stats->GetLevel(), 3);
  EXPECT_FLOAT_EQ(c.stats->GetStat(Stat::Speed), 7.0f);

  Character zero = Knight();
  zero.stats->startingLevel = 0;
  Wake(scene, zero);
  // Opened after Wake, so it listens to the stat lookup alone.
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(zero.stats->GetStat(Stat::Speed), 5.0f);
  EXPECT_TRUE(log.entries().empty());  // BaseStats asks for level 1, never level 0
}

TEST_F(BaseStatsTest, LevelAboveTheTableSaturates) {
  LevelDataSO levelData;
  levelData.SetLevel(40);
  Character c = Knight(&levelData);
  Wake(scene, c);
  // Level 40 is past the end of both rows, and each stops at its own last entry: the eighth for
  // Speed, the second for Mana.
  EXPECT_FLOAT_EQ(c.stats->GetStat(Stat::Speed), 12.0f);
  EXPECT_FLOAT_EQ(c.stats->GetStat(Stat::Mana), 30.0f);
}

TEST_F(BaseStatsTest, CacheIsTakenAtStartFromTheLevelStoredThen) {
  LevelDataSO levelData;
  Character c = Knight(&levelData);
  c.object->SetActive(true);  // awake, not started yet: a save is restored now
  levelData.SetLevel(4);
  // The first step starts the character, which caches the 4 stored by now.
  scene.Step(kFrame);
  levelData.SetLevel(6);  // a later change of the stored level does not move the cache
  EXPECT_EQ(c.stats->GetLevel(), 4);
}

TEST_F(BaseStatsTest, ActiveUpgradeRaisesTheEventAndTheCacheLagsOneLevel) {
  LevelDataSO levelData;
  Character c = Knight(&levelData);
  int raised = 0;
  c.stats->onLevelUp.Subscribe([&] { ++raised; });
  Wake(scene, c);

  c.stats->UpdateLevel();
  EXPECT_EQ(levelData.GetLevel(), 2);
  // The stored level is already 2 while the cache holds the level from before the upgrade. The
  // second call moves them to 3 and 2, so the gap stays at one and does not grow.
  EXPECT_EQ(c.stats->GetLevel(), 1);
  c.stats->UpdateLevel();
  EXPECT_EQ(levelData.GetLevel(), 3);
  EXPECT_EQ(c.stats->GetLevel(), 2);
  EXPECT_EQ(raised, 2);
  // The control's own level keeps pace with the stored one, not with the cache.
  EXPECT_EQ(c.levelControl->level, 3);
}

TEST_F(BaseStatsTest, InactiveUpgradeRaisesTheStoredLevelOnly) {
  LevelDataSO levelData;
  Character c = Knight(&levelData);  // never woken
  int raised = 0;
  c.stats->onLevelUp.Subscribe([&] { ++raised; });
  c.stats->UpdateLevel();
  c.stats->UpdateLevel();
  EXPECT_EQ(levelData.GetLevel(), 3);
  EXPECT_EQ(c.stats->GetLevel(), 3);  // no cache yet: the stored level, uncapped
  // Two upgrades were stored, yet subscribers hear of neither while the character is inactive.
  EXPECT_EQ(raised, 0);
}

}  // namespace
