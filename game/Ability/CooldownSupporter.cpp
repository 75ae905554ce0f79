/*
 * Adds a cooldown rate to the special values of matching characters when enabled and takes it back
 * when disabled. Awake picks the stat, the first SetModifier reads the rate through the lazy
 * effectRate, and applied_ records which assets received it. That record drives the take-back, so
 * characters that appear or change in between do not affect it.
 */
#include "game/Ability/CooldownSupporter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"

namespace Kestrow::Ability {

void CooldownSupporter::DeclareFields(engine::Fields<CooldownSupporter>& f) {
  f.Add("effectStat", &CooldownSupporter::effectStat);
  f.Add("targetAbilityType", &CooldownSupporter::targetAbilityType);
  f.Add("hasSpecialTarget", &CooldownSupporter::hasSpecialTarget);
  f.Add("targetTag", &CooldownSupporter::targetTag);
}

// Must come before effectRate is first read: the lazy value is computed from selectedStat once and
// then kept.
void CooldownSupporter::Awake() { SelectStat(); }

void CooldownSupporter::SelectStat() { selectedStat = SelectedStat(effectStat); }

float CooldownSupporter::GetEffectValue() {
  auto* stats = GetComponent<Stats::BaseStats>();
  return stats ? stats->GetStat(selectedStat) : 0;
}

void CooldownSupporter::OnEnable() { SetModifier(); }

void CooldownSupporter::OnDisable() {
  if (!isQuitting) TakeBackModifier();
}

// Every character that exists, inactive ones and templates included, that the supporter
// serves; each distinct values asset once.
std::vector<Stats::SpecialValuesSO*> CooldownSupporter::MatchingValues() const {
  std::vector<Stats::SpecialValuesSO*> out;
  for (Stats::BaseStats* stats : scene().FindObjectsOfTypeAll<Stats::BaseStats>()) {
    engine::GameObject& o = stats->gameObject();
    if (hasSpecialTarget && o.tag() != targetTag) continue;
    auto* current = o.GetComponent<CurrentAbility>();
    if (!current || !current->ability) continue;
    const bool isManuel = current->ability->isManuel;
    // All passes both checks; Manuel and Auto each drop the other kind.
    if (targetAbilityType == AbilityType::Manuel && !isManuel) continue;
    if (targetAbilityType == AbilityType::Auto && isManuel) continue;
    auto* special = o.GetComponent<Stats::SpecialStats>();
    if (!special || !special->specialStatsData || !special->specialStatsData->HasCooldown()) continue;
    Stats::SpecialValuesSO* values = special->GetSpecialValues();
    // Two characters sharing one table with a rate of 20 add 20 to it, not 40.
    if (values && std::find(out.begin(), out.end(), values) == out.end()) out.push_back(values);
  }
  return out;
}

void CooldownSupporter::SetModifier() {
  if (!applied_.empty()) return;  // already in place
  // Kept so that the take-back subtracts the same amount that was added.
  appliedRate_ = effectRate.value();
  for (Stats::SpecialValuesSO* values : MatchingValues()) {
    // The generation is stored with the asset so that TakeBackModifier can tell whether the
    // modifiers were reset since.
    applied_.push_back({values, values->GetResetGeneration()});
    values->AddModifier(appliedRate_, Modifiers::Cooldown);
  }
}

void CooldownSupporter::TakeBackModifier() {
  for (const Applied& a : applied_) a.values->TakeBackModifier(appliedRate_, Modifiers::Cooldown, a.generation);
  applied_.clear();
}

}  // namespace Kestrow::Ability
