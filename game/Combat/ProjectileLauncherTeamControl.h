#pragma once
// ProjectileLauncherTeamControl: the one scene-wide table of which launcher shoots at which
// enemy. Each enemy's controller counts the entries that aim at it, and tells the enemy
// registry's selection index when it comes to or leaves 0 (whether another launcher aims at
// it is what a selection asks). When there are at least as many enemies in reach as launchers, a launcher passes
// over enemies that another launcher already aims at (one-by-one attack), so the fire
// spreads over the wave. Entries are replaced at a launcher's next selection, not when a
// target dies, and the whole table is cleared at the end of every wave.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Control/EnemyController.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::Combat {

class ProjectileLauncherTeamControl : public engine::Component {
 public:
  // launcher object -> enemy object, one entry per launcher. Changed only through the calls
  // below, which keep the count of entries per enemy beside it.
  std::vector<std::pair<engine::Handle<engine::GameObject>, engine::Handle<engine::GameObject>>> targetOfProjectileLauncher;

  void Awake() override;
  void Start() override;
  void OnDestroy() override { ClearTargets(); }  // the enemies' counts are this table's

  // (Enemies with x <= maxPositionX, dead ones included) >= (launchers on active objects).
  bool IsEnoughTargetForOneByOneAttack(float maxPositionX) const;
  // Some launcher in the table, this one included, aims at `target`.
  bool IsTargetAvailableForAnyLauncher(const engine::GameObject* target) const;
  static bool IsTargetAvailableForAnyLauncher(const Control::EnemyController& target) {
    return target.aimingLaunchers() > 0;
  }
  void AddTargetToDictionary(engine::GameObject& launcher, engine::GameObject& enemy);
  // The enemy of `launcher`'s entry (null without one, or when that enemy has left the scene).
  engine::GameObject* TargetOf(const engine::GameObject& launcher) const;
  void RemoveFromDictionary(engine::GameObject& launcher);
  void ClearTargets();

 private:
  void FindGameController();
  static void CountAim(engine::GameObject* enemy, int change);

  // Where each launcher's entry stands in the table, by the launcher's anchor: a selection
  // moves its entry once for every nearer enemy it meets, and a walk over the table for each
  // would cost launchers x launchers when both grow.
  std::unordered_map<const engine::ObjectAnchor*, size_t> entryOf_;

  engine::Handle<Core::ShowHideGameobjects> gameController_;
};

}  // namespace Kestrow::Combat
