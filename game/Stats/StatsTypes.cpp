/*
 * Enters the stats components and data assets in the engine's type registry, each under a fixed
 * name string. Components and data assets go through separate calls on the one shared registry,
 * and each registered type has its header included above the function. Nothing else happens here,
 * so a type gets its entry from a single line in RegisterStatsTypes.
 */
#include "game/Stats/StatsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/BattleStatistics.h"
#include "game/Stats/BuildingConfigSO.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/Stats/ChooseSummonType.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/EnemyUpgradeSystem.h"
#include "game/Stats/Experience.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/InfoStats.h"
#include "game/Stats/LevelDataSO.h"
#include "game/Stats/Progression.h"
#include "game/Stats/PurchasableObject.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"
#include "game/Stats/UpgradeSystemSO.h"

namespace Kestrow::Stats {

void RegisterStatsTypes() {
  auto& r = engine::TypeRegistry::Get();
  // The name is a plain string that the compiler does not check against the class, so renaming a
  // class leaves its registered name as it was.
  r.RegisterDataAsset<Progression>("Kestrow.Stats.Progression");
  r.RegisterDataAsset<InfoStats>("Kestrow.Stats.InfoStats");
  r.RegisterDataAsset<InfinitiveStats>("Kestrow.Stats.InfinitiveStats");
  r.RegisterDataAsset<UpgradeSystemSO>("Kestrow.Stats.UpgradeSystemSO");
  // This name has no Stats part although the class is used from the Stats namespace, so the
  // strings cannot be derived from the C++ names.
  r.RegisterDataAsset<LevelDataSO>("Kestrow.LevelDataSO");
  r.RegisterComponent<BaseStats>("Kestrow.Stats.BaseStats");
  r.RegisterComponent<BattleStatistics>("Kestrow.Stats.BattleStatistics");
  r.RegisterComponent<CurrentLevelControl>("Kestrow.Stats.CurrentLevelControl");
  r.RegisterComponent<Health>("Kestrow.Stats.Health");
  r.RegisterDataAsset<EnemyUpgradeSystem>("Kestrow.Stats.EnemyUpgradeSystem");
  r.RegisterDataAsset<CharacterShopStat>("Kestrow.Stats.CharacterShopStat");
  r.RegisterDataAsset<BuildingConfigSO>("Kestrow.Stats.BuildingConfigSO");
  r.RegisterComponent<PurchasableObject>("Kestrow.Stats.PurchasableObject");
  r.RegisterComponent<ChooseSummonType>("Kestrow.Stats.ChooseSummonType");
  r.RegisterComponent<Experience>("Kestrow.Stats.Experience");
  r.RegisterDataAsset<SpecialStatsData>("Kestrow.Stats.SpecialStatsData");
  r.RegisterDataAsset<SpecialValuesSO>("Kestrow.Stats.SpecialValuesSO");
  r.RegisterComponent<SpecialStats>("Kestrow.Stats.SpecialStats");
}

}  // namespace Kestrow::Stats
