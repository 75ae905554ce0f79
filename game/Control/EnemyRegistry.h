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
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {
class GameObject;
}

namespace Kestrow::Control {

class EnemyController;

class EnemyRegistry : public engine::SceneSystem {
 public:
  explicit EnemyRegistry(engine::Scene& scene) : SceneSystem(scene) { enemies_.reserve(512); }

  void Add(EnemyController& enemy);
  void Remove(EnemyController& enemy);

  const std::vector<EnemyController*>& enemies() const {
    Sweep();
    return enemies_;
  }
  size_t size() const { return enemies_.size() - holes_; }
  // The enemy objects whose x is at most `maxPositionX`, dead ones counted. Every launcher
  // without a target asks at every frame; between two questions usually no enemy has moved
  // (the launchers come before the walkers), so the last count is kept and counted again
  // only when an enemy came, went or moved.
  int CountUpToX(float maxPositionX) const;

 private:
  // Whether no transform stamped after `since` belongs to an enemy or holds one.
  static bool NoEnemyMovedSince(uint64_t since);

  // Closes the holes left by removals in one pass from the first of them, keeping the order
  // (a crowd loses dozens of enemies a second, and moving the rest up at each would cost
  // a pass for every one).
  void Sweep() const;
  void Renumber(size_t from) const;

  mutable std::vector<EnemyController*> enemies_;  // null: a hole left by a removal
  mutable size_t holes_ = 0;
  mutable size_t firstHole_ = 0;  // meaningful while holes_ > 0
  uint64_t changes_ = 0;          // enemies added or removed

  struct KeptCount {
    bool valid = false;
    float maxPositionX = 0;
    uint64_t changes = 0;
    uint64_t stamp = 0;  // the newest transform stamp when it was last known right
    int value = 0;
  };
  mutable KeptCount count_;
};

}  // namespace Kestrow::Control
