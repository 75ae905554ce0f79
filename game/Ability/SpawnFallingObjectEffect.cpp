/*
 * Creates objects at a fixed height above the aimed spot or spots and hands each one the use, its
 * landing height and its impact area. StartEffect chooses between a single drop and two routines
 * that wait between objects; each way goes through Drop. Both routines end early once the battle
 * is over.
 */
#include "game/Ability/SpawnFallingObjectEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Ability/FallingObject.h"
#include "game/Ability/SceneLookups.h"
#include "game/Core/ShowHideGameobjects.h"

namespace Kestrow::Ability {

namespace {

// Whether the battle is still on. A scene without a game-mode controller (a bare test
// field) counts as always fighting.
bool BattleRuns(engine::Scene& scene) {
  const Core::ShowHideGameobjects* controller = FindGameController(scene);
  return !controller || controller->isGameMode;
}

}  // namespace

void SpawnFallingObjectEffect::DeclareFields(engine::Fields<SpawnFallingObjectEffect>& f) {
  f.Add("fallingObject", &SpawnFallingObjectEffect::fallingObject);
  f.Add("spawningPointY", &SpawnFallingObjectEffect::spawningPointY);
  f.Add("targetingShape", &SpawnFallingObjectEffect::targetingShape);
  f.Add("width", &SpawnFallingObjectEffect::width);
  f.Add("height", &SpawnFallingObjectEffect::height);
  f.Add("areaAffectRadius", &SpawnFallingObjectEffect::areaAffectRadius);
  f.Add("hasCollider", &SpawnFallingObjectEffect::hasCollider);
  f.Add("multipleSettings", &SpawnFallingObjectEffect::multipleSettings);
  f.Add("manuelTargeting", &SpawnFallingObjectEffect::manuelTargeting);
}

void SpawnFallingObjectEffect::Validate(std::vector<std::string>& problems) const {
  // An unset template passes, since Drop then does nothing. A set one needs the component, or Drop
  // would remove every object it creates.
  if (fallingObject && !fallingObject->GetComponent<FallingObject>())
    problems.push_back("fallingObject has no FallingObject");
  // Only the point mode divides by the rate, so the rate is checked for that mode alone. The
  // negated test also catches NaN.
  if (multipleSettings.hasMultipleTargetPoint && !(multipleSettings.spawningRate > 0))
    problems.push_back("multipleSettings.spawningRate must be above 0 (objects per second)");
}

void SpawnFallingObjectEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  if (manuelTargeting.isManuelTargetPoint) {
    data->StartCoroutine(FallObjectsInManuelArea(data));
    return;
  }
  if (multipleSettings.hasMultipleTargetPoint) {
    data->StartCoroutine(FallMultipleObjects(data, std::move(finished)));
    return;
  }
  Drop(data, data->targetedPoint.x, data->targetedPoint.y, false, finished);
  if (finished) finished();
}

void SpawnFallingObjectEffect::Drop(const AbilityDataPtr& data, float x, float landingY, bool multiple,
                                    std::function<void()> finished) {
  if (!fallingObject) return;
  engine::GameObject& object = data->scene().Instantiate(*fallingObject, engine::Vec2{x, spawningPointY});
  auto* falling = object.GetComponent<FallingObject>();
  if (!falling) {
    engine::LogWarning("SpawnFallingObjectEffect: '", object.name(), "' has no FallingObject; it is removed");
    data->scene().Destroy(object);
    return;
  }
  falling->SetObjectData(data, landingY, multiple, hasCollider, std::move(finished));
  if (targetingShape == TargetingShape::Box) falling->SetDamageArea(width, height);
  else falling->SetDamageArea(areaAffectRadius);
}

engine::Routine SpawnFallingObjectEffect::FallObjectsInManuelArea(AbilityDataPtr data) {
  // Centre and box size are copied before the first wait, so the shower keeps to the area as first
  // aimed.
  const engine::Vec2 centre = data->targetedPoint;
  // This is the shape of the aim, carried by the use; the member of the same name is the impact
  // area of each object.
  if (data->targetingShape != TargetingShape::Box) co_return;
  // A box 6 wide around x = 10 gives a half width of 3, so x is drawn between 7 and 13.
  const float halfWidth = data->width / 2, halfHeight = data->height / 2;
  // objectCount is a float: 2.5 drops three objects, for i = 0, 1 and 2.
  for (int i = 0; i < manuelTargeting.objectCount && BattleRuns(data->scene()); ++i) {
    float y = engine::Random().Range(centre.y - halfHeight, centre.y + halfHeight);
    float x = engine::Random().Range(centre.x - halfWidth, centre.x + halfWidth);
    Drop(data, x, y, true, {});
    // A spawningRate of 4 waits 4 s here, but 0.25 s in FallMultipleObjects.
    co_await engine::WaitSeconds(multipleSettings.spawningRate);
  }
}

engine::Routine SpawnFallingObjectEffect::FallMultipleObjects(AbilityDataPtr data, std::function<void()> finished) {
  const std::vector<engine::Vec2> points = data->targetedPoints;  // the use's, as they were when it fired
  for (engine::Vec2 point : points) {
    targetPointX = point.x;
    Drop(data, point.x, point.y, true, {});
    // Tested after the drop, so the first point gets its object even when the battle is already
    // over. Leaving the loop still leads to the finished report.
    if (!BattleRuns(data->scene())) break;
    co_await engine::WaitSeconds(1 / multipleSettings.spawningRate);
  }
  if (finished) finished();
}

}  // namespace Kestrow::Ability
