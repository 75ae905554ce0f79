#include "game/Ability/ForceEffect.h"

#include "game/Ability/AbilityStats.h"
#include "game/Ability/AffectedList.h"
#include "game/Control/EnemyController.h"

namespace Kestrow::Ability {

void ForceEffect::StartEffect(AbilityDataPtr data, std::function<void()>) {
  if (!isCertainTime) effectTime = CurrentEffectTimeOf(data->GetUser());
  if (isContinuous) data->StartCoroutine(StartContinuousForceEffect(data));
  data->targets.ForEach([this](engine::GameObject& o) {
    if (auto* enemy = o.GetComponent<Control::EnemyController>()) enemy->StartForceEffect(force, effectTime);
    return true;
  });
}

// One pass per whole step of effectTime (so ceil(effectTime) passes), 0.1 s apart: a short
// window after the cast in which arrivals are still pushed.
engine::Routine ForceEffect::StartContinuousForceEffect(AbilityDataPtr data) {
  AffectedList pushed;
  for (float i = 0; i < effectTime; ++i) {
    data->targets.ForEach([&](engine::GameObject& o) {
      if (pushed.Contains(o)) return true;
      auto* enemy = o.GetComponent<Control::EnemyController>();
      if (!enemy) return true;
      enemy->StartForceEffect(force, effectTime);
      pushed.Add(o);
      return true;
    });
    co_await engine::WaitSeconds(refreshingRate);
  }
}

}  // namespace Kestrow::Ability
