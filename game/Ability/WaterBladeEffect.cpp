/*
 * Drives a moving target box in steps of 0.1 s. StartEffect works out the step, sets the starting
 * point and hands over to the coroutine, which on each tick shifts the point, queries the box
 * again and replaces the targets. The list of slowed enemies lives in the coroutine, so each use
 * keeps its own.
 */
#include "game/Ability/WaterBladeEffect.h"

#include "game/Ability/AffectedList.h"
#include "game/Ability/EffectTicks.h"
#include "game/Control/EnemyController.h"
#include "game/Utils/AreaQueries.h"

namespace Kestrow::Ability {

namespace {
TargetSequence UnderBlade(const AbilityData& data) {
  return TargetSequence::FromQuery(Utils::GetGameObjectsInBoxFromFeet(
      data.scene(), data.targetedPoint, WaterBladeEffect::kBladeWidth, WaterBladeEffect::kBladeHeight, 0, "Enemy"));
}
}  // namespace

void WaterBladeEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  count = time * 10;
  // A time of 2 s gives a count of 20, so a displacement of 10 becomes 0.5 per tick. The check
  // avoids dividing by zero.
  movingSpeed = count > 0 ? totalDisplacement / count : engine::Vec2{};
  RefreshTargetsAndArea(*data);
  data->StartCoroutine(WaterBladeEffectCoroutine(data, std::move(finished)));
}

void WaterBladeEffect::RefreshTargetsAndArea(AbilityData& data) {
  // Scaled first, then offset: x 4 with scale 0.5 and tolerance 1 becomes x 3.
  data.targetedPoint = data.targetedPoint * firstAreaScale + firstTolerance;
  data.targets = UnderBlade(data);
}

// Moves first, then waits: the first step is at the cast.
engine::Routine WaterBladeEffect::WaterBladeEffectCoroutine(AbilityDataPtr data, std::function<void()> finished) {
  AffectedList slowed;
  for (int i = 0, ticks = TickCount(count); i < ticks; ++i) {
    data->targetedPoint = data->targetedPoint + movingSpeed;
    data->targets = UnderBlade(*data);
    if (count < kSlowingTickLimit) ApplySpeedEffect(*data, slowed);
    co_await engine::WaitSeconds(movingRate);
  }
  if (finished) finished();
}

void WaterBladeEffect::ApplySpeedEffect(AbilityData& data, AffectedList& slowed) {
  data.targets.ForEach([&](engine::GameObject& o) {
    if (slowed.Contains(o)) return true;
    auto* enemy = o.GetComponent<Control::EnemyController>();
    if (!enemy) return true;
    enemy->StartFreezeEnemyCoroutine(freezingTime, slowingRange, true, "");
    // Noted only once slowed; a target without an EnemyController is looked at again on the next
    // tick.
    slowed.Add(o);
    return true;
  });
}

}  // namespace Kestrow::Ability
