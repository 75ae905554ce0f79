#pragma once
// SupportDamageEffect: raises the damage of the launchers among the targets (the placed
// characters, through launcher targeting) for the user's effect time, then lowers it back.
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Ability {

class SupportDamageEffect : public EffectStrategy {
 public:
  Stats::Stat effectPercenStat = Stats::Stat::AbilityEffectPercentage;

  // The latest use's amounts, kept on the asset.
  float changingPercentage = 0;
  float effectTime = 5;

  static void DeclareFields(engine::Fields<SupportDamageEffect>& f) {
    f.Add("effectPercenStat", &SupportDamageEffect::effectPercenStat);
  }

  // `finished` is not called: the boost runs on by itself.
  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine DamageEffectCoroutine(AbilityDataPtr data);
};

}  // namespace Kestrow::Ability
