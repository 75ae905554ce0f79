#pragma once
// Strategy (the middle stage of an ability use): narrows the targets. Filter only wraps its
// input in a new lazy sequence; the work happens at each traversal.
#include "engine/assets/DataAsset.h"
#include "game/Ability/AbilityData.h"
#include "game/Ability/TargetSequence.h"

namespace Kestrow::Ability {

class FilterStrategy : public engine::DataAsset {
 public:
  virtual TargetSequence Filter(TargetSequence objectsToFilter, AbilityDataPtr data) = 0;
};

}  // namespace Kestrow::Ability
