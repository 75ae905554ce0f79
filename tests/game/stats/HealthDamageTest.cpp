/*
 * Exercises hits, healing, durability, growth and saving of a unit built by the shared fixture,
 * whose full health is the scaling's base 100 times its health rate. Each test wakes a unit,
 * changes it through Health's calls or through the shared scaling object, and reads the points
 * back. Current health, the empowered maximum and the scaling's full health are separate values,
 * and many expectations here pin which of them a call moves.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/stats/HealthFixture.h"

using namespace statstest;
using CT = Health::CharacterType;
using engine::Color;
using engine::Json;

namespace {

TEST_F(HealthTest, FullHealthIsTakenFromTheScalingWhenTheUnitStarts) {
  Unit u = MakeUnit(CT::ENEMY, false, /*wake=*/false);
  u.object->SetActive(true);
  // The unit is active but has had no frame yet, so this rate is the one its first health is taken
  // from: 100 x 2.5 = 250.
  scaling.data.health = 2.5;  // grown after creation, before the first frame
  scene.Step(kFrame);
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 250.0);
  EXPECT_DOUBLE_EQ(u.health->maxhealthPoints, 250.0);

  scaling.data.health = 3;  // later growth changes the full health, not the current one
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 250.0);
  EXPECT_DOUBLE_EQ(u.health->GetInitialHealth(), 300.0);
  // Refilling reads the scaling afresh, 100 x 3 = 300, rather than the maximum of 250 stored at
  // the start.
  u.health->MaximizeHealth();
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 300.0);
}

TEST_F(HealthTest, DurabilityScalesEveryHit) {
  // Durability is a percentage taken off the damage, and a negative one adds to it: a hit of 10 at
  // 50 costs 5, at 100 nothing, at -20 costs 12 and at -500 costs 60.
  struct Case { float durability; double expected; } cases[] = {
      {0, 90}, {50, 95}, {100, 100}, {-500, 40}, {-20, 88}};
  for (const Case& c : cases) {
    Unit u = MakeUnit(CT::ENEMY, false);
    u.health->durability = c.durability;
    // CalculateDamage only forecasts the loss. If it also took health away, the exact value after
    // the real hit below would be one hit too low.
    EXPECT_NEAR(u.health->CalculateDamage(nullptr, 10), 100 - c.expected, 1e-5) << c.durability;
    u.health->TakeDamage(nullptr, 10);
    EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), c.expected) << c.durability;
  }
}

TEST_F(HealthTest, DurabilityChangesAreClampedSoUndoingCanBeInexact) {
  Unit u = MakeUnit(CT::SUMMON, false);
  // Durability stays within -500 to 100: here 80 + 80 = 160 is cut to 100, and below 20 - 1000 =
  // -980 is raised to -500. The part cut off is not remembered.
  u.health->ChangeDurability(80, true);
  u.health->ChangeDurability(80, true);
  EXPECT_EQ(u.health->durability, 100);
  u.health->ChangeDurability(80, false);  // undoing the second +80 lands on 20, not 80
  EXPECT_EQ(u.health->durability, 20);
  u.health->ChangeDurability(1000, false);
  EXPECT_EQ(u.health->durability, -500);
  u.health->ChangeDurability(1000, true);
  EXPECT_EQ(u.health->durability, 100);
}

TEST_F(HealthTest, HealthNeverGoesBelowZeroAndIsKeptAtSinglePrecision) {
  scaling.baseValues.health = 1000;
  Unit u = MakeUnit(CT::ENEMY, false);
  u.health->TakeDamage(nullptr, 0.1);
  // The cast matters: 999.9f widened to double differs from the double 999.9, and this comparison
  // is exact.
  EXPECT_EQ(u.health->GetHealthPoints(), static_cast<double>(999.9f));
  u.health->TakeDamage(nullptr, 5000);
  EXPECT_EQ(u.health->GetHealthPoints(), 0.0);
}

TEST_F(HealthTest, ImmortalUnitsIgnoreHitsButNotHealingOrDurability) {
  Unit u = MakeUnit(CT::SUMMON, true);
  u.health->isImmortial = true;
  u.health->TakeDamage(nullptr, 500);
  // The coloured hit is a separate overload, so it has to respect immortality as well.
  u.health->TakeDamage(nullptr, 500, Color{1, 0, 0, 1}, 1);
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 100.0);
  EXPECT_FALSE(u.health->IsFlashRunning());
  EXPECT_FALSE(u.health->IsDead());
  // Immortality is lifted for one hit so that there is health to give back: 100 - 50 + 20 = 70.
  u.health->isImmortial = false;
  u.health->TakeDamage(nullptr, 50);
  u.health->isImmortial = true;
  u.health->Heal(20, nullptr);
  u.health->ChangeDurability(30, true);
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 70.0);
  EXPECT_EQ(u.health->durability, 30);
}

TEST_F(HealthTest, HealIsCappedAtFullHealthAndNeverLowersAnEmpoweredUnit) {
  Unit u = MakeUnit(CT::SUMMON, false);
  u.health->TakeDamage(nullptr, 30);
  u.health->Heal(10, nullptr);
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 80.0);
  u.health->Heal(500, nullptr);
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 100.0);

  // Empowered twice by 10 %: maximum 121 and health with it; a heal keeps the 121.
  u.health->IncreaseHealthInCertainRate(10);
  // The second 10 % is taken from the raised maximum: 100 becomes 110, then 121, not 120.
  u.health->IncreaseHealthInCertainRate(10);
  EXPECT_NEAR(u.health->currentMaxHealth, 121.0, 1e-4);
  EXPECT_NEAR(u.health->GetHealthPoints(), 121.0, 1e-4);
  // The heal's cap is the full health of 100. Applying it blindly would pull the unit down from
  // 121.
  u.health->Heal(10, nullptr);
  EXPECT_NEAR(u.health->GetHealthPoints(), 121.0, 1e-4);
}

TEST_F(HealthTest, EmpowermentKeepsTheHealthFraction) {
  Unit u = MakeUnit(CT::SUMMON, false);
  u.health->TakeDamage(nullptr, 50);
  u.health->IncreaseHealthInCertainRate(100);  // maximum 200, half of it
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 100.0);
  u.health->IncreaseHealth(50);
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 150.0);
  // 150 of 100 gives 150 percent; measured against the raised maximum of 200 it would be 75.
  EXPECT_DOUBLE_EQ(u.health->GetFractionOfHealth(), 150.0);  // against the 100 it started with
}

TEST_F(HealthTest, LevelUpRefillsHealthAndMaximizeRevives) {
  Unit u = MakeUnit(CT::TOWER, false);
  u.health->TakeDamage(nullptr, 40);
  scaling.data.health = 2;
  // The level-up reaches Health through BaseStats and refills it from 60 to 100 x 2 = 200.
  u.stats->UpdateLevel();
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 200.0);

  u.health->MakeCharacterDead();
  u.health->RegenerateHealth();
  EXPECT_TRUE(u.health->IsDead());  // regenerating does not revive
  u.health->MaximizeHealth();
  EXPECT_FALSE(u.health->IsDead());
}

TEST_F(HealthTest, SaveRecordIsTheDurabilityLevelAndBadValuesAreRefused) {
  Unit u = MakeUnit(CT::TOWER, false);
  // The record goes through text and back, as it would in a save file, so its number type has to
  // survive parsing.
  Json saved = Json::parse(Json{{"Kestrow.Stats.Health", u.health->CaptureAsJToken()}}.dump());
  EXPECT_EQ(saved["Kestrow.Stats.Health"], Json(1));
  engine::LogCapture log;
  u.health->RestoreFromJToken(saved["Kestrow.Stats.Health"]);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  // A string, a fraction, an object and null: each is refused with exactly one warning, and the
  // log is cleared between them to count per value.
  for (const Json& bad : {Json("3"), Json(2.5), Json::object(), Json()}) {
    log.Clear();
    u.health->RestoreFromJToken(bad);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << bad.dump();
  }
  EXPECT_EQ(u.health->durability, 0);
}

}  // namespace
