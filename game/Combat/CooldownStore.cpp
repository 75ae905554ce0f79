/*
 * Counts down abilities frame by frame and mirrors the result in a slider and its fill colour.
 * StartCooldown enters an ability in two maps, seconds left and starting length; Update lowers the
 * first and erases both entries when the time runs out. The slider shows elapsed time, so it grows
 * towards barMaximum_ and then takes the nominal cooldown as its ready value.
 */
#include "game/Combat/CooldownStore.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Stats/BaseStats.h"

namespace Kestrow::Combat {

namespace {
constexpr engine::Color kReady{0, 0, 1, 1};
constexpr engine::Color kCooling{0, 1, 1, 1};
}  // namespace

void CooldownStore::DeclareFields(engine::Fields<CooldownStore>& f) {
  f.Add("cooldownSlider", &CooldownStore::cooldownSlider);
  f.Add("fillArea", &CooldownStore::fillArea);
  f.Add("isSummonerAuto", &CooldownStore::isSummonerAuto);
}

void CooldownStore::Awake() { baseStats = GetComponent<Stats::BaseStats>(); }

void CooldownStore::Start() {
  cooldownTime = NominalCooldownTime();
  if (auto* current = GetComponent<Ability::CurrentAbility>()) currentAbility = current->ability;
  sliderValue = cooldownTime.value();
  // A countdown started before Start has already set the bar's maximum to its own length, which
  // must stay.
  if (cooldownTimers.empty()) barMaximum_ = cooldownTime.value();
  if (cooldownSlider) {
    cooldownSlider->SetMaxValue(barMaximum_);
    cooldownSlider->SetValue(sliderValue);
  }
}

void CooldownStore::StartCooldown(const Ability::Ability* ability, float time) {
  if (!currentAbility) currentAbility = ability;
  sliderValue = 0;
  // A 10 s cooldown with a modifier of 20 runs for 8 s. Starting an ability that is still cooling
  // down overwrites its old countdown.
  time *= BonusFactor();
  cooldownTimers[ability] = time;
  initialCooldownTimes[ability] = time;
  barMaximum_ = time;
  if (cooldownSlider) cooldownSlider->SetMaxValue(time);
}

void CooldownStore::Update() {
  float dt = time().deltaTime;
  keys_.clear();
  // The keys are copied because the loop below erases from the map, which would invalidate the
  // iterator of a direct walk.
  for (const auto& [ability, remaining] : cooldownTimers) keys_.push_back(ability);
  for (const Ability::Ability* ability : keys_) {
    auto it = cooldownTimers.find(ability);
    if (it == cooldownTimers.end()) continue;
    it->second -= dt;
    // With a maximum of 8 and 5 s left, the bar stands at 3.
    sliderValue = barMaximum_ - it->second;
    // Strictly below zero, so a countdown at exactly 0 keeps its entry until a later frame takes
    // it under.
    if (it->second < 0) {
      sliderValue = cooldownTime.value();
      cooldownTimers.erase(it);
      initialCooldownTimes.erase(ability);
    }
  }
  if (cooldownSlider) cooldownSlider->SetValue(sliderValue);
  if (fillArea)
    if (auto* image = fillArea->GetComponent<engine::Image>())
      image->color = sliderValue >= cooldownTime.value() - 0.01f ? kReady : kCooling;
}

float CooldownStore::GetTimeRemaining(const Ability::Ability* ability) const {
  auto it = cooldownTimers.find(ability);
  return it == cooldownTimers.end() ? 0 : it->second;
}

float CooldownStore::GetFractionRemaining(const Ability::Ability* ability) const {
  if (!ability) return 0;
  auto it = cooldownTimers.find(ability);
  if (it == cooldownTimers.end()) return 0;
  auto initial = initialCooldownTimes.find(ability);
  // A countdown of 0 s (a full bonus, or a reset one) has nothing left to show.
  if (initial == initialCooldownTimes.end() || initial->second <= 0) return 0;
  // With 5 s left of 8, this gives 0.625.
  return it->second / initial->second;
}

void CooldownStore::ResetCooldown() {
  // Sets the time to 0 rather than erasing it, leaving the clean-up and the ready slider value to
  // Update. An ability that was not cooling down gets an entry without a starting length, which
  // GetFractionRemaining reports as 0.
  if (currentAbility) cooldownTimers[currentAbility] = 0;
}

float CooldownStore::NominalCooldownTime() {
  // Fetched here as well, since the lazy cooldownTime may ask before Awake has run.
  if (!baseStats) baseStats = GetComponent<Stats::BaseStats>();
  float stat = baseStats ? baseStats->GetStat(Stats::Stat::CooldownTime) : 0;
  return stat * BonusFactor();
}

// A modifier of 25 gives 0.75; 100 gives 0, a cooldown without length.
float CooldownStore::BonusFactor() const {
  return 1 - Ability::Ability::GetCooldownModifier(&gameObject()) / 100;
}

}  // namespace Kestrow::Combat
