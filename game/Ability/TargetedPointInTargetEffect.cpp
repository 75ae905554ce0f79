/*
 * Rewrites the use's data at once and starts no routine; the completion callback is not called.
 */
#include "game/Ability/TargetedPointInTargetEffect.h"

#include "game/Utils/AreaQueries.h"

namespace Kestrow::Ability {

void TargetedPointInTargetEffect::StartEffect(AbilityDataPtr data, std::function<void()>) {
  engine::GameObject* first = data->targets.First();
  if (!first) return;
  // Taken once, so the area stays where the target stood at this moment, even if it moves before
  // later effects traverse the query.
  engine::Vec2 position = first->transform().position();
  data->targetedPoint = position;
  data->areaRadius = areaAffectRadius;
  data->targets = TargetSequence::FromQuery(
      targetingShape == TargetingShape::Box
          ? Utils::GetGameObjectsInBoxFromFeet(data->scene(), position, width, height, 0, "Enemy")
          : Utils::GetGameObjectsInRadiusFromFeet(data->scene(), position, areaAffectRadius, "Enemy"));
}

}  // namespace Kestrow::Ability
