#pragma once
// AliveFilter: keeps the targets whose Health says they are alive (no Health: dropped).
#include "game/Ability/FilterStrategy.h"

namespace Kestrow::Ability {

class AliveFilter : public FilterStrategy {
 public:
  static void DeclareFields(engine::Fields<AliveFilter>&) {}
  TargetSequence Filter(TargetSequence objectsToFilter, AbilityDataPtr data) override;
};

}  // namespace Kestrow::Ability
