/*
 * Checks the player's mana pool: its start from the stat table, regeneration, payments, boosts,
 * and what the bar and label show. Tests attach the optional HUD before Begin(), then change the
 * pool through its methods or fields and step frames to see the effect. Regeneration depends on
 * the controller's isGameMode, which stays off until a test sets it.
 */
#include <gtest/gtest.h>

#include "game/cooldown/CooldownWorld.h"

namespace {

using abilitytest::CooldownWorld;

struct ManaHud {
  engine::Slider* bar;
  engine::Text* label;
};

// The pool only points at the two widgets; they belong to objects in w's scene, so the returned
// pointers are good only while w lives.
ManaHud AddHud(CooldownWorld& w) {
  ManaHud hud{&w.scene.CreateObject("Mana Bar").AddComponent<engine::Slider>(),
              &w.scene.CreateObject("Mana Text").AddComponent<engine::Text>()};
  w.mana.manaSlider = hud.bar;
  w.mana.manaValue = hud.label;
  return hud;
}

}  // namespace

TEST(Mana, StartsFullFromThePlayersStatsAndRegeneratesOnlyInBattle) {
  CooldownWorld w;
  ManaHud hud = AddHud(w);
  w.Begin();
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 100);
  EXPECT_FLOAT_EQ(w.mana.maxMana, 100);
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, 4);
  EXPECT_FLOAT_EQ(hud.bar->maxValue(), 100);

  w.mana.UseMana(30);
  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 70) << "no regeneration in the menu";
  EXPECT_EQ(hud.label->text, "70");

  w.controller.isGameMode = true;
  // 128 frames at 4 per second add 8 to the 70. The bar is one frame behind, which is 4 / 64 =
  // 0.0625.
  w.StepSeconds(2);
  EXPECT_NEAR(w.mana.GetMana(), 78, 1e-3);
  EXPECT_NEAR(hud.bar->value(), 78 - 4 * abilitytest::kFrame, 1e-3) << "the bar shows what the frame began with";
  // Uncapped, ten more seconds would add 40 and reach 118.
  w.StepSeconds(10);
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 100) << "capped at the maximum";
}

TEST(Mana, TheLabelRoundsHalvesAwayFromZero) {
  struct Case {
    float mana;
    const char* shown;
  };
  // The halves tell the rounding rules apart: rounding to even would show 12 for 12.5 and 0 for
  // 0.5.
  for (Case c : {Case{12.5f, "13"}, Case{12.49f, "12"}, Case{0.5f, "1"}, Case{-0.5f, "-1"}, Case{-2.4f, "-2"}}) {
    CooldownWorld w;
    ManaHud hud = AddHud(w);
    w.Begin();
    // Written straight to the field, which allows negative values; the label follows on the next
    // frame.
    w.mana.mana = c.mana;
    w.Step();
    EXPECT_EQ(hud.label->text, c.shown) << c.mana;
  }
}

TEST(Mana, PaymentsAreUncheckedAndAdditionsCapped) {
  CooldownWorld w;
  w.Begin();
  w.mana.UseMana(130);
  EXPECT_FLOAT_EQ(w.mana.GetMana(), -30) << "callers test the balance first";
  w.mana.AddMana(50);
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 20);
  w.mana.SupportMana(500);
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 100);
  w.mana.UseMana(60);
  w.mana.MaximizeMana();
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 100);
}

TEST(Mana, ARegenerationBoostIsUndoneByTheSameFactorUnlessTheStatsWereReadBetween) {
  CooldownWorld w;
  w.Begin();
  w.mana.SupportManaRegen(25, true);
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, 5);
  w.mana.SupportManaRegen(25, false);
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, 4);

  w.mana.SupportManaRegen(25, true);
  w.mana.AddModifierForMana(50);  // recomputed from the stats: 4 x 1.5, the boost is lost
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, 6);
  // Undoing divides by 1.25, whatever the rate is by then: 6 / 1.25 = 4.8, while 5 / 1.25 gave
  // back 4 above.
  w.mana.SupportManaRegen(25, false);
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, 4.8f) << "lower than before the boost";
  // The modifiers add up to 50 - 50 = 0, and the rate is computed from the stats again, which also
  // clears the leftover of the boost.
  w.mana.AddModifierForMana(-50);
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, 4);
}

TEST(Mana, AStatChangeRefillsOnlyThroughRegenerateManaStat) {
  CooldownWorld w;
  ManaHud hud = AddHud(w);
  w.Begin();
  w.controller.isGameMode = true;
  // The table drops to 60: mana above the old maximum is neither cut nor regenerated.
  w.table.SetStat(abilitytest::Stat::Mana, abilitytest::CharacterClass::Player, 60, 1);
  w.table.SetStat(abilitytest::Stat::ManaRegenRate, abilitytest::CharacterClass::Player, 2, 1);
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 100);
  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 100);

  w.mana.RegenerateManaStat();
  EXPECT_FLOAT_EQ(w.mana.GetMana(), 60);
  EXPECT_FLOAT_EQ(w.mana.maxMana, 60);
  EXPECT_FLOAT_EQ(w.mana.manaRegenRate, 2);
  EXPECT_FLOAT_EQ(hud.bar->maxValue(), 60);
}
