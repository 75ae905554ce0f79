#pragma once
// ContinuousHealthEffect: green hits of the ability damage every hitRate seconds for the
// current effect time, on the kept target list of the use (targetsList). No targeting stage
// fills that list, so on its own this effect hits nothing; abilities use HealthEffect's
// continuous modes for damage over time.
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class ContinuousHealthEffect : public EffectStrategy {
 public:
  float hitRate = 0.1f;

  // The latest use's amounts, kept on the asset.
  double healthEffect = 0;
  float damageCount = 0;

  static void DeclareFields(engine::Fields<ContinuousHealthEffect>& f) {
    f.Add("hitRate", &ContinuousHealthEffect::hitRate);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine DamageCoroutine(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability
