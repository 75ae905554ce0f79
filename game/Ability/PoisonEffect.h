#pragma once
// PoisonEffect: poisons the enemies in the area. For addingTargetTime seconds it looks at the
// area every 0.1 s and (re)starts the poison of every living enemy in it, so late arrivals
// are caught too. Each poison asks for one tick per 0.1 s of the current effect time, each
// tick dealing the ability damage spread over the base effect time.
#include <string>

#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class PoisonEffect : public EffectStrategy {
 public:
  float poisonDelay = 1;
  std::string effectIcon;  // sprite shown over poisoned enemies
  float addingTargetTime = 1.2f;

  // The latest use's amounts, kept on the asset.
  float firstEffectTime = 0;
  float totalEffectTime = 0;
  float count = 0;
  double damage = 0;

  static void DeclareFields(engine::Fields<PoisonEffect>& f) {
    f.Add("poisonDelay", &PoisonEffect::poisonDelay);
    f.Add("effectIcon", &PoisonEffect::effectIcon);
    f.Add("addingTargetTime", &PoisonEffect::addingTargetTime);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine PoisonTargets(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability
