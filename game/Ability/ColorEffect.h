#pragma once
// ColorEffect: a short green flash on the targets. It takes the targets as they are at the
// use, colours them 0.16 s later and brings them back to white after `colorDuration`.
// Targets that died or lost their sprite meanwhile are passed over.
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class ColorEffect : public EffectStrategy {
 public:
  float colorDuration = 3;

  static void DeclareFields(engine::Fields<ColorEffect>& f) { f.Add("colorDuration", &ColorEffect::colorDuration); }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine ColorCoroutine(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability
