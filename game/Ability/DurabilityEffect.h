#pragma once
// DurabilityEffect: changes the armour (durability) of the targets, by the user's effect stat
// or by a fixed amount. Once and for good, or for the current effect time: then the area is
// looked at every 0.1 s, newcomers are changed for the rest of the time (debuffed ones show
// the icon for what is left), and everyone changed is restored at the same moment.
#include <string>

#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Ability {

class DurabilityEffect : public EffectStrategy {
 public:
  Stats::Stat effectPercenStat = Stats::Stat::AbilityEffectPercentage;
  std::string effectIcon;  // shown over debuffed enemies
  bool isContinuous = false;
  float durabilityRange = 0;  // the change when not level based
  bool isLevelBased = true;
  bool isPositiveEffect = true;

  // The latest use's amounts, kept on the asset.
  float durability = 0;
  float effectTime = 0;

  static void DeclareFields(engine::Fields<DurabilityEffect>& f) {
    f.Add("effectPercenStat", &DurabilityEffect::effectPercenStat);
    f.Add("effectIcon", &DurabilityEffect::effectIcon);
    f.Add("isContinuous", &DurabilityEffect::isContinuous);
    f.Add("durabilityRange", &DurabilityEffect::durabilityRange);
    f.Add("isLevelBased", &DurabilityEffect::isLevelBased);
    f.Add("isPositiveEffect", &DurabilityEffect::isPositiveEffect);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine StartContinuousDurability(AbilityDataPtr data, float change);
};

}  // namespace Kestrow::Ability
