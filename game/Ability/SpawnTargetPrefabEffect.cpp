#include "game/Ability/SpawnTargetPrefabEffect.h"

#include "engine/core/Scene.h"
#include "game/Ability/AbilityStats.h"

namespace Kestrow::Ability {

void SpawnTargetPrefabEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  data->StartCoroutine(Effect(data, std::move(finished)));
}

engine::Vec2 SpawnTargetPrefabEffect::SpawnPoint(engine::Vec2 targetedPoint) const {
  const TargetPointSettings& s = targetPointSettings;
  if (s.hasCertainPoint) {
    if (s.targetPoint == TargetPoint::AxisX) return {s.pointX, targetedPoint.y};
    return {targetedPoint.x, s.pointY};
  }
  return targetedPoint + transformTolerance;
}

engine::Routine SpawnTargetPrefabEffect::Effect(AbilityDataPtr data, std::function<void()> finished) {
  if (hasTargetTolerance) co_await engine::WaitSeconds(0.01f);
  if (!prefabToSpawn) {
    if (finished) finished();
    co_return;
  }
  engine::Scene& scene = data->scene();
  engine::GameObject& spawned = scene.Instantiate(*prefabToSpawn, SpawnPoint(data->targetedPoint));
  float lifetime = destroyAfterEffect ? CurrentEffectTimeOf(data->GetUser()) : destroyDelay;
  if (destroyAfterEffect || destroyDelay > 0) {
    // Booked with the scene rather than after the wait: should the user leave the field
    // meanwhile (and this routine with it), the object still goes on time.
    scene.Destroy(spawned, lifetime);
    co_await engine::WaitSeconds(lifetime);
  }
  if (finished) finished();
}

}  // namespace Kestrow::Ability
