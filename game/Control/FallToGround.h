#pragma once
// FallToGround: drops its unit from where it was cloned onto the ground line and then leaves it
// alone. The boss is cloned at the spawner's height 0, far above the grass the other enemies
// walk on; with this it lands on that line, so its feet, its strikes and the aiming zone agree
// with everyone else's. It moves the transform (the unit's rigid body is weightless), so the
// walk of EnemyController goes on during the fall.
#include "engine/core/GameObject.h"

namespace Kestrow::Control {

class FallToGround : public engine::Component {
 public:
  // ---- authored ----
  float groundY = -3.5f;          // world units: the line the feet come to rest on
  float fallAcceleration = 30;    // world units per second squared

  static void DeclareFields(engine::Fields<FallToGround>& f) {
    f.Add("groundY", &FallToGround::groundY);
    f.Add("fallAcceleration", &FallToGround::fallAcceleration);
  }

  void Update() override;
  bool landed() const { return landed_; }

 private:
  float fallSpeed_ = 0;  // world units per second, downwards
  bool landed_ = false;
};

}  // namespace Kestrow::Control
