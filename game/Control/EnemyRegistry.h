#pragma once
// EnemyRegistry: the enemies on the field, in the order they were created, dead ones
// included until they leave the scene. Launchers pick targets from it every time they
// have none, so it has to be cheap: every EnemyController joins when it is enabled and
// leaves when it is disabled or destroyed, and nothing here ever searches the scene.
//
// Every enemy carries an EnemyController and the tag "Enemy", so this is the same list a
// search by that tag returns, in the same order.
//
// The pointers are safe to hold: a controller always leaves (OnDisable) before its object
// can be destroyed or deactivated.
//
// Beside the list it keeps the selection index (EnemySlotTree) that launchers ask instead of
// walking the list. The index is read afresh from every enemy at the first question of each
// frame, and after that only the enemies that changed are read again: an enemy reports its
// own moves (through its transform), its death (through its Health's `die`) and a change of
// the launchers aiming at it (through the team table); an enemy below a parent is read again
// at every question, as its parent's moves are not reported.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "game/Control/EnemySlotTree.h"

namespace engine {
class GameObject;
}

namespace Kestrow::Control {

class EnemyController;

class EnemyRegistry : public engine::SceneSystem {
 public:
  explicit EnemyRegistry(engine::Scene& scene) : SceneSystem(scene) {
    enemies_.reserve(512);
    changed_.reserve(512);
  }

  void Add(EnemyController& enemy);
  void Remove(EnemyController& enemy);

  const std::vector<EnemyController*>& enemies() const {
    Sweep();
    return enemies_;
  }
  size_t size() const { return enemies_.size() - holes_; }
  // The enemy objects whose x is at most `maxPositionX`, dead ones counted. Every launcher
  // without a target asks at every frame: for the bound the index is kept for, the index
  // answers; another bound is counted afresh.
  int CountUpToX(float maxPositionX) const;

  // The index for launchers whose reach ends at `bound`, brought up to date. Its places are
  // those of the list as it stands (with the holes of removals: see EnemyAt).
  const EnemySlotTree& SelectionIndex(float bound) const;
  // The enemy at a place of the index, or null for a hole.
  EnemyController* EnemyAt(size_t slot) const { return slot < enemies_.size() ? enemies_[slot] : nullptr; }
  // The place of `enemy` in the index, or -1 if it is not registered.
  int SlotOf(const EnemyController& enemy) const;

  // An enemy moved, died or changed how many launchers aim at it.
  void Changed(EnemyController& enemy);

  void BeginFrame() override { indexFresh_ = false; }

 private:
  // Closes the holes left by removals in one pass from the first of them, keeping the order
  // (a crowd loses dozens of enemies a second, and moving the rest up at each would cost
  // a pass for every one).
  void Sweep() const;
  void Renumber(size_t from) const;
  EnemySlot ReadSlot(const EnemyController& enemy) const;
  void Rebuild(float bound) const;
  void ForgetChanges() const;

  mutable std::vector<EnemyController*> enemies_;  // null: a hole left by a removal
  mutable size_t holes_ = 0;
  mutable size_t firstHole_ = 0;  // meaningful while holes_ > 0

  mutable EnemySlotTree index_;
  mutable bool indexFresh_ = false;  // read from every enemy in this frame, places unchanged since
  mutable bool indexBuilt_ = false;
  mutable std::vector<EnemyController*> changed_;   // to read again; null: one that left
  mutable std::vector<EnemyController*> parented_;  // read again at every question
};

}  // namespace Kestrow::Control
