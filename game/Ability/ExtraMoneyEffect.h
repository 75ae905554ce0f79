#pragma once
// ExtraMoneyEffect: more coins from the enemies for the user's effect time. Every
// refresingRate seconds every enemy on the field is asked to raise its drop (an enemy raises
// only once, so this reaches those that arrive during the effect); at the end the raised ones
// are put back.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Ability {

class ExtraMoneyEffect : public EffectStrategy {
 public:
  Stats::Stat effectPercenStat = Stats::Stat::AbilityEffectPercentage;
  float refresingRate = 0.25f;  // seconds between two sweeps over the enemies

  // The latest use's amounts, kept on the asset.
  float supportPercentage = 50;  // twice the stat
  float supportTime = 0;
  float loopCount = 0;

  static void DeclareFields(engine::Fields<ExtraMoneyEffect>& f) {
    f.Add("effectPercenStat", &ExtraMoneyEffect::effectPercenStat);
    f.Add("refresingRate", &ExtraMoneyEffect::refresingRate);
  }
  void Validate(std::vector<std::string>& problems) const override;

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine SupportMoneyDrop(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability
