/*
 * Checks the critical-hit calculation through a fake component with just the fields and getters it
 * reads, so no real character is built. Each test sets the chance or percentage in a component's
 * tables, then compares the damage returned with the damage put in. Draws come from the shared
 * engine::Random, reseeded before each test so that hit counts repeat.
 */
#include <gtest/gtest.h>

#include "engine/assets/DataAsset.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Utils/Critical.h"

namespace {

// The shape of a character's special stats: levels in one record, tables in another.
struct Levels {
  int cri_Chance_Level = 1;
  int cri_Per_Level = 1;
};
struct Tables {
  float chance = 0;
  float percentage = 50;
  float GetCriticalChance(int /*level*/) const { return chance; }
  float GetCriticalPercentage(int /*level*/) const { return percentage; }
};
class FakeSpecialStats : public engine::Component {
 public:
  Levels levels;
  Tables tables;
  Levels* specialStatsData = &levels;
  Tables* specialStatsValues = &tables;
};

double Critical(const engine::GameObject* instigator, double value) {
  return Kestrow::Utils::CalculateCriticalEffectOf<FakeSpecialStats>(instigator, value);
}

class CriticalTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random().Seed(3); }
  engine::Scene scene;
  engine::GameObject& ent = scene.CreateObject("ent");
  FakeSpecialStats& stats = ent.AddComponent<FakeSpecialStats>();
};

}  // namespace

TEST_F(CriticalTest, AChanceOfCHitsWithProbabilityCPlusOneHundredths) {
  struct Case {
    float chance;
    double probability;
  };
  // The cases fit a whole-number draw from 0 to 99 that hits when it is not above the chance: 10
  // is hit by 0 to 10, eleven values, and 49.5 by 0 to 49, fifty values.
  for (Case c : {Case{10, 0.11}, Case{49.5, 0.50}, Case{98, 0.99}, Case{99, 1.0}, Case{150, 1.0}}) {
    stats.tables.chance = c.chance;
    const int draws = 20000;
    int hits = 0;
    for (int i = 0; i < draws; ++i) hits += Critical(&ent, 100) > 100;
    EXPECT_NEAR(double(hits) / draws, c.probability, 0.01) << "chance " << c.chance;
  }
}

TEST_F(CriticalTest, AHitIsMultipliedByTheSinglePrecisionFactor) {
  stats.tables.chance = 100;
  stats.tables.percentage = 10;
  // In float the factor is slightly above 1.1, so a calculation in double would give 1100 and fail
  // this exact comparison.
  EXPECT_EQ(Critical(&ent, 1000), 1000 * double(1.0f + 10.0f / 100.0f));
  stats.tables.percentage = 50;
  EXPECT_EQ(Critical(&ent, 7), 10.5);
}

TEST_F(CriticalTest, SomeInstigatorsNeverHitCritically) {
  stats.tables.chance = 100;
  engine::GameObject& enemy = scene.CreateObject("enemy");
  enemy.SetTag("Enemy");
  // With a certain chance here, only the tag can explain plain damage.
  enemy.AddComponent<FakeSpecialStats>().tables.chance = 100;
  engine::GameObject& plain = scene.CreateObject("plain");
  EXPECT_EQ(Critical(nullptr, 80), 80);
  EXPECT_EQ(Critical(&enemy, 80), 80) << "enemies never deal critical hits";
  EXPECT_EQ(Critical(&plain, 80), 80) << "no special stats";
}

TEST_F(CriticalTest, AChanceOfZeroDrawsNoNumber) {
  stats.tables.chance = 0;
  // A copy taken before the call: had the call drawn a number, the two generators would be a step
  // apart below.
  engine::RandomSource expected = engine::Random();
  EXPECT_EQ(Critical(&ent, 80), 80);
  EXPECT_EQ(engine::Random().NextU32(), expected.NextU32());
}
