#pragma once
// CameraShakeEffect: shakes the main camera (the object tagged "MainCamera", through its
// CameraShake). A scene without either shakes nothing and says so on the console.
#include <string>
#include <vector>

#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class CameraShakeEffect : public EffectStrategy {
 public:
  float shakeDuration = 1;
  float shakeMagnitude = 0.5f;
  float frequency = 1;

  static void DeclareFields(engine::Fields<CameraShakeEffect>& f) {
    f.Add("shakeDuration", &CameraShakeEffect::shakeDuration);
    f.Add("shakeMagnitude", &CameraShakeEffect::shakeMagnitude);
    f.Add("frequency", &CameraShakeEffect::frequency);
  }

  void Validate(std::vector<std::string>& problems) const override;
  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;
};

}  // namespace Kestrow::Ability
