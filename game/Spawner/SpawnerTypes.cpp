#include "game/Spawner/SpawnerTypes.h"

#include "engine/assets/TypeRegistry.h"

namespace Kestrow::Spawner {

void RegisterSpawnerTypes() {}

}  // namespace Kestrow::Spawner
