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
  entryOf_.reserve(64);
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
  auto [at, isNew] = entryOf_.try_emplace(launcher.anchor(), targetOfProjectileLauncher.size());
  if (isNew) {
    targetOfProjectileLauncher.emplace_back(&launcher, &enemy);
  } else {
    auto& entry = targetOfProjectileLauncher[at->second];
    CountAim(entry.second.anchor(), -1);
    entry.second = &enemy;
  }
  CountAim(enemy.anchor(), +1);
}

void ProjectileLauncherTeamControl::RemoveFromDictionary(engine::GameObject& launcher) {
  auto at = entryOf_.find(launcher.anchor());
  if (at == entryOf_.end()) return;
  const size_t index = at->second;
  entryOf_.erase(at);
  CountAim(targetOfProjectileLauncher[index].second.anchor(), -1);
  // The last entry takes the place of the removed one.
  if (index + 1 != targetOfProjectileLauncher.size()) {
    targetOfProjectileLauncher[index] = std::move(targetOfProjectileLauncher.back());
    entryOf_[targetOfProjectileLauncher[index].first.anchor()] = index;
  }
  targetOfProjectileLauncher.pop_back();
}

}  // namespace Kestrow::Combat
