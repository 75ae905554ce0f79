#pragma once
// Strategy (the first stage of an ability use): finds where the ability goes and whom it
// concerns, writes that into the use's AbilityData and calls `finished` when it is done:
// at once, frames later (touch aiming), or never (cancelled, or a kind that never ends).
#include <functional>

#include "engine/assets/DataAsset.h"
#include "game/Ability/AbilityData.h"

namespace Kestrow::Ability {

class TargetingStrategy : public engine::DataAsset {
 public:
  virtual void StartTargeting(AbilityDataPtr data, std::function<void()> finished) = 0;
};

}  // namespace Kestrow::Ability
