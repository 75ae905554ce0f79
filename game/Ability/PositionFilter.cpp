#include "game/Ability/PositionFilter.h"

namespace Kestrow::Ability {

TargetSequence PositionFilter::Filter(TargetSequence input, AbilityDataPtr) {
  return TargetSequence::Make([input, limit = maxX](TargetSequence::Visitor visit) {
    return input.ForEach([&](engine::GameObject& o) { return !(o.transform().position().x < limit) || visit(o); });
  });
}

}  // namespace Kestrow::Ability
