/*
 * Runs pointer aiming as a routine on the user's routine host; without one nothing starts and
 * `finished` is not called. The routine moves the marker each frame until a press, then waits for
 * the release, stores the point in the use's data and finishes. The marker is optional: aiming
 * works the same without it.
 */
#include "game/Ability/SpawnTargeting.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/Ability/PointerAim.h"

namespace Kestrow::Ability {

void SpawnTargeting::StartTargeting(AbilityDataPtr data, std::function<void()> finished) {
  engine::GameObject* user = data->GetUser();
  if (engine::Component* host = user ? RoutineHost(*user) : nullptr)
    host->StartRoutine(Aim(std::move(data), std::move(finished)));
}

engine::Routine SpawnTargeting::Aim(AbilityDataPtr data, std::function<void()> finished) {
  engine::Scene& scene = data->scene();
  engine::Input& input = scene.System<engine::Input>();
  if (!targetingPrefabInstance && targetingPrefab) targetingPrefabInstance = scene.Instantiate(*targetingPrefab);
  if (engine::GameObject* marker = targetingPrefabInstance.get()) {
    marker->SetActive(true);
    // Twice the radius: 1.5 gives a scale of 3 on both axes.
    marker->transform().SetLocalScale({2 * areaAffectRadius, 2 * areaAffectRadius});
  }
  engine::Vec2 point;
  for (;;) {
    if (std::optional<engine::Vec2> hit = PointerHit(scene, layerMask)) point = *hit;
    if (engine::GameObject* marker = targetingPrefabInstance.get()) marker->transform().SetPosition(point);
    if (input.GetMouseButtonDown(0)) {
      engine::Input* in = &input;
      // Fixed at the press, so pointer movement before the release does not shift it.
      engine::Vec2 pressed = point;
      co_await engine::WaitWhile([in] { return in->GetMouseButton(0); });
      if (engine::GameObject* marker = targetingPrefabInstance.get()) marker->SetActive(false);
      data->targetedPoint = pressed;
      finished();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace Kestrow::Ability
