/*
 * Scans the whole input each time the sequence is walked and hands on at most one object, the one
 * with the smallest x distance to the tower.
 */
#include "game/Ability/NearestFilter.h"

#include <cmath>

#include "engine/core/Scene.h"

namespace Kestrow::Ability {

TargetSequence NearestFilter::Filter(TargetSequence input, AbilityDataPtr data) {
  return TargetSequence::Make([input, scene = &data->scene()](TargetSequence::Visitor visit) {
    // Measured afresh at each traversal; a field without a tower measures from x = 0.
    const engine::GameObject* tower = scene->FindWithTag("Tower");
    float towerX = tower ? tower->transform().position().x : 0;
    engine::GameObject* nearest = nullptr;
    float best = kFarthest;
    input.ForEach([&](engine::GameObject& o) {
      float d = std::fabs(towerX - o.transform().position().x);
      // For a tower at x = 20, a target at 50 gives d = 30 and replaces one at -20 with d = 40.
      if (d < best) {
        best = d;
        nearest = &o;
      }
      return true;
    });
    return nearest ? visit(*nearest) : true;
  });
}

}  // namespace Kestrow::Ability
