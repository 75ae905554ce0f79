/*
 * Holds the parts of AbilityData that need the scene: area queries and starting routines on the
 * user.
 */
#include "game/Ability/AbilityData.h"

#include "engine/core/Scene.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Utils/AreaQueries.h"

namespace Kestrow::Ability {

AbilityData::AbilityData(engine::GameObject& u) : user(u), scene_(&u.scene()) {}

// With the aim at x 10, width 6 and 3 slices, w is 2: slice 1 is centred at 8 and slice 3 at 12.
// areaCount must not be 0.
TargetSequence AbilityData::GetTargetsInCertainArea(int areaCount, int areaOrder) const {
  float w = width / float(areaCount);
  engine::Vec2 centre{targetedPoint.x - width / 2 + w * float(areaOrder) - w / 2, targetedPoint.y};
  return TargetSequence::FromQuery(Utils::GetGameObjectsInBoxFromFeet(*scene_, centre, w, height, 0, "Enemy"));
}

engine::Component* RoutineHost(engine::GameObject& user) {
  if (auto* current = user.GetComponent<CurrentAbility>()) return current;
  return user.components().empty() ? nullptr : user.components().front().get();
}

engine::RoutineHandle AbilityData::StartCoroutine(engine::Routine routine) const {
  engine::GameObject* owner = user.get();
  engine::Component* host = owner ? RoutineHost(*owner) : nullptr;
  // A user that is gone or has no components gives an empty handle, and the routine never starts.
  if (!host) return {};
  return host->StartRoutine(std::move(routine));
}

}  // namespace Kestrow::Ability
