#pragma once
// SelectAreaInTarget: everything in a circle around the first target: every collider in it
// yields its object (no tag test, so an object with two colliders inside comes twice). The
// centre is kept on the asset; with no target the circle stays where the last use put it.
#include "engine/core/Math.h"
#include "game/Ability/FilterStrategy.h"

namespace Kestrow::Ability {

class SelectAreaInTarget : public FilterStrategy {
 public:
  float areaAffectRadius = 2;
  engine::Vec2 targetPoint;  // the last centre

  static void DeclareFields(engine::Fields<SelectAreaInTarget>& f) {
    f.Add("areaAffectRadius", &SelectAreaInTarget::areaAffectRadius);
  }
  TargetSequence Filter(TargetSequence objectsToFilter, AbilityDataPtr data) override;
};

}  // namespace Kestrow::Ability
