/*
 * Instantiates the critical-hit roll for the game's own SpecialStats, so callers of
 * CalculateCriticalEffect need no stats headers.
 */
#include "game/Utils/Critical.h"

#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"

namespace Kestrow::Utils {

double CalculateCriticalEffect(const engine::GameObject* instigator, double value) {
  return CalculateCriticalEffectOf<Stats::SpecialStats>(instigator, value);
}

}  // namespace Kestrow::Utils
