#include "game/Ability/TargetedPointInRandomObjectFilter.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "game/Utils/AreaQueries.h"

namespace Kestrow::Ability {

TargetSequence TargetedPointInRandomObjectFilter::Filter(TargetSequence input, AbilityDataPtr data) {
  // The data holds the targets this sequence becomes part of: a weak reference, or the two
  // would keep each other alive.
  std::weak_ptr<AbilityData> weakData = data;
  return TargetSequence::Make([this, input, weakData](TargetSequence::Visitor visit) {
    TargetSequence::Snapshot kept(input);
    const std::vector<engine::GameObject*>& snapshot = kept.items();
    if (!input.Any() || snapshot.empty()) return true;
    engine::GameObject* chosen = snapshot[size_t(engine::Random().Range(0, int(snapshot.size())))];
    if (!visit(*chosen)) return false;
    // The consumer asks for more: there is no more, but the use now aims at the chosen one.
    engine::Vec2 centre = chosen->transform().position() + areaEffectInTarget.areaTolerance;
    if (toleranceSettings.hasTolerance) centre.y = std::clamp(centre.y, toleranceSettings.minY, toleranceSettings.maxY);
    if (AbilityDataPtr d = weakData.lock()) {
      d->targetedPoint = centre;
      d->targets = SetTargets(centre, *d);
    }
    return true;
  });
}

TargetSequence TargetedPointInRandomObjectFilter::SetTargets(engine::Vec2 targetPoint, AbilityData& data) const {
  const AreaEffectInTarget& area = areaEffectInTarget;
  engine::Scene& scene = data.scene();
  if (area.targetingShape == TargetingShape::Box) {
    data.width = area.width;
    data.height = area.height;
    return TargetSequence::FromQuery(
        area.isBodyBased ? Utils::GetGameobjectsBoxFromBody(scene, targetPoint, area.width, area.height, 0, "Enemy")
                         : Utils::GetGameObjectsInBoxFromFeet(scene, targetPoint, area.width, area.height, 0, "Enemy"));
  }
  return TargetSequence::FromQuery(
      area.isBodyBased ? Utils::GetGameObjectsInRadiusFromBody(scene, targetPoint, area.areaAffectRadius, "Enemy")
                       : Utils::GetGameObjectsInRadiusFromFeet(scene, targetPoint, area.areaAffectRadius, "Enemy"));
}

}  // namespace Kestrow::Ability
