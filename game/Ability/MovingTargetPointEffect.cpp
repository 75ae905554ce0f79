#include "game/Ability/MovingTargetPointEffect.h"

#include "game/Ability/EffectTicks.h"
#include "game/Utils/AreaQueries.h"

namespace Kestrow::Ability {

namespace {
// The enemies whose feet are in the area. The effects that ride along (continuous damage,
// slow, poison) take these targets as they are, so the player's summons must not be among them.
TargetSequence AroundPoint(const AbilityData& data) {
  return TargetSequence::FromQuery(
      Utils::GetGameObjectsInRadiusFromFeet(data.scene(), data.targetedPoint, data.areaRadius, "Enemy"));
}
}  // namespace

void MovingTargetPointEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  count = time * 10;
  movingSpeed = count > 0 ? totalDisplacement / count : engine::Vec2{};
  RefreshTargetsAndArea(*data);
  data->StartCoroutine(MovingTargetPointCoroutine(data, std::move(finished)));
}

void MovingTargetPointEffect::RefreshTargetsAndArea(AbilityData& data) {
  data.targetedPoint = data.targetedPoint * targetAreaScale + firstTolerance;
  data.targets = AroundPoint(data);
}

// Waits first, then moves: the first step comes one tick after the cast.
engine::Routine MovingTargetPointEffect::MovingTargetPointCoroutine(AbilityDataPtr data, std::function<void()> finished) {
  for (int i = 0, ticks = TickCount(count); i < ticks; ++i) {
    co_await engine::WaitSeconds(movingRate);
    data->targetedPoint = data->targetedPoint + movingSpeed;
    data->targets = AroundPoint(*data);
  }
  if (finished) finished();
}

}  // namespace Kestrow::Ability
