#include "game/Ability/SupportDamageEffect.h"

#include "game/Ability/AbilityStats.h"
#include "game/Ability/BoostedTargets.h"
#include "game/Combat/ProjectileLauncher.h"

namespace Kestrow::Ability {

void SupportDamageEffect::StartEffect(AbilityDataPtr data, std::function<void()>) {
  changingPercentage = StatOf(data->GetUser(), effectPercenStat);
  effectTime = CurrentEffectTimeOf(data->GetUser());
  data->StartCoroutine(DamageEffectCoroutine(data));
}

// Lowers exactly the launchers it raised, by the percentage it raised them: a character
// bought or summoned during the boost keeps its own damage.
engine::Routine SupportDamageEffect::DamageEffectCoroutine(AbilityDataPtr data) {
  const float percentage = changingPercentage;
  BoostedTargets<Combat::ProjectileLauncher> boosted(
      [percentage](Combat::ProjectileLauncher& launcher) { launcher.ChangeDamage(percentage, false); });
  data->targets.ForEach([&](engine::GameObject& o) {
    auto* launcher = o.GetComponent<Combat::ProjectileLauncher>();
    if (launcher && !boosted.Contains(*launcher)) {
      launcher->ChangeDamage(percentage, true);
      boosted.Add(*launcher);
    }
    return true;
  });
  co_await engine::WaitSeconds(effectTime);
  boosted.UndoAll();
}

}  // namespace Kestrow::Ability
