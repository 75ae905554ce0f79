// Special stats: the value tables and supporter modifiers, the save record, and the three
// places the values act (critical hits, the cooldown bonus, durability in Health).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Saving/ResetAllStats.h"
#include "game/Shop/DiamondCostSO.h"
#include "game/Shop/Purse.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"
#include "game/Utils/Critical.h"
#include "game/cooldown/CooldownWorld.h"
#include "tests/game/stats/HealthFixture.h"

namespace {

using Kestrow::Ability::Modifiers;
using Kestrow::Stats::CharacterClass;
using Kestrow::Stats::SpecialStats;
using Kestrow::Stats::SpecialStatsData;
using Kestrow::Stats::SpecialValuesSO;
using engine::Json;

// Five levels of every stat, distinct per stat so a mixed-up table shows.
void FillTables(SpecialValuesSO& v) {
  v.criticalChance = {5, 10, 15, 20, 25};
  v.criticalPercentage = {50, 60, 70, 80, 90};
  // Level 1 gives no cooldown bonus, so a character at its starting level shows 0 until it is
  // upgraded or a supporter adds something.
  v.cooldownTimeBonus = {0, 10, 20, 30, 40};
  v.durability = {1, 2, 3, 4, 5};
}

TEST(SpecialValuesSO, TableValueAtLevelPlusTheSupportersModifier) {
  SpecialValuesSO v;
  v.criticalChance = {5, 10};
  v.AddModifier(3, Modifiers::Cri_C);
  // Level 2 reads the second entry, 10, and the modifier adds 3. The maximum level stays 2 because
  // it is the table's length, which a modifier does not change.
  EXPECT_FLOAT_EQ(v.GetCriticalChance(2), 13);
  EXPECT_FLOAT_EQ(v.GetCri_C_MaxLevel(), 2);
}

TEST(SpecialValuesSO, EachModifierKindAddsToItsOwnStat) {
  struct Case {
    Modifiers kind;
    float chance, percentage, cooldown, durability;
  };
  const Case cases[] = {
      {Modifiers::Cri_C, 7, 0, 0, 0},
      {Modifiers::Cri_P, 0, 7, 0, 0},
      {Modifiers::Cooldown, 0, 0, 7, 0},
      {Modifiers::Durability, 0, 0, 0, 7},
      {static_cast<Modifiers>(9), 0, 0, 0, 0},  // a value no supporter should pass: nothing
  };
  for (const Case& c : cases) {
    // The tables stay empty, so each lookup starts from 0 and returns the modifier alone; a 7 in
    // the wrong column means a kind was added to the wrong stat.
    SpecialValuesSO v;
    v.AddModifier(7, c.kind);
    EXPECT_FLOAT_EQ(v.GetCriticalChance(1), c.chance) << int(c.kind);
    EXPECT_FLOAT_EQ(v.GetCriticalPercentage(1), c.percentage) << int(c.kind);
    EXPECT_FLOAT_EQ(v.GetCooldownBonus(1), c.cooldown) << int(c.kind);
    EXPECT_FLOAT_EQ(v.GetDurability(1), c.durability) << int(c.kind);
    v.ResetModifiers();
    EXPECT_FLOAT_EQ(v.GetCriticalChance(1) + v.GetCriticalPercentage(1) + v.GetCooldownBonus(1) + v.GetDurability(1), 0);
  }
}

TEST(SpecialValuesSO, LookupsNeverReadOutsideTheirTable) {
  SpecialValuesSO v;
  // Level L reads entry L - 1 with the index held inside the table: 0 and -4 give the first entry,
  // 40 gives the last, and an empty table gives 0.
  v.criticalChance = {5, 10, 15};
  EXPECT_FLOAT_EQ(v.GetCriticalChance(0), 5);
  EXPECT_FLOAT_EQ(v.GetCriticalChance(-4), 5);
  EXPECT_FLOAT_EQ(v.GetCriticalChance(3), 15);
  EXPECT_FLOAT_EQ(v.GetCriticalChance(40), 15);
  EXPECT_FLOAT_EQ(v.GetDurability(1), 0) << "an empty table";
}

// A supporter as the supporter effects will be: it adds once per distinct values asset, and
// takes back what it added with the generation it added in.
class FakeCooldownSupporter : public engine::Component {
 public:
  std::vector<SpecialValuesSO*> targets;  // the matching characters' tables, repeats included
  float rate = 10;
  void OnEnable() override {
    added.clear();
    for (SpecialValuesSO* v : targets) {
      // The same asset can stand in targets several times, so it is looked up among those already
      // served; without this a shared table would get the rate once per character.
      bool seen = false;
      for (auto& a : added) seen |= a.first == v;
      if (seen) continue;
      // The generation is stored beside the asset so that OnDisable can tell the table which reset
      // period the addition belongs to.
      added.emplace_back(v, v->GetResetGeneration());
      v->AddModifier(rate, Modifiers::Cooldown);
    }
  }
  void OnDisable() override {
    // Takes back the current rate, not a stored amount, so rate must not change while the
    // supporter is enabled.
    for (auto& [v, generation] : added) v->TakeBackModifier(rate, Modifiers::Cooldown, generation);
    added.clear();
  }
  std::vector<std::pair<SpecialValuesSO*, int>> added;
};

TEST(SpecialValuesSO, ASharedTableGetsASupportersAdditionOnceAndATakeBackAfterANewGameRemovesNothing) {
  engine::Scene scene;
  SpecialValuesSO shared, own;
  engine::GameObject& supporter = scene.CreateObject("supporter");
  // The object is inactive while the component is added and its targets are set, so that OnEnable
  // runs with the list already filled.
  supporter.SetActive(false);
  auto& s = supporter.AddComponent<FakeCooldownSupporter>();
  s.targets = {&shared, &shared, &own};  // a template and its placed copy share one table
  supporter.SetActive(true);
  // The shared table is listed twice but gets 10, not 20.
  EXPECT_FLOAT_EQ(shared.cooldownModifier, 10);
  EXPECT_FLOAT_EQ(own.cooldownModifier, 10);
  supporter.SetActive(false);
  EXPECT_FLOAT_EQ(shared.cooldownModifier, 0);
  EXPECT_FLOAT_EQ(own.cooldownModifier, 0);

  supporter.SetActive(true);
  // The reset already brings both modifiers to 0 and starts a new generation. The supporter still
  // holds the old one, so its take-back must do nothing; subtracting again would leave -10.
  shared.ResetModifiers();  // a new game while the supporter stands in the old scene
  own.ResetModifiers();
  supporter.SetActive(false);  // the reload disables it
  EXPECT_FLOAT_EQ(shared.cooldownModifier, 0) << "not driven below 0";
  EXPECT_FLOAT_EQ(own.cooldownModifier, 0);
}

TEST(DiamondCostSO, ThePriceOfALevelIsItsEntryAtLevelMinusOne) {
  Kestrow::Shop::DiamondCostSO costs;
  costs.criticalChanceCost = {3, 5, 8};
  struct Case {
    int level;
    std::optional<int> price;
  };
  // Unlike the value tables, prices are not clamped: level 3 costs 8, but level 4 has no price at
  // all. The empty optional keeps "not for sale" distinct from a price of 0.
  for (Case c : {Case{1, 3}, Case{3, 8}, Case{4, std::nullopt}, Case{0, std::nullopt}, Case{-1, std::nullopt}})
    EXPECT_EQ(costs.GetCriticalChanceCost(c.level), c.price) << c.level;
  EXPECT_EQ(costs.GetDurabilityCost(1), std::nullopt) << "an empty list";
}

// A character with special stats (and a player with a purse) in a scene of its own.
class SpecialStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillTables(values);
    player.SetTag("Player");
    purse.GainDiamond(100);
    // The component points at the fixture's own assets, so a test can change a table or a level
    // directly and the component sees it. The cost lists stay empty.
    special.specialStatsData = &data;
    special.specialStatsValues = &values;
    special.diamondCostData = &costs;
  }
  // The scene is declared before the objects because members are initialised in this order, and
  // player and ent are created from it.
  engine::Scene scene;
  SpecialStatsData data;
  SpecialValuesSO values;
  Kestrow::Shop::DiamondCostSO costs;
  engine::GameObject& player = scene.CreateObject("player");
  Kestrow::Shop::Purse& purse = player.AddComponent<Kestrow::Shop::Purse>();
  engine::GameObject& ent = scene.CreateObject("ent");
  SpecialStats& special = ent.AddComponent<SpecialStats>();
};

TEST_F(SpecialStatsTest, TheRecordIsJsonTextOfTheLevelsAndFlagsInOrder) {
  data.cri_Chance_Level = 2;
  data.durabilityLevel = 4;
  data.hasDurability = true;
  Json record = special.CaptureAsJToken();
  ASSERT_TRUE(record.is_string());
  // The text is compared whole, so field order counts as well as values. Fields the test did not
  // touch show their defaults: level 1 and true.
  EXPECT_EQ(record.get<std::string>(),
            R"({"cri_Chance_Level":2,"cri_Per_Level":1,"cooldownLevel":1,"durabilityLevel":4,)"
            R"("hasCri_Chance":true,"hasCri_Per":true,"hasCooldown":true,"hasDurability":true})");

  // Restoring into a second, untouched data asset proves the values come from the record and not
  // from what data already held.
  SpecialStatsData other;
  special.specialStatsData = &other;
  special.RestoreFromJToken(record);
  EXPECT_EQ(other.cri_Chance_Level, 2);
  EXPECT_EQ(other.durabilityLevel, 4);
  EXPECT_TRUE(other.hasDurability);
  EXPECT_EQ(special.CaptureAsJToken(), record);
}

TEST_F(SpecialStatsTest, RestoreTakesOnlyLevelsWithinTheTableAndBooleanFlags) {
  struct Case {
    const char* why;
    Json state;
    int chanceLevel, perLevel;
    bool hasCooldown;
    bool logs;
  };
  // Each state is the text of a record. The tables have five levels, so 5 is the highest accepted
  // and 6 is refused. A refused field keeps its old value and does not stop the others: the string
  // "3" is dropped while cri_Per_Level 2 beside it is taken.
  const Case cases[] = {
      {"missing fields keep their values", R"({"cri_Per_Level":3})", 1, 3, true, false},
      {"the top level of the table", R"({"cri_Chance_Level":5})", 5, 1, true, false},
      {"past the table", R"({"cri_Chance_Level":6})", 1, 1, true, true},
      {"level 0", R"({"cri_Chance_Level":0})", 1, 1, true, true},
      {"negative", R"({"cri_Chance_Level":-2})", 1, 1, true, true},
      {"a fraction", R"({"cri_Chance_Level":2.5})", 1, 1, true, true},
      {"huge", R"({"cri_Chance_Level":18446744073709551615})", 1, 1, true, true},
      {"a string level", R"({"cri_Chance_Level":"3","cri_Per_Level":2})", 1, 2, true, true},
      {"a flag that is a number", R"({"hasCooldown":0})", 1, 1, true, true},
      {"a boolean flag", R"({"hasCooldown":false})", 1, 1, false, false},
      {"text that is not JSON", "{cri_Chance_Level", 1, 1, true, true},
      {"text of an array", "[3]", 1, 1, true, true},
  };
  for (const Case& c : cases) {
    // The starting values are set again for every case, since fields a record lacks or gets wrong
    // keep what they had.
    data.cri_Chance_Level = data.cri_Per_Level = 1;
    data.hasCooldown = true;
    engine::LogCapture log;
    special.RestoreFromJToken(Json(c.state.get<std::string>()));
    EXPECT_EQ(data.cri_Chance_Level, c.chanceLevel) << c.why;
    EXPECT_EQ(data.cri_Per_Level, c.perLevel) << c.why;
    EXPECT_EQ(data.hasCooldown, c.hasCooldown) << c.why;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.logs) << c.why;
  }
}

TEST_F(SpecialStatsTest, RestoreRefusesARecordThatIsNotTextAndIgnoresAllWithoutData) {
  engine::LogCapture log;
  special.RestoreFromJToken(Json::parse(R"({"cri_Chance_Level":3})"));  // an object, not its text
  EXPECT_EQ(data.cri_Chance_Level, 1);
  EXPECT_TRUE(log.Contains("JSON text"));

  special.specialStatsData = nullptr;
  special.RestoreFromJToken(Json(R"({"cri_Chance_Level":3})"));
  EXPECT_EQ(data.cri_Chance_Level, 1);

  // Values missing: no level can be checked against its table, so none is taken.
  special.specialStatsData = &data;
  special.specialStatsValues = nullptr;
  // Level 3 would fit the table if there were one. The flag needs no table, so it is still taken.
  special.RestoreFromJToken(Json(R"({"cri_Chance_Level":3,"hasDurability":true})"));
  EXPECT_EQ(data.cri_Chance_Level, 1);
  EXPECT_TRUE(data.hasDurability);
}

TEST_F(SpecialStatsTest, UpgradesRaiseTheLevelAndPayTheGivenDiamonds) {
  // The price is the caller's: the fixture's cost lists are empty, yet each upgrade goes through
  // and takes the amount passed. No purse is given here, so the player's pays.
  special.UpgradeCriticalChance(3);
  special.UpgradeCriticalPercentage(4);
  special.UpgradeDurability(5);
  special.UpgradeCooldownTime(6);
  EXPECT_EQ(purse.GetDiamond(), 100 - 3 - 4 - 5 - 6);
  EXPECT_EQ(data.cri_Chance_Level, 2);
  EXPECT_EQ(data.cri_Per_Level, 2);
  EXPECT_EQ(data.durabilityLevel, 2);
  EXPECT_EQ(data.cooldownLevel, 2);
  // Each upgrade also refreshes the current value, here from the second entry of its table.
  EXPECT_FLOAT_EQ(special.currentCriticalChance, 10);
  EXPECT_FLOAT_EQ(special.currentCriticalPercentage, 60);
  EXPECT_FLOAT_EQ(special.cooldownTime, 10);

  Kestrow::Shop::Purse other;  // a template's upgrade pays from the purse the panel gives
  other.GainDiamond(10);
  special.UpgradeCriticalChance(7, &other);
  EXPECT_EQ(other.GetDiamond(), 3);
  // 100 - 18 leaves 82, and the upgrade paid from the other purse did not touch it.
  EXPECT_EQ(purse.GetDiamond(), 82);
}

TEST_F(SpecialStatsTest, CriticalChanceZeroNeverHitsAndOneHundredAlwaysDoes) {
  // A fixed seed makes the 500 rolls the same on every run.
  engine::Random().Seed(5);
  values.criticalPercentage = {50};
  for (float chance : {0.0f, 100.0f}) {
    values.criticalChance = {chance};
    int hits = 0;
    // A critical hit adds 50 percent, so 10 becomes 15; any other result counts as no hit.
    for (int i = 0; i < 500; ++i) hits += Kestrow::Utils::CalculateCriticalEffect(&ent, 10) == 15;
    EXPECT_EQ(hits, chance == 0 ? 0 : 500) << "chance " << chance;
  }
  // The last pass left the chance at 100, so this hit is certain unless the flag were to block it.
  data.hasCri_Chance = false;  // the flag hides the stat in the panel; the table still counts
  EXPECT_EQ(Kestrow::Utils::CalculateCriticalEffect(&ent, 10), 15);
}

TEST_F(SpecialStatsTest, TheCooldownBonusIsTheCurrentLevelsOnlyWithHasCooldown) {
  EXPECT_FLOAT_EQ(special.GetCooldownModifier(), 0);
  special.RestoreFromJToken(Json(R"({"cooldownLevel":3})"));
  EXPECT_FLOAT_EQ(special.GetCooldownModifier(), 20) << "the third bonus";
  values.AddModifier(5, Modifiers::Cooldown);
  EXPECT_FLOAT_EQ(special.GetCooldownModifier(), 25);
  data.hasCooldown = false;
  // The flag switches off the whole bonus, the supporter's 5 included, not just the table's 20.
  EXPECT_FLOAT_EQ(special.GetCooldownModifier(), 0);
}

TEST_F(SpecialStatsTest, ANewGameResetsLevelsAndModifiersButKeepsTheFlags) {
  data.cri_Chance_Level = data.cri_Per_Level = data.cooldownLevel = data.durabilityLevel = 4;
  // The flags are set to opposite values, so a reset that forced both to the same state would
  // fail.
  data.hasDurability = true;
  data.hasCooldown = false;
  values.AddModifier(8, Modifiers::Durability);
  Kestrow::Saving::ResetAllStats(scene);
  // Four levels back at 1 add up to 4.
  EXPECT_EQ(data.cri_Chance_Level + data.cri_Per_Level + data.cooldownLevel + data.durabilityLevel, 4);
  EXPECT_TRUE(data.hasDurability);
  EXPECT_FALSE(data.hasCooldown);
  EXPECT_FLOAT_EQ(values.durabilityModifier, 0);
}

// Cooldown stat 10 s, bonus 20 %: the bar runs 8 s, and a bought cooldown level on the field
// shortens it at once.
TEST(SpecialStatsCooldown, TheBonusShortensTheCooldownOnceAndABoughtLevelRecomputesIt) {
  abilitytest::CooldownWorld w;
  SpecialStatsData data;
  SpecialValuesSO values;
  values.cooldownTimeBonus = {20, 50};
  Kestrow::Ability::Ability ability;
  auto ent = w.MakeCharacter("ent", CharacterClass::FlameEnt, &ability);
  auto& special = ent.object->AddComponent<SpecialStats>();
  special.specialStatsData = &data;
  special.specialStatsValues = &values;
  w.player.AddComponent<Kestrow::Shop::Purse>().GainDiamond(5);
  // Begin comes after the special stats and the purse are in place, so the first cooldown is
  // worked out with the bonus.
  w.Begin();
  EXPECT_FLOAT_EQ(ent.store->cooldownTime.value(), 8);
  ent.store->StartCooldown(&ability, 10);
  // The bonus is applied once: 10 s less 20 percent is 8, where applying it twice would leave 6.4.
  EXPECT_FLOAT_EQ(ent.store->GetTimeRemaining(&ability), 8);
  special.UpgradeCooldownTime(2);
  // Level 2 has a bonus of 50 percent, taken from the full 10 s. Taking it from the shortened 8 s
  // would give 4.
  EXPECT_FLOAT_EQ(ent.store->cooldownTime.value(), 5);
}

}  // namespace

namespace statstest {

using CT = Health::CharacterType;

// Durability comes from the special stats' table at the unit's level, and the Health record
// is that level.
TEST_F(HealthTest, DurabilityComesFromTheSpecialStatsTable) {
  SpecialStatsData data;
  SpecialValuesSO values;
  values.durability = {10, 25, 40};
  data.durabilityLevel = 2;
  // The unit stays inactive until its special stats are attached, so that Health finds them when
  // it starts.
  Unit u = MakeUnit(CT::SUMMON, false, /*wake=*/false);
  auto& special = u.object->AddComponent<SpecialStats>();
  special.specialStatsData = &data;
  special.specialStatsValues = &values;
  u.object->SetActive(true);
  scene.Step(kFrame);
  EXPECT_FLOAT_EQ(u.health->durability, 25);
  u.health->TakeDamage(nullptr, 40);
  // Durability acts as a percentage: 25 percent off 40 leaves 30 damage, which gives 70 from a
  // start of 100.
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 70);

  EXPECT_EQ(u.health->CaptureAsJToken(), Json(2));
  struct Case {
    Json state;
    int level;
  };
  // The level is not reset between cases, so the refused states expect the 3 left by the first
  // one. 4 is past the three-entry table, 0 is below it, and 1.0 and "1" are not integers. The
  // last case shows that a plain 1 is accepted.
  for (const Case& c : {Case{3, 3}, Case{4, 3}, Case{0, 3}, Case{1.0, 3}, Case{"1", 3}, Case{1, 1}}) {
    engine::LogCapture log;
    u.health->RestoreFromJToken(c.state);
    EXPECT_EQ(data.durabilityLevel, c.level) << c.state.dump();
  }
  EXPECT_FLOAT_EQ(u.health->durability, 25) << "a restore does not recompute the durability";
  // The restored level 1 takes effect here: the first table entry, 10, replaces 25.
  u.health->RegenerateDurability();
  EXPECT_FLOAT_EQ(u.health->durability, 10);

  Unit plain = MakeUnit(CT::SUMMON, false);
  EXPECT_EQ(plain.health->CaptureAsJToken(), Json(1)) << "1 without special stats";
  EXPECT_FLOAT_EQ(plain.health->durability, 0);
}

}  // namespace statstest
