#pragma once
// PositionFilter: keeps the targets left of `maxX` (strictly; world units), that is the ones
// that have come close enough to the tower.
#include "game/Ability/FilterStrategy.h"

namespace Kestrow::Ability {

class PositionFilter : public FilterStrategy {
 public:
  float maxX = 0;

  static void DeclareFields(engine::Fields<PositionFilter>& f) { f.Add("maxX", &PositionFilter::maxX); }
  TargetSequence Filter(TargetSequence objectsToFilter, AbilityDataPtr data) override;
};

}  // namespace Kestrow::Ability
