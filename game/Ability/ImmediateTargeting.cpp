/*
 * Picks the targets of a use without any aiming by the player and hands control on through
 * `finished`. Most strategies here write into the shared AbilityData first and call `finished`
 * before they return, since whatever runs next may read those targets. NoTargeting makes the same
 * call from a routine on the user, and ContinuousTargeting leaves the callback out and keeps its
 * area between uses.
 */
#include "game/Ability/ImmediateTargeting.h"

#include "engine/core/Scene.h"
#include "game/Combat/LauncherRegistry.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Utils/AreaQueries.h"

namespace Kestrow::Ability {

void FullMapTargeting::StartTargeting(AbilityDataPtr data, std::function<void()> finished) {
  data->targets = TargetSequence::FromQuery(Utils::GetGameObjectsInBoxFromFeet(data->scene(), {0, 0}, 30, 20, 0, targetsTag));
  finished();
}

// Without a user the targets and the point stay as they were, yet `finished` still runs.
void SelfTargeting::StartTargeting(AbilityDataPtr data, std::function<void()> finished) {
  if (engine::GameObject* user = data->GetUser()) {
    data->targets = TargetSequence::Of(*user);
    data->targetedPoint = user->transform().position();
  }
  finished();
}

// The sequence holds the registry, not a copy of its list, so the scene's registry must outlive
// it.
TargetSequence ProjectileLauncherTargeting::GetProjectileLaunchers(engine::Scene& scene) {
  // The launchers register themselves while enabled, so no traversal searches the scene.
  return TargetSequence::Make([registry = &scene.System<Combat::LauncherRegistry>()](TargetSequence::Visitor visit) {
    const auto& launchers = registry->launchers();
    // By index: a visitor that switches a launcher off changes the list under us.
    for (size_t i = 0; i < launchers.size(); ++i)
      if (!visit(launchers[i]->gameObject())) return false;
    // Reached only if no visit asked to stop; a visitor's false ends the walk early.
    return true;
  });
}

void ProjectileLauncherTargeting::StartTargeting(AbilityDataPtr data, std::function<void()> finished) {
  data->targets = GetProjectileLaunchers(data->scene());
  finished();
}

void NoTargeting::StartTargeting(AbilityDataPtr data, std::function<void()> finished) {
  engine::GameObject* user = data->GetUser();
  if (engine::Component* host = user ? RoutineHost(*user) : nullptr) host->StartRoutine(WaitAFrame(std::move(finished)));
}

// Takes the callback by value, so the routine owns it while it waits and StartTargeting's own copy
// may go.
engine::Routine NoTargeting::WaitAFrame(std::function<void()> finished) {
  co_await engine::NextFrame();
  finished();
}

void ContinuousTargeting::StartTargeting(AbilityDataPtr data, std::function<void()>) {
  // The handle lives on the strategy, so it is shared by the uses of this asset; a new area is
  // made only when it yields no object.
  if (engine::GameObject* area = effectArea.get()) {
    area->SetActive(true);
    return;
  }
  if (!effectAreaPrefab) return;
  const engine::GameObject& prefab = *effectAreaPrefab;
  effectArea = data->scene().Instantiate(prefab, prefab.transform().position(), 0);
}

}  // namespace Kestrow::Ability
