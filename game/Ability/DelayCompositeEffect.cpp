/*
 * Waits once, then hands the same use to the listed effects in order, each starting without
 * waiting for the timed routines of the one before.
 */
#include "game/Ability/DelayCompositeEffect.h"

namespace Kestrow::Ability {

void DelayCompositeEffect::Validate(std::vector<std::string>& problems) const {
  // Reports empty entries as asset problems; the run itself skips them.
  for (const EffectStrategy* effect : delayedEffects)
    if (!effect) problems.push_back("delayedEffects holds an empty entry");
}

void DelayCompositeEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  data->StartCoroutine(DelayedEffect(data, std::move(finished)));
}

engine::Routine DelayCompositeEffect::DelayedEffect(AbilityDataPtr data, std::function<void()> finished) {
  co_await engine::WaitSeconds(delay);  // a zero wait still lasts until the next frame
  for (EffectStrategy* effect : delayedEffects)
    if (effect) effect->StartEffect(data, finished);
}

}  // namespace Kestrow::Ability
