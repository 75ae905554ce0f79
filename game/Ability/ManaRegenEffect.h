#pragma once
// ManaRegenEffect: speeds up mana regeneration for the user's effect time, then slows it back
// by the same factor. The pools are the targets' (usually the main player through self or
// full-map targeting), or with hasSpecialTarget every object tagged targetTag.
#include <string>

#include "engine/routine/Routine.h"
#include "game/Ability/EffectStat.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Ability {

class ManaRegenEffect : public EffectStrategy {
 public:
  EffectStat effectStat = EffectStat::Second;
  std::string targetTag = "Player";
  bool hasSpecialTarget = false;

  // The latest use's amounts, kept on the asset.
  Stats::Stat selectedStat = Stats::Stat::SecondEffectPercentage;
  float effectTime = 0;
  float supportPercentage = 0;

  static void DeclareFields(engine::Fields<ManaRegenEffect>& f) {
    f.Add("effectStat", &ManaRegenEffect::effectStat);
    f.Add("targetTag", &ManaRegenEffect::targetTag);
    f.Add("hasSpecialTarget", &ManaRegenEffect::hasSpecialTarget);
  }

  // `finished` is not called: the boost runs on by itself.
  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;
  // Selects the stat of effectStat and returns it.
  Stats::Stat GetStat();

 private:
  engine::Routine SupportMana(AbilityDataPtr data);
};

}  // namespace Kestrow::Ability
