#pragma once
// NearestFilter: the one target nearest to the tower, measured along x only. Ties go to the
// earlier target; nothing 100 units or more away is ever taken.
#include "game/Ability/FilterStrategy.h"

namespace Kestrow::Ability {

class NearestFilter : public FilterStrategy {
 public:
  static constexpr float kFarthest = 100;  // world units

  static void DeclareFields(engine::Fields<NearestFilter>&) {}
  TargetSequence Filter(TargetSequence objectsToFilter, AbilityDataPtr data) override;
};

}  // namespace Kestrow::Ability
