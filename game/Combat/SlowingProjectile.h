#pragma once
// SlowingProjectile: a second component on a projectile that slows (or, at 100 %, freezes)
// the enemy the projectile hits.
#include <string>

#include "engine/core/GameObject.h"

namespace Kestrow::Combat {

class Projectile;

class SlowingProjectile : public engine::Component {
 public:
  std::string effectIcon;     // status icon shown over the slowed enemy
  float effectTime = 3;       // seconds
  float slowPercentage = 0;   // 30: the enemy keeps 70 % of its speed
  bool isContinuous = false;
  float slowRate = 1;         // derived: the speed factor handed to the enemy

  static void DeclareFields(engine::Fields<SlowingProjectile>& f) {
    f.Add("effectIcon", &SlowingProjectile::effectIcon);
    f.Add("effectTime", &SlowingProjectile::effectTime);
    f.Add("slowPercentage", &SlowingProjectile::slowPercentage);
    f.Add("isContinuous", &SlowingProjectile::isContinuous);
  }

  void Start() override;

 private:
  void SlowTarget();

  engine::Handle<Projectile> projectile_;
};

}  // namespace Kestrow::Combat
