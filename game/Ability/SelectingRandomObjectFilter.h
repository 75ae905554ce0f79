#pragma once
// SelectingRandomObjectFilter: up to `targetAmount` distinct targets in random order, drawn
// anew at each traversal. An amount of 0 or less yields them all, shuffled.
#include "game/Ability/FilterStrategy.h"

namespace Kestrow::Ability {

class SelectingRandomObjectFilter : public FilterStrategy {
 public:
  int targetAmount = 1;

  static void DeclareFields(engine::Fields<SelectingRandomObjectFilter>& f) {
    f.Add("targetAmount", &SelectingRandomObjectFilter::targetAmount);
  }
  TargetSequence Filter(TargetSequence objectsToFilter, AbilityDataPtr data) override;
};

}  // namespace Kestrow::Ability
