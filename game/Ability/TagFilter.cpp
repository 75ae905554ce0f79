#include "game/Ability/TagFilter.h"

namespace Kestrow::Ability {

TargetSequence TagFilter::Filter(TargetSequence input, AbilityDataPtr) {
  return TargetSequence::Make([input, tag = tagToFilter](TargetSequence::Visitor visit) {
    return input.ForEach([&](engine::GameObject& o) { return !o.CompareTag(tag) || visit(o); });
  });
}

}  // namespace Kestrow::Ability
