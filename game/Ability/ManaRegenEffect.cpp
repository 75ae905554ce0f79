#include "game/Ability/ManaRegenEffect.h"

#include "engine/core/Scene.h"
#include "game/Ability/AbilityStats.h"
#include "game/Ability/BoostedTargets.h"
#include "game/Mana.h"

namespace Kestrow::Ability {

Stats::Stat ManaRegenEffect::GetStat() {
  selectedStat = SelectedStat(effectStat);
  return selectedStat;
}

void ManaRegenEffect::StartEffect(AbilityDataPtr data, std::function<void()>) {
  supportPercentage = StatOf(data->GetUser(), GetStat());
  effectTime = CurrentEffectTimeOf(data->GetUser());
  data->StartCoroutine(SupportMana(data));
}

// The pools sped up are kept with the percentage used, and exactly those are slowed back: a
// later use by a levelled character must not change the divisor, and a pool that appears in
// between was never sped up.
engine::Routine ManaRegenEffect::SupportMana(AbilityDataPtr data) {
  const float percentage = supportPercentage;
  BoostedTargets<Mana> boosted([percentage](Mana& mana) { mana.SupportManaRegen(percentage, false); });
  auto raise = [&](engine::GameObject& o) {
    Mana* mana = o.GetComponent<Mana>();
    if (mana && !boosted.Contains(*mana)) {
      mana->SupportManaRegen(percentage, true);
      boosted.Add(*mana);
    }
    return true;
  };
  if (hasSpecialTarget) {
    for (engine::GameObject* o : data->scene().FindGameObjectsWithTag(targetTag)) raise(*o);
  } else {
    data->targets.ForEach(raise);
  }
  co_await engine::WaitSeconds(effectTime);
  boosted.UndoAll();
}

}  // namespace Kestrow::Ability
