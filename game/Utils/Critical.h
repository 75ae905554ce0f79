#pragma once
// Critical hits: every amount of damage or healing an instigator deals passes through
// CalculateCriticalEffect. Enemies never deal critical hits; a unit without special stats
// neither.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Kestrow::Utils {

// Rolls 0..99 once; a roll not above `criticalChance` (percent) multiplies `value` by
// 1 + the critical percentage / 100. A chance of 10 thus hits with probability 11/100, 99 or
// more always. The factor is single precision, the product double. Any special-stats type
// with `specialStatsData->cri_Per_Level` and `specialStatsValues->GetCriticalPercentage(level)`
// serves.
template <class SpecialStatsT>
double CalculateCriticalValue(double value, const SpecialStatsT& specialStats, float criticalChance) {
  int roll = engine::Random().Range(0, 100);
  if (float(roll) > criticalChance) return value;
  float percentage = specialStats.specialStatsValues->GetCriticalPercentage(specialStats.specialStatsData->cri_Per_Level);
  float factor = 1.0f + percentage / 100.0f;
  return value * double(factor);
}

// The roll for an instigator whose special stats are of type SpecialStatsT: nothing for a
// missing instigator, one tagged "Enemy", one without special stats, or a chance of exactly 0
// (which draws no number).
template <class SpecialStatsT>
double CalculateCriticalEffectOf(const engine::GameObject* instigator, double value) {
  if (!instigator || instigator->CompareTag("Enemy")) return value;
  const auto* specialStats = instigator->GetComponent<SpecialStatsT>();
  if (!specialStats || !specialStats->specialStatsData || !specialStats->specialStatsValues) return value;
  float criticalChance = specialStats->specialStatsValues->GetCriticalChance(specialStats->specialStatsData->cri_Chance_Level);
  if (criticalChance == 0) return value;
  return CalculateCriticalValue(value, *specialStats, criticalChance);
}

double CalculateCriticalEffect(const engine::GameObject* instigator, double value);

}  // namespace Kestrow::Utils
