/*
 * Holds the pool in `mana` and refills it each frame at `manaRegenRate`, a rate derived from the
 * stats and the summed supporter bonuses. Spending and adding change `mana` directly, and `Update`
 * carries the result to the bar and label. A stat change has to go through `RegenerateManaStat`,
 * which renews maximum, fill and rate together.
 */
#include "game/Mana.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/BaseStats.h"

namespace Kestrow {

void Mana::DeclareFields(engine::Fields<Mana>& f) {
  f.Add("manaSlider", &Mana::manaSlider);
  f.Add("manaValue", &Mana::manaValue);
  f.Add("maxMana", &Mana::maxMana);
}

void Mana::Awake() {
  if (!gameController) gameController = scene().FindObjectOfType<Core::ShowHideGameobjects>(true);
  maxMana = GetMaxMana();
  // Nothing else sets the rate before the first stat change, and mana has to come back in
  // the very first battle.
  manaRegenRate = GetRegenRate();
}

void Mana::Start() {
  if (!gameController) gameController = scene().FindObjectOfType<Core::ShowHideGameobjects>(true);
  mana.ForceInit();
  maxMana = GetMaxMana();
  manaRegenRate = GetRegenRate();
  if (manaSlider) manaSlider->SetMaxValue(maxMana);
}

void Mana::Update() {
  // Comes before the battle check so that the display also follows changes made between battles.
  ShowValue();
  if (!gameController || !gameController->isGameMode) return;
  float current = mana.value();
  if (current >= maxMana) return;
  // The cap cuts the last step: at 99.9 of 100, with a rate of 4 and a 0.05 s frame, the sum of
  // 100.1 becomes 100.
  mana = std::min(current + manaRegenRate * time().deltaTime, GetMaxMana());
}

void Mana::ShowValue() {
  float current = mana.value();
  if (manaSlider) manaSlider->SetValue(current);
  if (!manaValue) return;
  // Whole mana points, halves away from zero.
  long rounded = std::lround(current);
  // `shownValue_` starts at the lowest `long`, so the first call writes the label even for 0 mana.
  if (rounded == shownValue_) return;
  shownValue_ = rounded;
  manaValue->text = std::to_string(rounded);
}

void Mana::AddMana(float addition) { mana = std::min(mana.value() + addition, GetMaxMana()); }

void Mana::RegenerateManaStat() {
  maxMana = GetMaxMana();
  mana = maxMana;
  manaRegenRate = GetRegenRate();
  if (manaSlider) manaSlider->SetMaxValue(mana.value());
}

void Mana::AddModifierForMana(float modifierPercentage) {
  manaModifierPercentage += modifierPercentage;
  manaRegenRate = GetRegenRate();
}

void Mana::SupportManaRegen(float percentage, bool isPositive) {
  // With a percentage of 50 the factor is 1.5: a rate of 4 becomes 6, and the call with
  // `isPositive` false brings it back to 4.
  float factor = 1 + percentage / 100;
  if (isPositive) manaRegenRate *= factor;
  else manaRegenRate /= factor;
}

float Mana::GetMaxMana() {
  auto* stats = GetComponent<Stats::BaseStats>();
  // Without stats this returns `maxMana` itself, so assigning the result to `maxMana` keeps the
  // authored value.
  return stats ? stats->GetStat(Stats::Stat::Mana) : maxMana;
}

float Mana::GetRegenRate() {
  auto* stats = GetComponent<Stats::BaseStats>();
  float base = stats ? stats->GetStat(Stats::Stat::ManaRegenRate) : 0;
  // A base of 2 with bonuses summing to 50 gives 3 per second; without stats the base is 0 and
  // nothing regenerates.
  return base * (1 + manaModifierPercentage / 100);
}

}  // namespace Kestrow
