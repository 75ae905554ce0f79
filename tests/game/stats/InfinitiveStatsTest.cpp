/*
 * Covers the endless scaling's arithmetic and the tier table that raises upgrade costs. A value is
 * base times rate, with damage, ability damage and health also multiplied by a support factor.
 * IncreaseCost asks the table for the next cost at the character's level and stores it back as a
 * rate, so the base never changes. Levelling up grows the other rates separately. The fixture
 * links table, scaling, level data and character, and tests move between tiers by setting the
 * level.
 */
#include <gtest/gtest.h>

#include "game/Stats/InfinitiveStats.h"
#include "tests/game/stats/StatsFixture.h"

using namespace statstest;
using Kestrow::LevelDataSO;
using Kestrow::Stats::InfinitiveStats;
using Kestrow::Stats::UpgradeRate;
using Kestrow::Stats::UpgradeSystemSO;

namespace {

TEST(InfinitiveStatsTest, ValuesAreBaseTimesRateTimesSupportFactor) {
  InfinitiveStats s;
  s.baseValues = {10, 4, 200, 100};
  s.data = {1.5, 2, 3, 1};
  // These are percentages on top of the value: 20 gives a factor of 1.2, 50 gives 4 x 2 x 1.5 = 12
  // and 0 leaves 200 x 3 = 600. The cost has no such factor.
  s.statSupportsRates = {20, 50, 0};
  // The support factor is a single-precision 1.2, multiplied into the double result.
  EXPECT_DOUBLE_EQ(s.GetDamage(), 15.0 * static_cast<double>(1.2f));
  EXPECT_NEAR(s.GetDamage(), 18.0, 1e-5);
  EXPECT_DOUBLE_EQ(s.GetAbilityDamage(), 12.0);
  EXPECT_DOUBLE_EQ(s.GetHealth(), 600.0);
  EXPECT_DOUBLE_EQ(s.GetUpgradeCost(), 100.0);

  s.data.damage = 0;  // a zero rate gives zero
  EXPECT_EQ(s.GetDamage(), 0.0);
}

TEST(InfinitiveStatsTest, ResetSetsRatesToOneAndBlocksTheSupportSetters) {
  InfinitiveStats s;
  s.data = {3, 4, 5, 6};
  s.SetDamageModifier(10);
  s.SetHealthModifier(5);
  EXPECT_TRUE(s.HasDamageModifier());
  EXPECT_TRUE(s.HasHealthModifier());
  s.ResetInfinitiveData();
  EXPECT_EQ(s.GetData(), (Kestrow::Stats::InfinitiveData{1, 1, 1, 1}));
  EXPECT_TRUE(s.IsResetted());
  // After a reset the setters are ignored, so a support bonus applied later cannot lift the
  // neutral rates.
  s.SetDamageModifier(10);
  s.SetAbilityDamageModifier(10);
  s.SetHealthModifier(10);
  EXPECT_FALSE(s.HasDamageModifier());
  EXPECT_FALSE(s.HasAbilityDamageModifier());
  EXPECT_FALSE(s.HasHealthModifier());
}

class UpgradeCostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table.upgradeData = {UpgradeRate{10, 20, 0}, UpgradeRate{20, 8, 2}};
    scaling.baseValues.upgradeCost = 100;
    scaling.data.upgradeCost = 1;
    scaling.upgradeCost_U_S = &table;
    character = MakeCharacter(scene, CharacterClass::FlameEnt, &levelData);
    // The scaling must be attached before the character wakes in the next line.
    character.stats->infinitiveData = &scaling;
    Wake(scene, character);
  }
  engine::Scene scene;
  UpgradeSystemSO table;
  InfinitiveStats scaling;
  LevelDataSO levelData;
  Character character;
};

TEST_F(UpgradeCostTest, IncreaseCostMovesTheRateSoTheCostIsTheTablesNextValue) {
  // The table turns the cost of 100 into (100 + 0) x 1.2 = 120, and dividing by the base of 100
  // gives the new rate of 1.2.
  scaling.IncreaseCost(*character.object);  // level 1: first tier, +20 %
  EXPECT_NEAR(scaling.GetData().upgradeCost, 1.2, 1e-6);
  EXPECT_NEAR(scaling.GetUpgradeCost(), 120.0, 1e-4);

  // The fixed step is added before the percentage, giving 131.76; the other order would give
  // 131.6.
  levelData.SetLevel(12);  // second tier: (120 + 2) x 1.08
  scaling.IncreaseCost(*character.object);
  EXPECT_NEAR(scaling.GetUpgradeCost(), 122.0 * 1.08, 1e-3);
}

TEST_F(UpgradeCostTest, CostStopsGrowingPastTheLastTierWithAMaxLevel) {
  // The last tier reaches to level 20, so 21 lies outside the table.
  levelData.SetLevel(21);
  scaling.IncreaseCost(*character.object);
  EXPECT_DOUBLE_EQ(scaling.GetUpgradeCost(), 100.0);
  table.hasMaxLevel = false;
  // Without a cap this percentage takes over beyond the tiers: 100 x 1.04 = 104.
  table.infinitiveUpgradePercentage = 4;
  scaling.IncreaseCost(*character.object);
  EXPECT_NEAR(scaling.GetUpgradeCost(), 104.0, 1e-4);
}

TEST_F(UpgradeCostTest, AZeroCostLeavesTheRateAloneInsteadOfMakingItNaN) {
  scaling.baseValues.upgradeCost = 0;
  // Turning the cost back into a rate would divide 0 by the base of 0, so the rate is left at 1.
  scaling.IncreaseCost(*character.object);
  EXPECT_EQ(scaling.GetData().upgradeCost, 1.0);
}

TEST_F(UpgradeCostTest, LevelUpGrowsTheNonZeroRatesButNotTheCost) {
  scaling.data = {2, 0, 10, 1};
  character.stats->UpdateLevel();
  const auto& d = scaling.GetData();
  // The growth factor is a single-precision 1.03, so the exact expectation has to widen the same
  // float.
  EXPECT_DOUBLE_EQ(d.damage, 2 * static_cast<double>(1.03f));
  EXPECT_EQ(d.abilityDamage, 0.0);
  EXPECT_DOUBLE_EQ(d.health, 10 * static_cast<double>(1.03f));
  EXPECT_EQ(d.upgradeCost, 1.0);

  // With the flag off a level-up still counts, from 2 to 3, but the rates stay where the first one
  // left them.
  levelData.levelClass.useCertainUpgradeRate = false;
  character.stats->UpdateLevel();
  EXPECT_EQ(levelData.GetLevel(), 3);
  EXPECT_DOUBLE_EQ(scaling.GetData().damage, 2 * static_cast<double>(1.03f));
}

// The tier each level lands in, with and without a level cap. The tiers are (10, +20 %, +0)
// and (20, +8 %, +2); 100 is the value being grown.
struct TierCase {
  const char* why;
  int level;
  bool hasMaxLevel;
  double expected;
};

class TierChoice : public UpgradeCostTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(TierChoice, PicksTheFirstTierThatReachesTheLevel) {
  const TierCase& c = GetParam();
  table.hasMaxLevel = c.hasMaxLevel;
  table.infinitiveUpgradePercentage = 4;
  levelData.SetLevel(c.level);
  EXPECT_NEAR(table.UpgradeObject(*character.object, 100), c.expected, 1e-4) << c.why;
}

// A tier's limit belongs to that tier: level 10 gives 100 x 1.2 = 120, while 11 moves on to (100 +
// 2) x 1.08 = 110.16.
INSTANTIATE_TEST_SUITE_P(
    UpgradeCostTest, TierChoice,
    ::testing::Values(TierCase{"the first tier's own limit", 10, true, 120.0},
                      TierCase{"one above it: second tier", 11, true, 102.0 * 1.08},
                      TierCase{"the last tier's own limit is still in it", 20, true, 102.0 * 1.08},
                      TierCase{"beyond the last tier with a cap: unchanged", 21, true, 100.0},
                      TierCase{"the cap changes nothing inside the tiers", 10, false, 120.0},
                      TierCase{"beyond the last tier without a cap: endless growth", 21, false, 104.0}));

TEST_F(UpgradeCostTest, BeyondTheCapTheLevelStillRisesButTheCostStays) {
  levelData.SetLevel(21);
  double cost = scaling.GetUpgradeCost();
  character.stats->UpdateLevel();
  scaling.IncreaseCost(*character.object);
  EXPECT_EQ(levelData.GetLevel(), 22);
  EXPECT_DOUBLE_EQ(scaling.GetUpgradeCost(), cost);
}

TEST_F(UpgradeCostTest, ANegativeChangeSubtractsTheStepButThePercentageStillGrows) {
  table.upgradeData = {UpgradeRate{10, 10, 5}};
  // The flag flips the sign of the step only: (100 - 5) x 1.1 = 104.5.
  table.isPositiveChange = false;
  EXPECT_NEAR(table.UpgradeObject(*character.object, 100), 104.5, 1e-4);
}

TEST(UpgradeSystemValidate, TiersMustClimb) {
  UpgradeSystemSO table;
  // Limits must rise strictly, so the second tier fails for repeating 10 and the third for
  // dropping to 5.
  table.upgradeData = {UpgradeRate{10, 5, 0}, UpgradeRate{10, 5, 0}, UpgradeRate{5, 5, 0}};
  std::vector<std::string> problems;
  table.Validate(problems);
  EXPECT_EQ(problems.size(), 2u) << "both out-of-order tiers are named";
}

}  // namespace
