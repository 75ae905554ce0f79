#include "game/Ability/HitRateEffect.h"

#include "game/Ability/AbilityStats.h"
#include "game/Ability/BoostedTargets.h"
#include "game/Combat/ProjectileLauncher.h"

namespace Kestrow::Ability {

void HitRateEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  SetStats(*data);
  data->StartCoroutine(HitRateEffectCoroutine(data, std::move(finished)));
}

void HitRateEffect::SetStats(const AbilityData& data) {
  supportPercentage = StatOf(data.GetUser(), effectPercenStat);
  effectTime = CurrentEffectTimeOf(data.GetUser());
}

// Undoes exactly what it did: the launchers it sped up, by the percentage it used. A launcher
// placed meanwhile was never sped up and must not be slowed, and a later use (a levelled
// caster, another character sharing this asset) must not leave the old ones off their rate.
// A routine stopped early still slows its launchers back (BoostedTargets).
engine::Routine HitRateEffect::HitRateEffectCoroutine(AbilityDataPtr data, std::function<void()> finished) {
  const float percentage = supportPercentage;
  BoostedTargets<Combat::ProjectileLauncher> boosted(
      [percentage](Combat::ProjectileLauncher& launcher) { launcher.ChangeHitRate(percentage, false); });
  data->targets.ForEach([&](engine::GameObject& o) {
    if (auto* launcher = o.GetComponent<Combat::ProjectileLauncher>()) {
      launcher->ChangeHitRate(percentage, true);
      boosted.Add(*launcher);
    }
    return true;
  });
  co_await engine::WaitSeconds(effectTime);
  boosted.UndoAll();
  if (finished) finished();
}

}  // namespace Kestrow::Ability
