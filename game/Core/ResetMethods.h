#pragma once
// ResetMethods: clearing the battlefield between battles. Every destroy takes effect at the end
// of the current frame, so callers may run several of these in a row.
namespace engine {
class Scene;
}

namespace Kestrow::Core::ResetMethods {

void DestroySummonsIfExist(engine::Scene& scene);
// Enemies, and the projectiles they fired; the player's projectiles stay.
void DestroyEnemiesWithProjectile(engine::Scene& scene);
void DestroyProjectilesIfExist(engine::Scene& scene);
void MaximizeManaAndCooldownTime(engine::Scene& scene);
void DestroyAbilityObjects(engine::Scene& scene);
void DestroyEnemySpawnerPrefab(engine::Scene& scene);

}  // namespace Kestrow::Core::ResetMethods
