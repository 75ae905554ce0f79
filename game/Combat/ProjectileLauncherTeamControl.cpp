/*
 * Keeps the launcher-to-enemy table in two structures that have to change together: a dense vector
 * of pairs, and a map from a launcher's anchor to its index in that vector. Adding, removing and
 * clearing each pass the enemies concerned through CountAim, which keeps a counter on the enemy in
 * step with the entries. The availability queries read that counter and need no walk over the
 * table. The table is also emptied whenever the game controller raises waweCompleted.
 */
#include "game/Combat/ProjectileLauncherTeamControl.h"

#include <algorithm>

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
  entryOf_.reserve(64);
  FindGameController();
}

void ProjectileLauncherTeamControl::Start() {
  FindGameController();  // one further down the scene file is awake only now
  if (gameController_) gameController_->waweCompleted.Subscribe(*this, [this] { ClearTargets(); });
}

bool ProjectileLauncherTeamControl::IsEnoughTargetForOneByOneAttack(float maxPositionX) const {
  // Equality is enough: 5 enemies for 5 launchers give true, 4 for 5 give false.
  return scene().System<Control::EnemyRegistry>().CountUpToX(maxPositionX) >= scene().System<LauncherRegistry>().count();
}

bool ProjectileLauncherTeamControl::IsTargetAvailableForAnyLauncher(const engine::GameObject* target) const {
  const auto* enemy = target ? target->GetComponent<Control::EnemyController>() : nullptr;
  return enemy && IsTargetAvailableForAnyLauncher(*enemy);
}

// Only enemies are ever aimed at; an entry whose enemy has left the scene counts nowhere.
void ProjectileLauncherTeamControl::CountAim(engine::GameObject* enemy, int change) {
  auto* controller = enemy ? enemy->GetComponent<Control::EnemyController>() : nullptr;
  if (!controller) return;
  const bool wasTaken = controller->aimingLaunchers_ > 0;
  controller->aimingLaunchers_ = std::max(0, controller->aimingLaunchers_ + change);
  // Reports only a crossing between free and taken: 0 to 1 and 1 to 0 are told, 1 to 2 is not.
  if ((controller->aimingLaunchers_ > 0) != wasTaken) controller->ReportChange();
}

void ProjectileLauncherTeamControl::ClearTargets() {
  for (auto& [launcher, enemy] : targetOfProjectileLauncher) CountAim(enemy.get(), -1);
  targetOfProjectileLauncher.clear();
  entryOf_.clear();
}

void ProjectileLauncherTeamControl::AddTargetToDictionary(engine::GameObject& launcher, engine::GameObject& enemy) {
  // The proposed index is the current size, which is the slot emplace_back fills next. For a known
  // launcher the map stays as it is and at->second is its existing slot.
  auto [at, isNew] = entryOf_.try_emplace(launcher.anchor(), targetOfProjectileLauncher.size());
  if (isNew) {
    targetOfProjectileLauncher.emplace_back(&launcher, &enemy);
  } else {
    auto& entry = targetOfProjectileLauncher[at->second];
    // The old enemy has to be released before the handle is overwritten, or its count would keep
    // an entry that no longer exists.
    CountAim(entry.second.get(), -1);
    entry.second = &enemy;
  }
  CountAim(&enemy, +1);
}

engine::GameObject* ProjectileLauncherTeamControl::TargetOf(const engine::GameObject& launcher) const {
  auto at = entryOf_.find(launcher.anchor());
  return at == entryOf_.end() ? nullptr : targetOfProjectileLauncher[at->second].second.get();
}

void ProjectileLauncherTeamControl::RemoveFromDictionary(engine::GameObject& launcher) {
  auto at = entryOf_.find(launcher.anchor());
  if (at == entryOf_.end()) return;
  // Copied out because erasing the map entry invalidates the iterator.
  const size_t index = at->second;
  entryOf_.erase(at);
  CountAim(targetOfProjectileLauncher[index].second.get(), -1);
  // The last entry takes the place of the removed one.
  if (index + 1 != targetOfProjectileLauncher.size()) {
    targetOfProjectileLauncher[index] = std::move(targetOfProjectileLauncher.back());
    // Removing index 1 of 4 moves entry 3 into slot 1, so its map index must go from 3 to 1;
    // otherwise it would point past the end after pop_back.
    entryOf_[targetOfProjectileLauncher[index].first.anchor()] = index;
  }
  targetOfProjectileLauncher.pop_back();
}

}  // namespace Kestrow::Combat
