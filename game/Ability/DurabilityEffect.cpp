/*
 * Changes targets' durability either once or through a routine that collects newcomers and later
 * reverses the change on all it listed. StartEffect reads the user's stats first, as both paths
 * take their amount from there.
 */
#include "game/Ability/DurabilityEffect.h"

#include <algorithm>
#include <vector>

#include "game/Ability/AbilityStats.h"
#include "game/Control/EffectSymbolController.h"
#include "game/Stats/Health.h"

namespace Kestrow::Ability {

void DurabilityEffect::StartEffect(AbilityDataPtr data, std::function<void()>) {
  durability = StatOf(data->GetUser(), effectPercenStat);
  effectTime = CurrentEffectTimeOf(data->GetUser());
  float change = isLevelBased ? durability : durabilityRange;
  if (isContinuous) {
    // The amount travels as an argument, so a later use overwriting the asset's fields cannot
    // alter what this one restores.
    data->StartCoroutine(StartContinuousDurability(data, change));
    return;
  }
  data->targets.ForEach([this, change](engine::GameObject& o) {
    if (auto* health = o.GetComponent<Stats::Health>()) health->ChangeDurability(change, isPositiveEffect);
    return true;
  });
}

engine::Routine DurabilityEffect::StartContinuousDurability(AbilityDataPtr data, float change) {
  float steps = effectTime * 10;
  float remaining = effectTime;
  // Copied so that the restore reverses the same direction that was applied.
  bool positive = isPositiveEffect;
  std::vector<engine::Handle<engine::GameObject>> affected;
  for (float i = 0; i < steps; ++i) {
    data->targets.ForEach([&](engine::GameObject& o) {
      // One change per object, however many ticks find it; a second would not be matched by the
      // single restore.
      if (std::find(affected.begin(), affected.end(), &o) != affected.end()) return true;
      if (auto* health = o.GetComponent<Stats::Health>()) health->ChangeDurability(change, positive);
      if (!positive)
        if (auto* symbols = o.GetComponent<Control::EffectSymbolController>()) symbols->AddEffect(effectIcon, remaining);
      affected.emplace_back(o);
      return true;
    });
    co_await engine::WaitSeconds(0.1f);
    // Icon time for newcomers: with 2 s in all, an enemy first found on the fifth pass gets about
    // 1.6 s.
    remaining -= 0.1f;
  }
  for (const engine::Handle<engine::GameObject>& o : affected)
    if (auto* health = o ? o->GetComponent<Stats::Health>() : nullptr) health->ChangeDurability(change, !positive);
}

}  // namespace Kestrow::Ability
