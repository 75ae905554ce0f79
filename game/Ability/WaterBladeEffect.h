#pragma once
// WaterBladeEffect: a 4 x 2 blade that sweeps from the aimed point across the field, slowing
// each enemy it touches once. The use's targets follow the blade, so the ability's other timed
// effects hit what it passes. A blade that travels 3.5 s or longer only carries the area and
// slows nobody.
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class AffectedList;

class WaterBladeEffect : public EffectStrategy {
 public:
  static constexpr float movingRate = 0.1f;
  static constexpr float kBladeWidth = 4, kBladeHeight = 2;
  static constexpr float kSlowingTickLimit = 35;  // ticks; longer blades do not slow

  engine::Vec2 totalDisplacement;
  engine::Vec2 firstTolerance;
  float firstAreaScale = 1;
  float time = 0;  // seconds
  float freezingTime = 3;
  float slowingRange = 0.5f;

  // The latest use's step, kept on the asset.
  engine::Vec2 movingSpeed;
  float count = 0;

  static void DeclareFields(engine::Fields<WaterBladeEffect>& f) {
    f.Add("totalDisplacement", &WaterBladeEffect::totalDisplacement);
    f.Add("firstTolerance", &WaterBladeEffect::firstTolerance);
    f.Add("firstAreaScale", &WaterBladeEffect::firstAreaScale);
    f.Add("time", &WaterBladeEffect::time);
    f.Add("freezingTime", &WaterBladeEffect::freezingTime);
    f.Add("slowingRange", &WaterBladeEffect::slowingRange);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  void RefreshTargetsAndArea(AbilityData& data);
  engine::Routine WaterBladeEffectCoroutine(AbilityDataPtr data, std::function<void()> finished);
  void ApplySpeedEffect(AbilityData& data, AffectedList& slowed);
};

}  // namespace Kestrow::Ability
