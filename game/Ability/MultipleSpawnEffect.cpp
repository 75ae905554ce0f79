/*
 * Spawns all copies in one step at the same point, then waits a frame before reporting completion;
 * without a template it still completes.
 */
#include "game/Ability/MultipleSpawnEffect.h"

#include "engine/core/Scene.h"

namespace Kestrow::Ability {

void MultipleSpawnEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  data->StartCoroutine(Effect(data, std::move(finished)));
}

engine::Routine MultipleSpawnEffect::Effect(AbilityDataPtr data, std::function<void()> finished) {
  if (prefabToSpawn) {
    engine::Scene& scene = data->scene();
    // The amount is a float, so a fraction rounds up: 2.5 gives 3 copies.
    for (int i = 0; i < spawningAmount; ++i) {
      engine::GameObject& spawned = scene.Instantiate(*prefabToSpawn, data->targetedPoint);
      if (destroyDelay > 0) scene.Destroy(spawned, destroyDelay);
    }
  }
  co_await engine::NextFrame{};
  if (finished) finished();
}

}  // namespace Kestrow::Ability
