#include "game/Reward/RewardTypes.h"

#include "engine/assets/TypeRegistry.h"

namespace Kestrow::Reward {

void RegisterRewardTypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
}

}  // namespace Kestrow::Reward
