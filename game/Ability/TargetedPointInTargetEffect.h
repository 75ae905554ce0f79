#pragma once
// TargetedPointInTargetEffect: re-aims the effects listed after it at the area around the
// first target (its position, the area's radius, the enemies in it). No target: nothing changes.
#include "game/Ability/EffectStrategy.h"
#include "game/Combat/TargetingShape.h"

namespace Kestrow::Ability {

class TargetedPointInTargetEffect : public EffectStrategy {
 public:
  TargetingShape targetingShape = TargetingShape::Circle;
  float height = 0;
  float width = 0;
  float areaAffectRadius = 0;

  static void DeclareFields(engine::Fields<TargetedPointInTargetEffect>& f) {
    f.Add("targetingShape", &TargetedPointInTargetEffect::targetingShape);
    f.Add("height", &TargetedPointInTargetEffect::height);
    f.Add("width", &TargetedPointInTargetEffect::width);
    f.Add("areaAffectRadius", &TargetedPointInTargetEffect::areaAffectRadius);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;
};

}  // namespace Kestrow::Ability
