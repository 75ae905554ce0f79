/*
 * Checks how a cooldown store counts down, shows itself on a slider and a fill image, applies a
 * percentage bonus and is reset. Each case builds its own CooldownWorld, adds a character (and a
 * bar if it needs one) and calls Begin() before it starts a countdown. After that, time moves only
 * through Step and StepSeconds, in frames of 1/64 s. Countdowns are looked up by the Ability's
 * address, so two default-built abilities still count separately.
 */
#include <gtest/gtest.h>

#include "game/cooldown/CooldownWorld.h"

namespace {

using abilitytest::CharacterClass;
using abilitytest::CooldownWorld;
using Kestrow::Ability::Ability;

struct Bar {
  engine::Slider* slider;
  engine::Image* fill;
};

// The store is given the object that carries the fill image, not the image itself. Both pointers
// in the returned Bar lead into w's scene, so a Bar must not outlive w.
Bar AddBar(CooldownWorld& w, abilitytest::Character& c) {
  engine::GameObject& bar = w.scene.CreateObject("bar");
  engine::GameObject& fill = w.scene.CreateObject("fill", &bar);
  Bar b{&bar.AddComponent<engine::Slider>(), &fill.AddComponent<engine::Image>()};
  c.store->cooldownSlider = b.slider;
  c.store->fillArea = &fill;
  return b;
}

}  // namespace

TEST(CooldownStore, CountsDownOnTheBarAndTurnsBlueWhenReady) {
  CooldownWorld w;
  Ability ability;
  auto ent = w.MakeCharacter("ent", CharacterClass::KnightEnt, &ability);  // 4 s nominal
  Bar bar = AddBar(w, ent);
  w.Begin();
  EXPECT_FLOAT_EQ(bar.slider->maxValue(), 4);
  EXPECT_FLOAT_EQ(bar.slider->value(), 4) << "a character starts ready";
  EXPECT_EQ(bar.fill->color, (engine::Color{0, 0, 1, 1}));

  ent.store->StartCooldown(&ability, 2);
  EXPECT_FLOAT_EQ(bar.slider->maxValue(), 2);
  // 0.5 s is 32 frames: 2 - 0.5 leaves 1.5 s, a fraction of 1.5 / 2 = 0.75.
  w.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(ent.store->GetTimeRemaining(&ability), 1.5f);
  EXPECT_FLOAT_EQ(ent.store->GetFractionRemaining(&ability), 0.75f);
  EXPECT_FLOAT_EQ(bar.slider->value(), 0.5f) << "the bar shows the elapsed part";
  EXPECT_EQ(bar.fill->color, (engine::Color{0, 1, 1, 1}));

  // These 96 frames end on 0 without a rounding error because 1/64 is a binary fraction. The
  // single Step after them goes past 0.
  w.StepSeconds(1.5);
  EXPECT_FLOAT_EQ(ent.store->GetTimeRemaining(&ability), 0) << "exactly 0 left: still listed";
  w.Step();
  EXPECT_FLOAT_EQ(ent.store->GetTimeRemaining(&ability), 0);
  EXPECT_TRUE(ent.store->cooldownTimers.empty()) << "gone once it passed below 0";
  EXPECT_FLOAT_EQ(bar.slider->value(), 2) << "the nominal 4 s, held by the last maximum of 2";
  EXPECT_FLOAT_EQ(ent.store->sliderValue, 4);
  EXPECT_FLOAT_EQ(bar.slider->maxValue(), 2) << "the maximum stays at the last started length";
  EXPECT_EQ(bar.fill->color, (engine::Color{0, 0, 1, 1}));
}

TEST(CooldownStore, TheBonusIsAppliedOnceToEveryCountdown) {
  struct Case {
    float bonus, started, expected;
  };
  // A bonus of 20 turns 10 s into 10 * (1 - 0.2) = 8; applied twice it would give 6.4. The case
  // with 6 s gives 3, so the factor works on the length passed in, not on the nominal time.
  for (Case c : {Case{0, 10, 10}, Case{20, 10, 8}, Case{50, 6, 3}, Case{100, 10, 0}}) {
    CooldownWorld w;
    Ability ability;
    auto ent = w.MakeCharacter("ent", CharacterClass::FlameEnt, &ability, c.bonus);
    w.Begin();
    EXPECT_FLOAT_EQ(ent.store->cooldownTime.value(), 10 * (1 - c.bonus / 100)) << "nominal, bonus " << c.bonus;
    ent.store->StartCooldown(&ability, c.started);
    EXPECT_FLOAT_EQ(ent.store->GetTimeRemaining(&ability), c.expected) << "bonus " << c.bonus;
  }
}

TEST(CooldownStore, AFullBonusIsReadyOnTheNextFrame) {
  CooldownWorld w;
  Ability ability;
  auto ent = w.MakeCharacter("ent", CharacterClass::FlameEnt, &ability, 100);
  w.Begin();
  ent.store->StartCooldown(&ability, 10);
  EXPECT_TRUE(ent.store->cooldownTimers.count(&ability));
  EXPECT_FLOAT_EQ(ent.store->GetFractionRemaining(&ability), 0) << "no 0/0 for a countdown of 0 s";
  w.Step();
  EXPECT_FALSE(ent.store->cooldownTimers.count(&ability));
}

TEST(CooldownStore, TheBattleStartPreChargesWithTheBonusOnce) {
  CooldownWorld w;
  Ability automatic;
  automatic.isManuel = false;
  auto ent = w.MakeCharacter("ent", CharacterClass::FlameEnt, &automatic, 20);
  w.Begin();
  w.controller.StartGame();
  // The nominal time already contains the bonus (8 s), so sending it through the bonus again would
  // show 6.4 here.
  EXPECT_FLOAT_EQ(ent.store->GetTimeRemaining(&automatic), 8);
}

TEST(CooldownStore, ResetMakesTheCharactersAbilityReadyOneFrameLater) {
  CooldownWorld w;
  Ability ability, other;
  auto ent = w.MakeCharacter("ent", CharacterClass::KnightEnt, &ability);
  w.Begin();
  ent.store->StartCooldown(&ability, 3);
  ent.store->StartCooldown(&other, 3);
  w.StepSeconds(1);
  ent.store->StartCooldown(&ability, 5);
  EXPECT_FLOAT_EQ(ent.store->GetTimeRemaining(&ability), 5) << "a restart replaces the countdown";
  ent.store->ResetCooldown();
  EXPECT_FLOAT_EQ(ent.store->GetTimeRemaining(&ability), 0);
  // The other countdown keeps its own 3 - 1 = 2 s.
  EXPECT_GT(ent.store->GetTimeRemaining(&other), 0) << "only the character's own ability";
  w.Step();
  EXPECT_FALSE(ent.store->cooldownTimers.count(&ability));
  EXPECT_FLOAT_EQ(ent.store->GetFractionRemaining(nullptr), 0);
}
