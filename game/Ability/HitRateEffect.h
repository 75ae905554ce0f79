#pragma once
// HitRateEffect: speeds up (or, with a negative percentage, slows) the attacks of the
// launchers among the targets for the user's effect time, then puts them back.
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Ability {

class HitRateEffect : public EffectStrategy {
 public:
  Stats::Stat effectPercenStat = Stats::Stat::AbilityEffectPercentage;

  // The latest use's amounts, kept on the asset.
  float supportPercentage = 0;
  float effectTime = 0;

  static void DeclareFields(engine::Fields<HitRateEffect>& f) { f.Add("effectPercenStat", &HitRateEffect::effectPercenStat); }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  void SetStats(const AbilityData& data);
  engine::Routine HitRateEffectCoroutine(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability
