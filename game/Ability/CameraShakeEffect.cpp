/*
 * Passes the asset's shake settings to the CameraShake found on the tagged camera, which then runs
 * the shake itself. The finished callback is not used.
 */
#include "game/Ability/CameraShakeEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Ability/CameraShake.h"

namespace Kestrow::Ability {

void CameraShakeEffect::Validate(std::vector<std::string>& problems) const {
  // Written as a negated comparison so that NaN is reported too, not just 0 and negative values.
  if (!(frequency > 0)) problems.push_back("frequency must be above 0");
}

void CameraShakeEffect::StartEffect(AbilityDataPtr data, std::function<void()>) {
  engine::GameObject* camera = data->scene().FindWithTag("MainCamera");
  auto* shake = camera ? camera->GetComponent<CameraShake>() : nullptr;
  if (!shake) {
    engine::LogWarning("CameraShakeEffect: no camera tagged MainCamera with a CameraShake; nothing shakes");
    return;
  }
  shake->Play(shakeDuration, shakeMagnitude, frequency);
}

}  // namespace Kestrow::Ability
