#include "game/Stats/StatsTypes.h"

#include "engine/assets/TypeRegistry.h"

namespace Kestrow::Stats {

void RegisterStatsTypes() {}

}  // namespace Kestrow::Stats
