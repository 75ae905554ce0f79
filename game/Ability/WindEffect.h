#pragma once
// WindEffect: lifts the enemies among the targets `height` above where each stood at the
// cast, hurting them by the user's effect percentage.
#include "game/Ability/EffectStrategy.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Ability {

class WindEffect : public EffectStrategy {
 public:
  Stats::Stat effectPercenStat = Stats::Stat::AbilityEffectPercentage;
  float height = 3.5f;

  // The latest use's damage percentage, kept on the asset.
  float percentageHealthEffect = 0;

  static void DeclareFields(engine::Fields<WindEffect>& f) {
    f.Add("effectPercenStat", &WindEffect::effectPercenStat);
    f.Add("height", &WindEffect::height);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;
};

}  // namespace Kestrow::Ability
