// The support effects (mana regeneration, support damage, extra money) and the supporters a
// placed character carries (cooldown, extra damage, health regeneration, money, tower, mana
// regeneration): what each raises, and that each puts back exactly what it raised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/Ability/CooldownSupporter.h"
#include "game/Ability/ExtraDamageSupporter.h"
#include "game/Ability/ExtraMoneyEffect.h"
#include "game/Ability/HealthRegenSupporter.h"
#include "game/Ability/HitRateEffect.h"
#include "game/Ability/ManaRegenEffect.h"
#include "game/Ability/ManaRegenSupporter.h"
#include "game/Ability/MoneySupporter.h"
#include "game/Ability/SupportDamageEffect.h"
#include "game/Ability/TargetSequence.h"
#include "game/Ability/TowerSupporter.h"
#include "game/Saving/ResetAllStats.h"
#include "tests/game/ability/SupportWorld.h"

namespace {

using namespace supporttest;
namespace ab = Kestrow::Ability;

ab::TargetSequence List(std::vector<GameObject*> objects) {
  return ab::TargetSequence::Make([objects](ab::TargetSequence::Visitor visit) {
    for (GameObject* o : objects)
      if (!visit(*o)) return false;
    return true;
  });
}

// Everything a support effect or a supporter may touch.
struct Values {
  float regenRate, manaModifier;
  double flameDamage, knightDamage, firstCash, secondCash;
  float normalModifier, bossModifier, sharedCooldown, knightCooldown, flameExtra, knightExtra, towerDurability;
  size_t waveHandlers;
  bool operator==(const Values&) const = default;
  // Equal up to the rounding of a multiplication undone by a division.
  bool Near(const Values& o) const {
    auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); };
    return near(regenRate, o.regenRate) && near(manaModifier, o.manaModifier) && near(flameDamage, o.flameDamage) &&
           near(knightDamage, o.knightDamage) && near(firstCash, o.firstCash) && near(secondCash, o.secondCash) &&
           normalModifier == o.normalModifier && bossModifier == o.bossModifier &&
           sharedCooldown == o.sharedCooldown && knightCooldown == o.knightCooldown && flameExtra == o.flameExtra &&
           knightExtra == o.knightExtra && towerDurability == o.towerDurability && waveHandlers == o.waveHandlers;
  }
};

struct Support : ::testing::Test {
  SupportWorld w;
  GameObject& flame = w.Shooter("flame", CharacterClass::FlameEnt, &w.autoAbility, &w.sharedValues);
  GameObject& knight = w.Shooter("knight", CharacterClass::KnightEnt, &w.autoAbility, &w.knightValues);
  GameObject& flameTemplate = w.Shooter("flame", CharacterClass::FlameEnt, &w.autoAbility, &w.sharedValues, true);
  Kestrow::Reward::RandomDropper& first = w.Enemy();
  Kestrow::Reward::RandomDropper& second = w.Enemy(&w.bossDrops);

  Values Read() {
    return {w.mana.manaRegenRate,
            w.mana.manaModifierPercentage,
            w.LauncherOf(flame).damage.value(),
            w.LauncherOf(knight).damage.value(),
            first.cashAmount,
            second.cashAmount,
            w.normalDrops.coinData.percentageModifier,
            w.bossDrops.coinData.percentageModifier,
            w.sharedValues.cooldownModifier,
            w.knightValues.cooldownModifier,
            w.flameScaling.statSupportsRates.extraDamagePercen,
            w.knightScaling.statSupportsRates.extraDamagePercen,
            w.towerHealth.durability,
            w.controller.waweStarted.HandlerCount()};
  }
};

// One row per effect and supporter: `raise` starts it on a character placed for it, `undo`
// lets the effect run out or takes the supporter off.
TEST_F(Support, EachEffectAndSupporterRaisesAndThenLeavesEveryValueAsItWas) {
  struct Row {
    const char* name;
    std::function<void(GameObject&)> raise;  // given the support character, not yet placed
    bool isEffect;
  };
  auto effect = [this](ab::EffectStrategy* asset, bool onPlayer) {
    return [this, asset, onPlayer](GameObject& user) {
      w.Place(user);
      auto data = w.Data(user);
      data->targets = onPlayer ? List({&w.player}) : List({&flame, &knight, &w.player});
      asset->StartEffect(data, nullptr);
    };
  };
  auto supporter = [this](std::function<void(GameObject&)> configure) {
    return [this, configure](GameObject& o) {
      configure(o);
      w.Place(o);
    };
  };

  ab::ManaRegenEffect manaEffect;
  ab::SupportDamageEffect damageEffect;
  ab::ExtraMoneyEffect moneyEffect;
  const std::vector<Row> rows = {
      {"mana regeneration effect", effect(&manaEffect, true), true},
      {"support damage effect", effect(&damageEffect, false), true},
      {"extra money effect", effect(&moneyEffect, false), true},
      {"cooldown supporter", supporter([](GameObject& o) { o.AddComponent<ab::CooldownSupporter>().targetTag = "Ent"; }),
       false},
      {"extra damage supporter", supporter([](GameObject& o) { o.AddComponent<ab::ExtraDamageSupporter>(); }), false},
      {"health regeneration supporter", supporter([](GameObject& o) { o.AddComponent<ab::HealthRegenSupporter>(); }),
       false},
      {"money supporter",
       supporter([this](GameObject& o) {
         o.AddComponent<ab::MoneySupporter>().dropConfigs = {&w.normalDrops, &w.bossDrops};
       }),
       false},
      {"tower supporter", supporter([](GameObject& o) { o.AddComponent<ab::TowerSupporter>(); }), false},
      {"mana regeneration supporter", supporter([](GameObject& o) { o.AddComponent<ab::ManaRegenSupporter>(); }),
       false},
  };
  for (const Row& row : rows) {
    const Values before = Read();
    GameObject& character = w.Support(CharacterClass::BuilderEnt);
    row.raise(character);
    EXPECT_FALSE(Read() == before) << row.name << ": raised nothing";
    if (row.isEffect) w.StepSeconds(1.2);  // the 1 s effect time is over
    else character.SetActive(false);
    const Values after = Read();
    EXPECT_FLOAT_EQ(after.regenRate, before.regenRate) << row.name;
    EXPECT_DOUBLE_EQ(after.flameDamage, before.flameDamage) << row.name;
    EXPECT_DOUBLE_EQ(after.firstCash, before.firstCash) << row.name;
    EXPECT_TRUE(after.Near(before)) << row.name << ": some value was not put back";
    w.scene.Destroy(character);
    w.Step();
  }
}

// 1 s at 0.25 s: sweeps at 0, 0.25 and 0.5 s, the reset at 0.75 s. An enemy that arrives
// during the effect is caught by the next sweep; one that comes after the last sweep is not.
TEST_F(Support, ExtraMoneyRaisesThreeTimesAndResetsAfterThreeQuarters) {
  GameObject& user = w.Support();
  w.Place(user);
  auto data = w.Data(user);
  ab::ExtraMoneyEffect effect;
  int finished = 0;
  effect.StartEffect(data, [&finished] { ++finished; });
  EXPECT_FLOAT_EQ(effect.supportPercentage, 20) << "twice the 10 % stat";
  EXPECT_FLOAT_EQ(effect.loopCount, 4);
  EXPECT_NEAR(first.cashAmount, 120, 1e-4);
  w.StepSeconds(0.1);
  Kestrow::Reward::RandomDropper& during = w.Enemy();
  EXPECT_NEAR(during.cashAmount, 100, 1e-4);
  w.StepSeconds(0.2);  // 0.3 s: the 0.25 s sweep has been
  EXPECT_NEAR(during.cashAmount, 120, 1e-4);
  w.StepSeconds(0.3);  // 0.6 s
  Kestrow::Reward::RandomDropper& late = w.Enemy();
  w.StepSeconds(0.1);  // 0.7 s
  EXPECT_NEAR(late.cashAmount, 100, 1e-4) << "no sweep after 0.5 s";
  EXPECT_NEAR(first.cashAmount, 120, 1e-4);
  EXPECT_EQ(finished, 0);
  w.StepSeconds(0.1);  // 0.8 s
  EXPECT_NEAR(first.cashAmount, 100, 1e-4);
  EXPECT_NEAR(during.cashAmount, 100, 1e-4);
  EXPECT_EQ(finished, 1);
}

// A boost is taken back by the factor of the use that gave it, from the objects that use gave
// it to, even when its user is taken off before the effect time is over.
TEST_F(Support, ABoostStoppedEarlyStillTakesBackWhatItGave) {
  GameObject& user = w.Support();
  w.Place(user);
  const float rate = w.mana.manaRegenRate;
  const double damage = w.LauncherOf(flame).damage.value();
  const float hitRate = w.LauncherOf(flame).hitRate;
  ab::ManaRegenEffect manaEffect;
  ab::SupportDamageEffect damageEffect;
  ab::ExtraMoneyEffect moneyEffect;
  ab::HitRateEffect hitRateEffect;
  for (ab::EffectStrategy* e : std::vector<ab::EffectStrategy*>{&manaEffect, &damageEffect, &moneyEffect, &hitRateEffect}) {
    auto data = w.Data(user);
    data->targets = List({&flame, &w.player});
    e->StartEffect(data, nullptr);
  }
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, rate * 1.2f) << "the second effect percentage, 20 %";
  EXPECT_NEAR(w.LauncherOf(flame).damage.value(), damage * 1.1, 1e-4);
  EXPECT_FLOAT_EQ(w.LauncherOf(flame).hitRate, hitRate * 1.1f);
  GameObject& latecomer = w.Shooter("latecomer", CharacterClass::FlameEnt, &w.autoAbility, &w.sharedValues);
  const double latecomerDamage = w.LauncherOf(latecomer).damage.value();
  w.StepSeconds(0.3);
  user.SetActive(false);  // taken off its slot: its routines stop
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, rate);
  EXPECT_DOUBLE_EQ(w.LauncherOf(flame).damage.value(), damage);
  EXPECT_FLOAT_EQ(w.LauncherOf(flame).hitRate, hitRate);
  EXPECT_DOUBLE_EQ(w.LauncherOf(latecomer).damage.value(), latecomerDamage) << "never raised, never lowered";
  EXPECT_NEAR(first.cashAmount, 100, 1e-4);
  EXPECT_FALSE(first.isCashIncreased);
}

// Two uses of one asset by characters of different strength overlap: each takes back its own
// factor, so the rate comes back to where it was whichever ends first.
TEST_F(Support, OverlappingUsesOfOneAssetEachTakeBackTheirOwnFactor) {
  GameObject& weak = w.Support();
  w.Place(weak);
  GameObject& strong = w.Support();
  auto& extra = strong.AddComponent<ExtraStat>();
  extra.stat = Stat::SecondEffectPercentage;
  extra.amount = 30;  // 50 %
  auto& longer = strong.AddComponent<ExtraStat>();
  longer.stat = Stat::AbilityEffectTime;
  longer.amount = 1;  // 2 s
  w.Place(strong);
  const float rate = w.mana.manaRegenRate;
  ab::ManaRegenEffect effect;
  effect.hasSpecialTarget = true;  // the pool of the object tagged "Player"
  for (GameObject* user : {&weak, &strong}) effect.StartEffect(w.Data(*user), nullptr);
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, rate * 1.2f * 1.5f);
  w.StepSeconds(1.2);  // the weak use is over; the asset now holds the strong one's 50 %
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, rate * 1.5f);
  w.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, rate);
}

// A dropper raised by one percentage and reset by a call naming another comes back to its
// own drop.
TEST(RandomDropperFactor, TheResetDividesByTheFactorItApplied) {
  SupportWorld w;
  Kestrow::Reward::RandomDropper& dropper = w.Enemy();
  dropper.IncreaseCashAmountAsPercentage(50);
  dropper.ResetCashAmountAsPercentage(20);
  EXPECT_NEAR(dropper.cashAmount, 100, 1e-4);
}

// The rate goes once into each distinct values asset of the matching characters, however
// many characters (and templates) share it; characters bought in between do not change what
// is taken back.
TEST_F(Support, TheCooldownRateIsAppliedOncePerValuesAsset) {
  auto& manualValues = w.db.CreateAsset<Kestrow::Stats::SpecialValuesSO>("special/manual");
  w.Shooter("manual", CharacterClass::FlameEnt, &w.manualAbility, &manualValues);
  GameObject& untagged = w.Shooter("not an ent", CharacterClass::KnightEnt, &w.autoAbility, &w.knightValues);
  untagged.SetTag("Summon");
  struct Case {
    ab::CooldownSupporter::AbilityType type;
    float shared, knight, manual;
  };
  using T = ab::CooldownSupporter::AbilityType;
  for (Case c : {Case{T::Auto, 10, 10, 0}, Case{T::Manuel, 0, 0, 10}, Case{T::All, 10, 10, 10}}) {
    GameObject& o = w.Support();
    auto& s = o.AddComponent<ab::CooldownSupporter>();
    s.targetTag = "Ent";
    s.targetAbilityType = c.type;
    w.Place(o);
    EXPECT_FLOAT_EQ(w.sharedValues.cooldownModifier, c.shared) << int(c.type);
    EXPECT_FLOAT_EQ(w.knightValues.cooldownModifier, c.knight) << int(c.type);
    EXPECT_FLOAT_EQ(manualValues.cooldownModifier, c.manual) << int(c.type);
    w.Shooter("bought meanwhile", CharacterClass::FlameEnt, &w.autoAbility, &w.sharedValues);
    o.SetActive(false);
    EXPECT_FLOAT_EQ(w.sharedValues.cooldownModifier, 0) << int(c.type);
    EXPECT_FLOAT_EQ(w.knightValues.cooldownModifier, 0) << int(c.type);
    EXPECT_FLOAT_EQ(manualValues.cooldownModifier, 0) << int(c.type);
    w.scene.Destroy(o);
    w.Step();
  }
}

// Three flame ents (two placed, one template) and a knight: each class once; the supporter's
// own class never, even through another character of that class.
TEST_F(Support, ExtraDamageGoesOncePerClassNeverToItsOwnAndTheLaunchersFollow) {
  GameObject& second = w.Shooter("flame 2", CharacterClass::FlameEnt, &w.autoAbility, &w.sharedValues);
  GameObject& builder = w.Shooter("builder", CharacterClass::BuilderEnt, &w.autoAbility, &w.sharedValues);
  builder.GetComponent<Kestrow::Stats::BaseStats>()->infinitiveData = &w.supportScaling;
  GameObject& o = w.Support(CharacterClass::BuilderEnt);
  o.AddComponent<ab::ExtraDamageSupporter>();
  w.Place(o);
  EXPECT_FLOAT_EQ(w.flameScaling.statSupportsRates.extraDamagePercen, 10);
  EXPECT_FLOAT_EQ(w.knightScaling.statSupportsRates.extraDamagePercen, 10);
  EXPECT_FLOAT_EQ(w.supportScaling.statSupportsRates.extraDamagePercen, 0);
  EXPECT_NEAR(w.LauncherOf(second).damage.value(), 22, 1e-4);
  EXPECT_NEAR(w.LauncherOf(knight).damage.value(), 33, 1e-4);
  o.SetActive(false);
  EXPECT_FLOAT_EQ(w.flameScaling.statSupportsRates.extraDamagePercen, 0);
  EXPECT_DOUBLE_EQ(w.LauncherOf(second).damage.value(), 20) << "the cached damage is refreshed on the way out too";
  EXPECT_DOUBLE_EQ(w.LauncherOf(knight).damage.value(), 30);
}

// The level-up replaces the old percentage: the tables never hold both.
TEST_F(Support, AMoneySupportersLevelUpReplacesItsModifier) {
  GameObject& o = w.Support();
  o.AddComponent<ab::MoneySupporter>().dropConfigs = {&w.normalDrops, &w.bossDrops};
  w.Place(o);
  EXPECT_FLOAT_EQ(w.normalDrops.coinData.percentageModifier, 10);
  o.AddComponent<ExtraStat>().amount = 5;
  o.GetComponent<Kestrow::Stats::BaseStats>()->onLevelUp.Raise();
  w.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(w.normalDrops.coinData.percentageModifier, 15);
  EXPECT_FLOAT_EQ(w.bossDrops.coinData.percentageModifier, 15);
  o.SetActive(false);
  EXPECT_FLOAT_EQ(w.normalDrops.coinData.percentageModifier, 0);
  EXPECT_FLOAT_EQ(w.bossDrops.coinData.percentageModifier, 0);
}

// 10 % to 15 % adds 5. Taken off, it hears no level-up; put back, it counts once.
TEST_F(Support, ManaRegenerationFromTenToFifteenPercentAddsFive) {
  GameObject& o = w.Support();
  o.AddComponent<ab::ManaRegenSupporter>();
  w.Place(o);
  EXPECT_FLOAT_EQ(w.mana.manaModifierPercentage, 10);
  auto& extra = o.AddComponent<ExtraStat>();
  extra.amount = 5;
  auto* level = o.GetComponent<Kestrow::Stats::CurrentLevelControl>();
  level->levelUp.Raise();
  EXPECT_FLOAT_EQ(w.mana.manaModifierPercentage, 15);
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, 4 * 1.15f);
  o.SetActive(false);
  EXPECT_FLOAT_EQ(w.mana.manaModifierPercentage, 0);
  extra.amount = 10;
  level->levelUp.Raise();
  EXPECT_FLOAT_EQ(w.mana.manaModifierPercentage, 0) << "a supporter off the field adds nothing";
  o.SetActive(true);
  EXPECT_FLOAT_EQ(w.mana.manaModifierPercentage, 15);
  level->levelUp.Raise();
  EXPECT_FLOAT_EQ(w.mana.manaModifierPercentage, 20) << "one listener, not two";
}

// 10 % of the tower's 1000 at the wave start and every 2 s after; a new wave while the last
// loop waits replaces that loop; a supporter put back after being taken off heals again.
TEST_F(Support, HealthRegenerationHealsAtTheWaveStartAndThenEveryRegenRate) {
  w.towerHealth.TakeDamage(nullptr, 900);
  GameObject& o = w.Support();
  o.AddComponent<ab::HealthRegenSupporter>();
  w.Place(o);
  w.controller.isGameMode = true;
  auto hp = [&] { return w.towerHealth.GetHealthPoints(); };
  w.controller.waweStarted.Raise();
  EXPECT_DOUBLE_EQ(hp(), 200);
  w.StepSeconds(1.9);
  EXPECT_DOUBLE_EQ(hp(), 200);
  w.StepSeconds(0.2);
  EXPECT_DOUBLE_EQ(hp(), 300);
  w.StepSeconds(1.0);  // 3.1 s: the loop waits for 4 s
  w.controller.waweStarted.Raise();
  EXPECT_DOUBLE_EQ(hp(), 400);
  w.StepSeconds(3.9);  // the old loop's 4 s and 6 s heals must not come
  EXPECT_DOUBLE_EQ(hp(), 500) << "one loop, healing every 2 s";
  o.SetActive(false);
  o.SetActive(true);
  w.controller.waweStarted.Raise();
  EXPECT_DOUBLE_EQ(hp(), 600) << "listens again once put back";
  w.controller.isGameMode = false;
  w.StepSeconds(4.1);
  EXPECT_DOUBLE_EQ(hp(), 600) << "no heals once the battle is over";
}

// Durability tops out at 100: the supporter takes back what it really added.
TEST_F(Support, TowerDurabilityIsRestoredExactlyAfterAClamp) {
  for (float start : {0.0f, 95.0f, 100.0f}) {
    w.towerHealth.durability = start;
    GameObject& o = w.Support();
    o.AddComponent<ab::TowerSupporter>();
    w.Place(o);
    EXPECT_FLOAT_EQ(w.towerHealth.durability, std::min(start + 10, 100.0f)) << start;
    o.SetActive(false);
    EXPECT_FLOAT_EQ(w.towerHealth.durability, start) << start;
    w.scene.Destroy(o);
    w.Step();
  }
}

// A new game clears the modifiers while the supporters still stand in the old scene; the
// reload then takes them off, and nothing may go below the fresh values.
TEST_F(Support, DeletingTheSaveLeavesNoNegativeModifier) {
  GameObject& o = w.Support(CharacterClass::BuilderEnt);
  o.AddComponent<ab::CooldownSupporter>().targetTag = "Ent";
  o.AddComponent<ab::ExtraDamageSupporter>();
  o.AddComponent<ab::ManaRegenSupporter>();
  o.AddComponent<ab::MoneySupporter>().dropConfigs = {&w.normalDrops};
  w.Place(o);
  ASSERT_FLOAT_EQ(w.sharedValues.cooldownModifier, 10);

  Kestrow::Saving::ResetSteps::ResetSpecialStats(w.scene);
  w.flameScaling.ResetInfinitiveData();
  w.knightScaling.ResetInfinitiveData();
  w.scene.Clear();  // the reload

  EXPECT_FLOAT_EQ(w.sharedValues.cooldownModifier, 0);
  EXPECT_FLOAT_EQ(w.knightValues.cooldownModifier, 0);
  EXPECT_FLOAT_EQ(w.flameScaling.statSupportsRates.extraDamagePercen, 0);
  EXPECT_FLOAT_EQ(w.knightScaling.statSupportsRates.extraDamagePercen, 0);
  EXPECT_FLOAT_EQ(w.normalDrops.coinData.percentageModifier, 0);
}

}  // namespace
