#pragma once
// TagFilter: keeps the targets whose tag is exactly `tagToFilter`.
#include <string>

#include "game/Ability/FilterStrategy.h"

namespace Kestrow::Ability {

class TagFilter : public FilterStrategy {
 public:
  std::string tagToFilter;

  static void DeclareFields(engine::Fields<TagFilter>& f) { f.Add("tagToFilter", &TagFilter::tagToFilter); }
  TargetSequence Filter(TargetSequence objectsToFilter, AbilityDataPtr data) override;
};

}  // namespace Kestrow::Ability
