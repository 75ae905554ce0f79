#pragma once
// Strategy (the last stage of an ability use): acts on the targets. StartEffect returns after
// the effect's instant part and may leave timed routines running on the user. `finished`
// may be empty; an effect calls it only when it is given.
#include <functional>

#include "engine/assets/DataAsset.h"
#include "game/Ability/AbilityData.h"

namespace Kestrow::Ability {

class EffectStrategy : public engine::DataAsset {
 public:
  virtual void StartEffect(AbilityDataPtr data, std::function<void()> finished) = 0;
};

}  // namespace Kestrow::Ability
