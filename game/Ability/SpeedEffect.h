#pragma once
// SpeedEffect: slows (or, with a factor of 0, freezes) the enemies among the targets. Either
// once for the enemies there at the cast, or continuously: for the whole active time it looks
// at the targets every 0.1 s and slows each newcomer once, until the moment the effect ends.
#include <string>

#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Ability {

class SpeedEffect : public EffectStrategy {
 public:
  static constexpr float applyingRate = 0.1f;

  Stats::Stat effectPercenStat = Stats::Stat::AbilityEffectPercentage;
  std::string effectIcon;  // sprite shown over slowed enemies
  float freezingTime = 3;
  float slowingRange = 0.5f;  // speed factor handed to the enemy
  bool useSpecialVariables = true;  // false: slow and duration come from the user's stats
  bool isContinuous = false;
  bool isFreezingCoroutineConstant = true;
  float slowingTolerance = -1;  // > 0: each enemy's factor is drawn within +- this
  float timeTolerance = -1;

  // The latest use's duration, kept on the asset.
  float activeTime = 0;

  static void DeclareFields(engine::Fields<SpeedEffect>& f) {
    f.Add("effectPercenStat", &SpeedEffect::effectPercenStat);
    f.Add("effectIcon", &SpeedEffect::effectIcon);
    f.Add("freezingTime", &SpeedEffect::freezingTime);
    f.Add("slowingRange", &SpeedEffect::slowingRange);
    f.Add("useSpecialVariables", &SpeedEffect::useSpecialVariables);
    f.Add("isContinuous", &SpeedEffect::isContinuous);
    f.Add("isFreezingCoroutineConstant", &SpeedEffect::isFreezingCoroutineConstant);
    f.Add("slowingTolerance", &SpeedEffect::slowingTolerance);
    f.Add("timeTolerance", &SpeedEffect::timeTolerance);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  void SetStats(const AbilityData& data);
  void NotContinuousSpeedEffect(AbilityData& data);
  engine::Routine ContinuousSpeedEffect(AbilityDataPtr data);
};

}  // namespace Kestrow::Ability
