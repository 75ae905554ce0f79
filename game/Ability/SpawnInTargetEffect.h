#pragma once
// SpawnInTargetEffect: shows a visual on each target of the use (a burn on every enemy in the
// flame circle, a mark on each enemy swept). A visual either rides along with its target
// for the effect time (isFollowingTarget) or stays where the target stood. A target that
// already shows a visual (a DestroyAfterEffect on it or a child) gets none, so casts in quick
// succession never stack their visuals on one enemy.
//
// With hasMultipleVFX the visuals are put down one target per second instead, on a walk
// over the targets as they were when the use began.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class SpawnInTargetEffect : public EffectStrategy {
 public:
  // ---- authored ----
  engine::Handle<engine::GameObject> prefabToSpawn;  // template
  engine::Vec2 transformTolerance;                   // added to the target's position
  bool isFollowingTarget = false;
  bool hasMultipleVFX = false;
  float destroyDelay = -1;           // seconds, with isConstantDelayTime
  bool isConstantDelayTime = false;  // else the user's current effect time

  // ---- per use, kept on the asset ----
  engine::Vec2 targetPoint;
  float effectTime = 0;

  static void DeclareFields(engine::Fields<SpawnInTargetEffect>& f) {
    f.Add("prefabToSpawn", &SpawnInTargetEffect::prefabToSpawn);
    f.Add("transformTolerance", &SpawnInTargetEffect::transformTolerance);
    f.Add("isFollowingTarget", &SpawnInTargetEffect::isFollowingTarget);
    f.Add("hasMultipleVFX", &SpawnInTargetEffect::hasMultipleVFX);
    f.Add("destroyDelay", &SpawnInTargetEffect::destroyDelay);
    f.Add("isConstantDelayTime", &SpawnInTargetEffect::isConstantDelayTime);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

  // A visual left where `target` stands now, removed after effectTime.
  void SpawnObjectOnTarget(engine::GameObject& target);

 private:
  void SpawnFollowing(engine::GameObject& target);
  // The targets are kept as handles: the walk outlives the frame in which the sequence's
  // objects were read, and an enemy may die or be removed before its turn comes.
  engine::Routine SpawnMultipleVFX(std::vector<engine::Handle<engine::GameObject>> targets);
};

}  // namespace Kestrow::Ability
