#pragma once
// ContinuousDamageAreaEffect: drops a standing damage area at the aimed point for effectTime
// seconds; the area hurts whoever stands in it by itself.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class ContinuousDamageAreaEffect : public EffectStrategy {
 public:
  engine::Handle<engine::GameObject> damageAreaPrefab;  // template with a damage-area component
  int64_t damage = 0;  // per hit
  float hitRate = 0;   // seconds between hits
  float effectTime = 0;  // lifetime of the area, seconds

  static void DeclareFields(engine::Fields<ContinuousDamageAreaEffect>& f) {
    f.Add("damageAreaPrefab", &ContinuousDamageAreaEffect::damageAreaPrefab);
    f.Add("damage", &ContinuousDamageAreaEffect::damage);
    f.Add("hitRate", &ContinuousDamageAreaEffect::hitRate);
    f.Add("effectTime", &ContinuousDamageAreaEffect::effectTime);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;
};

}  // namespace Kestrow::Ability
