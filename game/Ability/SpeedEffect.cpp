/*
 * Hands enemies among the targets a duration and a speed factor, and leaves the slowing itself to
 * their controller. StartEffect settles both numbers on the asset first, then makes one pass at
 * once or starts a routine that keeps looking. The completion callback is not called in either
 * case.
 */
#include "game/Ability/SpeedEffect.h"

#include "engine/core/Random.h"
#include "game/Ability/AbilityStats.h"
#include "game/Ability/AffectedList.h"
#include "game/Ability/EffectTicks.h"
#include "game/Control/EnemyController.h"
#include "game/Stats/Health.h"

namespace Kestrow::Ability {

void SpeedEffect::StartEffect(AbilityDataPtr data, std::function<void()>) {
  if (useSpecialVariables)
    activeTime = freezingTime;
  else
    SetStats(*data);
  if (isContinuous)
    data->StartCoroutine(ContinuousSpeedEffect(data));
  else
    NotContinuousSpeedEffect(*data);
}

void SpeedEffect::SetStats(const AbilityData& data) {
  // A stat of 40 gives a factor of 0.6; 100 gives 0.
  slowingRange = 1 - StatOf(data.GetUser(), effectPercenStat) / 100;
  freezingTime = activeTime = CurrentEffectTimeOf(data.GetUser());
}

void SpeedEffect::NotContinuousSpeedEffect(AbilityData& data) {
  data.targets.ForEach([this](engine::GameObject& o) {
    auto* enemy = o.GetComponent<Control::EnemyController>();
    if (!enemy) return true;
    if (slowingTolerance > 0) {
      // Drawn in this order: the factor first, then the duration.
      float factor = engine::Random().Range(slowingRange - slowingTolerance, slowingRange + slowingTolerance);
      // activeTime and freezingTime are equal here, whichever way StartEffect set them, so the
      // range is centred on the duration.
      float duration = engine::Random().Range(activeTime - timeTolerance, freezingTime + timeTolerance);
      enemy->StartFreezeEnemyCoroutine(duration, factor, isFreezingCoroutineConstant, effectIcon);
    } else {
      enemy->StartFreezeEnemyCoroutine(activeTime, slowingRange, isFreezingCoroutineConstant, effectIcon);
    }
    return true;
  });
}

engine::Routine SpeedEffect::ContinuousSpeedEffect(AbilityDataPtr data) {
  AffectedList slowed;
  int ticks = TickCount(activeTime / applyingRate);
  float remaining = activeTime;
  co_await engine::WaitSeconds(applyingRate);
  for (int i = 0; i < ticks; ++i) {
    data->targets.ForEach([&](engine::GameObject& o) {
      // Without this check an enemy that stays among the targets would get a new slow at every
      // tick.
      if (slowed.Contains(o)) return true;
      auto* health = o.GetComponent<Stats::Health>();
      auto* enemy = o.GetComponent<Control::EnemyController>();
      if (!health || health->IsDead() || !enemy) return true;
      enemy->StartFreezeEnemyCoroutine(remaining, slowingRange, isFreezingCoroutineConstant, effectIcon);
      slowed.Add(o);
      return true;
    });
    co_await engine::WaitSeconds(applyingRate);
    // Later newcomers get less: with 3 seconds active, the eleventh look hands over about 2.
    remaining -= applyingRate;
  }
}

}  // namespace Kestrow::Ability
