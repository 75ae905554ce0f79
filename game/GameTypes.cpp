#include "game/GameTypes.h"

#include "game/Core/CoreTypes.h"
#include "game/Spawner/SpawnerTypes.h"
#include "game/Stats/StatsTypes.h"

namespace Kestrow {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Core::RegisterCoreTypes();
  Spawner::RegisterSpawnerTypes();
  Stats::RegisterStatsTypes();
}

}  // namespace Kestrow
