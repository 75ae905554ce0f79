/*
 * Centres a physics circle on the first input target and passes on the owners of the colliders
 * found; the input only places the circle.
 */
#include "game/Ability/SelectAreaInTarget.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace Kestrow::Ability {

TargetSequence SelectAreaInTarget::Filter(TargetSequence input, AbilityDataPtr data) {
  // Radius and centre are read through `this` at traversal, so the filter must outlive the
  // sequence.
  return TargetSequence::Make([this, input, scene = &data->scene()](TargetSequence::Visitor visit) {
    if (engine::GameObject* first = input.First()) targetPoint = first->transform().position();
    std::vector<engine::ColliderHit> hits = scene->System<engine::PhysicsWorld>().OverlapCircle(targetPoint, areaAffectRadius);
    for (const engine::ColliderHit& hit : hits)
      if (hit.owner && !visit(*hit.owner)) return false;
    return true;
  });
}

}  // namespace Kestrow::Ability
