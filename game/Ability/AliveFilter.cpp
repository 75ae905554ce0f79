#include "game/Ability/AliveFilter.h"

#include "game/Stats/Health.h"

namespace Kestrow::Ability {

TargetSequence AliveFilter::Filter(TargetSequence input, AbilityDataPtr) {
  return TargetSequence::Make([input](TargetSequence::Visitor visit) {
    return input.ForEach([&visit](engine::GameObject& o) {
      const auto* health = o.GetComponent<Stats::Health>();
      return !health || health->IsDead() || visit(o);
    });
  });
}

}  // namespace Kestrow::Ability
