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

  const std::vector<EnemyController*>& enemies() const { return enemies_; }
  size_t size() const { return enemies_.size(); }
  // The enemy objects whose x is at most `maxPositionX`, dead ones counted.
  int CountUpToX(float maxPositionX) const;

 private:
  std::vector<EnemyController*> enemies_;
};

}  // namespace Kestrow::Control
