#pragma once
// DelayCompositeEffect: starts further effects after `delay` seconds, in their order, with
// the same use. They see the use as it is then (its targets and aimed point may have moved
// on). Even with no delay they start in a later frame, never inside the use itself.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class DelayCompositeEffect : public EffectStrategy {
 public:
  float delay = 0;
  std::vector<EffectStrategy*> delayedEffects;

  static void DeclareFields(engine::Fields<DelayCompositeEffect>& f) {
    f.Add("delay", &DelayCompositeEffect::delay);
    f.Add("delayedEffects", &DelayCompositeEffect::delayedEffects);
  }

  void Validate(std::vector<std::string>& problems) const override;
  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine DelayedEffect(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability
