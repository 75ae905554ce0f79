#pragma once
// MovingTargetPointEffect: carries the aimed point across the field over `time` seconds and
// keeps the use's targets to the enemies around it, so the ability's other timed effects
// (continuous damage, slows, poison) follow the moving area.
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class MovingTargetPointEffect : public EffectStrategy {
 public:
  static constexpr float movingRate = 0.1f;

  engine::Vec2 totalDisplacement;  // the whole way the point travels
  float time = 0;                  // seconds
  engine::Vec2 firstTolerance;     // added to the aimed point at the start
  float targetAreaScale = 1;       // the aimed point is scaled by this at the start

  // The latest use's step, kept on the asset.
  engine::Vec2 movingSpeed;  // per tick
  float count = 0;           // ticks

  static void DeclareFields(engine::Fields<MovingTargetPointEffect>& f) {
    f.Add("totalDisplacement", &MovingTargetPointEffect::totalDisplacement);
    f.Add("time", &MovingTargetPointEffect::time);
    f.Add("firstTolerance", &MovingTargetPointEffect::firstTolerance);
    f.Add("targetAreaScale", &MovingTargetPointEffect::targetAreaScale);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  void RefreshTargetsAndArea(AbilityData& data);
  engine::Routine MovingTargetPointCoroutine(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability
