/*
 * Adds five reward components and two data assets to the engine's shared type registry, pairing
 * each C++ class with a fixed qualified name.
 */
#include "game/Reward/RewardTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Reward/BoxDropper.h"
#include "game/Reward/CoinCanvas.h"
#include "game/Reward/CoinGiver.h"
#include "game/Reward/RandomDropper.h"
#include "game/Reward/RewardBoxSO.h"
#include "game/Reward/RewardControl.h"
#include "game/Stats/RandomDropConfig.h"

namespace Kestrow::Reward {

void RegisterRewardTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterDataAsset<RewardBoxSO>("Kestrow.Reward.RewardBoxSO");
  // The name is a literal, not derived from the class, so renaming the class leaves it unchanged.
  // For a saveable component it is also the member name in the save file.
  r.RegisterComponent<RandomDropper>("Kestrow.Reward.RandomDropper");
  r.RegisterComponent<CoinCanvas>("Kestrow.Reward.CoinCanvas");
  r.RegisterComponent<CoinGiver>("Kestrow.Reward.CoinGiver");
  r.RegisterComponent<BoxDropper>("Kestrow.Reward.BoxDropper");
  r.RegisterComponent<RewardControl>("Kestrow.Reward.RewardControl");
  // The drop table is a stats asset; it is registered with the drops that read it.
  r.RegisterDataAsset<Stats::RandomDropConfig>("Kestrow.Stats.RandomDropConfig");
}

}  // namespace Kestrow::Reward
