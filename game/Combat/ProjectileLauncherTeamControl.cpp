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
  aimedAt_.reserve(128);
  FindGameController();
}

void ProjectileLauncherTeamControl::Start() {
  FindGameController();  // one further down the scene file is awake only now
  if (gameController_) gameController_->waweCompleted.Subscribe(*this, [this] { ClearTargets(); });
}

bool ProjectileLauncherTeamControl::IsEnoughTargetForOneByOneAttack(float maxPositionX) const {
  return scene().System<Control::EnemyRegistry>().CountUpToX(maxPositionX) >= scene().System<LauncherRegistry>().count();
}

bool ProjectileLauncherTeamControl::IsTargetAvailableForAnyLauncher(const engine::GameObject* target) const {
  return target && aimedAt_.contains(target->anchor());
}

void ProjectileLauncherTeamControl::CountAim(const engine::ObjectAnchor* enemy, int change) {
  if (!enemy) return;
  auto it = aimedAt_.try_emplace(enemy, 0).first;
  it->second += change;
  if (it->second <= 0) aimedAt_.erase(it);
}

void ProjectileLauncherTeamControl::AddTargetToDictionary(engine::GameObject& launcher, engine::GameObject& enemy) {
  for (auto& entry : targetOfProjectileLauncher) {
    if (entry.first.get() == &launcher) {
      CountAim(entry.second.anchor(), -1);
      entry.second = &enemy;
      CountAim(entry.second.anchor(), +1);
      return;
    }
  }
  targetOfProjectileLauncher.emplace_back(&launcher, &enemy);
  CountAim(enemy.anchor(), +1);
}

void ProjectileLauncherTeamControl::RemoveFromDictionary(engine::GameObject& launcher) {
  for (auto it = targetOfProjectileLauncher.begin(); it != targetOfProjectileLauncher.end(); ++it) {
    if (it->first.get() == &launcher) {
      CountAim(it->second.anchor(), -1);
      targetOfProjectileLauncher.erase(it);
      return;
    }
  }
}

}  // namespace Kestrow::Combat
