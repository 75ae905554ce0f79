/*
 * Spawns the area prefab at the aimed point, sets it up and schedules its removal; without a
 * prefab nothing happens.
 */
#include "game/Ability/ContinuousDamageAreaEffect.h"

#include "engine/core/Scene.h"
#include "game/Ability/IContinuousDamageArea.h"

namespace Kestrow::Ability {

void ContinuousDamageAreaEffect::StartEffect(AbilityDataPtr data, std::function<void()>) {
  if (!damageAreaPrefab) return;
  engine::Scene& scene = data->scene();
  engine::GameObject& area = scene.Instantiate(*damageAreaPrefab, data->targetedPoint);
  // Damage and hit rate come from this asset, the radius from the current use.
  if (auto* config = area.GetComponent<IContinuousDamageArea>()) config->ConfigDamageArea(damage, hitRate, data->areaRadius);
  scene.Destroy(area, effectTime);
}

}  // namespace Kestrow::Ability
