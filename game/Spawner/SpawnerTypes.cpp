/*
 * Makes the folder's two components and two data assets known to the type registry by text name.
 */
#include "game/Spawner/SpawnerTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/MiniBossesSO.h"
#include "game/Spawner/EnemySpawner.h"
#include "game/Spawner/SpawnerData.h"
#include "game/Spawner/ThemeEnemySpawner.h"

namespace Kestrow::Spawner {

void RegisterSpawnerTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<EnemySpawner>("Kestrow.Spawner.EnemySpawner");
  r.RegisterComponent<ThemeEnemySpawner>("Kestrow.Spawner.ThemeEnemySpawner");
  r.RegisterDataAsset<SpawnerData>("Kestrow.Spawner.SpawnerData");
  // MiniBossesSO belongs to the outer namespace, so its registered name has no "Spawner" part.
  r.RegisterDataAsset<MiniBossesSO>("Kestrow.MiniBossesSO");
}

}  // namespace Kestrow::Spawner
