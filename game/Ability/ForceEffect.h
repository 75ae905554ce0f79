#pragma once
// ForceEffect: pushes the enemies among the targets back. Continuous mode keeps pushing the
// enemies that come into the targets for the effect time, each once.
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class ForceEffect : public EffectStrategy {
 public:
  static constexpr float refreshingRate = 0.1f;

  float force = 6;
  bool isContinuous = false;
  float effectTime = 1.5f;
  bool isCertainTime = false;  // keep effectTime instead of the user's effect time

  static void DeclareFields(engine::Fields<ForceEffect>& f) {
    f.Add("force", &ForceEffect::force);
    f.Add("isContinuous", &ForceEffect::isContinuous);
    f.Add("effectTime", &ForceEffect::effectTime);
    f.Add("isCertainTime", &ForceEffect::isCertainTime);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine StartContinuousForceEffect(AbilityDataPtr data);
};

}  // namespace Kestrow::Ability
