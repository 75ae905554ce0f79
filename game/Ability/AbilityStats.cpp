/*
 * Fetches the numbers that effects scale with from the user's BaseStats component. Every lookup
 * goes through StatsOf, and a missing link on the way (no user, no component, no scaling data, no
 * progression) yields 0, so callers need no null checks of their own.
 */
#include "game/Ability/AbilityStats.h"

#include "engine/core/GameObject.h"
#include "game/Stats/BaseStats.h"

namespace Kestrow::Ability {

namespace {
Stats::BaseStats* StatsOf(const engine::GameObject* user) {
  return user ? user->GetComponent<Stats::BaseStats>() : nullptr;
}
}  // namespace

double AbilityDamageOf(const engine::GameObject* user) {
  Stats::BaseStats* stats = StatsOf(user);
  Stats::InfinitiveStats* scaling = stats ? stats->GetInfinitiveData() : nullptr;
  return scaling ? scaling->GetAbilityDamage() : 0;
}

float BaseEffectTimeOf(const engine::GameObject* user) {
  Stats::BaseStats* stats = StatsOf(user);
  if (!stats || !stats->GetProgression()) return 0;
  // Asks the progression with the starting level, bypassing BaseStats::GetStat, which StatOf uses
  // for the current value.
  return stats->GetProgression()->GetStat(Stats::Stat::AbilityEffectTime, stats->GetCharacterClass(),
                                          stats->GetStartingLevel());
}

float CurrentEffectTimeOf(const engine::GameObject* user) { return StatOf(user, Stats::Stat::AbilityEffectTime); }

float StatOf(const engine::GameObject* user, Stats::Stat stat) {
  Stats::BaseStats* stats = StatsOf(user);
  return stats ? stats->GetStat(stat) : 0;
}

}  // namespace Kestrow::Ability
