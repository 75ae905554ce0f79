#pragma once
// ProjectileLauncherTeamControl: the one scene-wide table of which launcher shoots at which
// enemy. When there are at least as many enemies in reach as launchers, a launcher passes
// over enemies that another launcher already aims at (one-by-one attack), so the fire
// spreads over the wave. Entries are replaced at a launcher's next selection, not when a
// target dies, and the whole table is cleared at the end of every wave.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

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

  // (Enemies with x <= maxPositionX, dead ones included) >= (launchers on active objects).
  bool IsEnoughTargetForOneByOneAttack(float maxPositionX) const;
  // Some launcher in the table, this one included, aims at `target`.
  bool IsTargetAvailableForAnyLauncher(const engine::GameObject* target) const;
  void AddTargetToDictionary(engine::GameObject& launcher, engine::GameObject& enemy);
  void RemoveFromDictionary(engine::GameObject& launcher);
  void ClearTargets() {
    targetOfProjectileLauncher.clear();
    entryOf_.clear();
    aimedAt_.clear();
  }

 private:
  void FindGameController();
  void CountAim(const engine::ObjectAnchor* enemy, int change);

  // How many entries of the table aim at each enemy, by the enemy's anchor: the question is
  // asked for every enemy of every selection, and a walk over the table there would make
  // a selection cost enemies x launchers. An entry's handle keeps its anchor alive, and a
  // held anchor is never handed to another object, so the keys stay unique.
  std::unordered_map<const engine::ObjectAnchor*, int> aimedAt_;
  // Where each launcher's entry stands in the table, by the launcher's anchor: a selection
  // moves its entry once for every nearer enemy it meets, and a walk over the table for each
  // would cost launchers x launchers when both grow.
  std::unordered_map<const engine::ObjectAnchor*, size_t> entryOf_;

  engine::Handle<Core::ShowHideGameobjects> gameController_;
};

}  // namespace Kestrow::Combat
