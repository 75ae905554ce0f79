/*
 * Searches the scene by tag or component type and destroys or refills what it finds. No state is
 * kept between calls, so each function stands alone and does nothing when its search comes back
 * empty.
 */
#include "game/Core/ResetMethods.h"

#include <string_view>

#include "engine/core/Scene.h"
#include "game/Combat/CooldownStore.h"
#include "game/Combat/Projectile.h"
#include "game/Mana.h"
#include "game/Spawner/EnemySpawner.h"

namespace Kestrow::Core::ResetMethods {

namespace {
void DestroyTagged(engine::Scene& scene, std::string_view tag) {
  for (engine::GameObject* o : scene.FindGameObjectsWithTag(tag)) scene.Destroy(*o);
}
}  // namespace

void DestroySummonsIfExist(engine::Scene& scene) { DestroyTagged(scene, "Summon"); }

void DestroyEnemiesWithProjectile(engine::Scene& scene) {
  DestroyTagged(scene, "Enemy");
  for (engine::GameObject* o : scene.FindGameObjectsWithTag("Projectile")) {
    auto* projectile = o->GetComponent<Combat::Projectile>();
    // An object tagged "Projectile" but lacking the component is left alone here;
    // DestroyProjectilesIfExist goes by the tag only and removes it.
    if (projectile && projectile->isEnemyProjectile) scene.Destroy(*o);
  }
}

void DestroyProjectilesIfExist(engine::Scene& scene) { DestroyTagged(scene, "Projectile"); }

void MaximizeManaAndCooldownTime(engine::Scene& scene) {
  for (Mana* mana : scene.FindObjectsOfType<Mana>()) mana->MaximizeMana();
  for (Combat::CooldownStore* store : scene.FindObjectsOfType<Combat::CooldownStore>()) store->ResetCooldown();
}

void DestroyAbilityObjects(engine::Scene& scene) { DestroyTagged(scene, "AbilityObject"); }

void DestroyEnemySpawnerPrefab(engine::Scene& scene) {
  // The search yields a single spawner, so one call removes at most one.
  if (auto* spawner = scene.FindObjectOfType<Spawner::EnemySpawner>()) scene.Destroy(spawner->gameObject());
}

}  // namespace Kestrow::Core::ResetMethods
