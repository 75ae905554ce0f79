#include "game/Ability/ExtraMoneyEffect.h"

#include "engine/core/Scene.h"
#include "game/Ability/AbilityStats.h"
#include "game/Ability/BoostedTargets.h"
#include "game/Ability/EffectTicks.h"
#include "game/Reward/RandomDropper.h"

namespace Kestrow::Ability {

void ExtraMoneyEffect::Validate(std::vector<std::string>& problems) const {
  if (!(refresingRate > 0)) problems.push_back("refresingRate must be above 0 seconds");
}

void ExtraMoneyEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  supportPercentage = 2 * StatOf(data->GetUser(), effectPercenStat);
  supportTime = CurrentEffectTimeOf(data->GetUser());
  loopCount = refresingRate > 0 ? supportTime / refresingRate : 0;
  data->StartCoroutine(SupportMoneyDrop(data, std::move(finished)));
}

// loopCount - 1 sweeps, refresingRate apart; the reset follows the last wait (1 s at 0.25 s:
// raises at 0, 0.25 and 0.5 s, reset at 0.75 s). Only the droppers this use raised are reset,
// each by the factor it applied.
engine::Routine ExtraMoneyEffect::SupportMoneyDrop(AbilityDataPtr data, std::function<void()> finished) {
  const float percentage = supportPercentage;
  const float rate = refresingRate;
  const int sweeps = TickCount(loopCount) - 1;
  BoostedTargets<Reward::RandomDropper> raised(
      [percentage](Reward::RandomDropper& dropper) { dropper.ResetCashAmountAsPercentage(percentage); });
  for (int i = 0; i < sweeps; ++i) {
    for (engine::GameObject* enemy : data->scene().FindGameObjectsWithTag("Enemy")) {
      auto* dropper = enemy->GetComponent<Reward::RandomDropper>();
      if (!dropper || dropper->isCashIncreased) continue;  // already raised, by us or by another use
      dropper->IncreaseCashAmountAsPercentage(percentage);
      raised.Add(*dropper);
    }
    co_await engine::WaitSeconds(rate);
  }
  raised.UndoAll();
  if (finished) finished();
}

}  // namespace Kestrow::Ability
