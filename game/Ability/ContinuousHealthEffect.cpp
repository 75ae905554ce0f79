/*
 * Works out damage per hit and number of hits from the user's stats, then deals them from a
 * coroutine.
 */
#include "game/Ability/ContinuousHealthEffect.h"

#include "game/Ability/AbilityStats.h"
#include "game/Stats/Health.h"

namespace Kestrow::Ability {

void ContinuousHealthEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  healthEffect = AbilityDamageOf(data->GetUser());
  // An effect time of 2 with a hitRate of 0.1 gives 20 hits.
  damageCount = CurrentEffectTimeOf(data->GetUser()) / hitRate;
  data->StartCoroutine(DamageCoroutine(data, std::move(finished)));
}

engine::Routine ContinuousHealthEffect::DamageCoroutine(AbilityDataPtr data, std::function<void()> finished) {
  constexpr engine::Color kGreen{0, 1, 0, 1};
  // The first hit lands without a wait, and a fractional count rounds up: 2.5 runs for i = 0, 1
  // and 2.
  for (float i = 0; i < damageCount; ++i) {
    for (const engine::Handle<engine::GameObject>& target : data->targetsList)
      if (auto* health = target ? target->GetComponent<Stats::Health>() : nullptr)
        health->TakeDamage(data->GetUser(), healthEffect, kGreen, 0.15f);
    co_await engine::WaitSeconds(hitRate);
  }
  if (finished) finished();
}

}  // namespace Kestrow::Ability
