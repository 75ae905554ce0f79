#include "game/Combat/ProjectileLauncherTeamControl.h"

#include "engine/core/Scene.h"
#include "game/Combat/LauncherRegistry.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Core/ShowHideGameobjects.h"

namespace Kestrow::Combat {

void ProjectileLauncherTeamControl::FindGameController() {
  if (gameController_) return;
  if (engine::GameObject* controller = scene().FindWithTag("GameController"))
    gameController_ = controller->GetComponent<Core::ShowHideGameobjects>();
}

void ProjectileLauncherTeamControl::Awake() {
  targetOfProjectileLauncher.reserve(64);
  FindGameController();
}

void ProjectileLauncherTeamControl::Start() {
  FindGameController();  // one further down the scene file is awake only now
  if (gameController_) gameController_->waweCompleted.Subscribe(*this, [this] { ClearTargets(); });
}

bool ProjectileLauncherTeamControl::IsEnoughTargetForOneByOneAttack(float maxPositionX) const {
  return scene().System<Control::EnemyRegistry>().CountUpToX(maxPositionX) >= scene().System<LauncherRegistry>().count();
}

// Asked for every enemy of every selection: comparing anchors needs no look at the entries'
// objects, and an anchor held by the table is never handed to another object.
bool ProjectileLauncherTeamControl::IsTargetAvailableForAnyLauncher(const engine::GameObject* target) const {
  if (!target) return false;
  const engine::ObjectAnchor* anchor = target->anchor();
  for (const auto& entry : targetOfProjectileLauncher)
    if (entry.second.anchor() == anchor) return true;
  return false;
}

void ProjectileLauncherTeamControl::AddTargetToDictionary(engine::GameObject& launcher, engine::GameObject& enemy) {
  for (auto& entry : targetOfProjectileLauncher) {
    if (entry.first.get() == &launcher) {
      entry.second = &enemy;
      return;
    }
  }
  targetOfProjectileLauncher.emplace_back(&launcher, &enemy);
}

void ProjectileLauncherTeamControl::RemoveFromDictionary(engine::GameObject& launcher) {
  for (auto it = targetOfProjectileLauncher.begin(); it != targetOfProjectileLauncher.end(); ++it) {
    if (it->first.get() == &launcher) {
      targetOfProjectileLauncher.erase(it);
      return;
    }
  }
}

}  // namespace Kestrow::Combat
