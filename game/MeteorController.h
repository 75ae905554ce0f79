#pragma once
// MeteorController: the burning part of a meteor. While the meteor falls (moved by its
// FallingObject, not by this component) it hurts every enemy it touches by a fixed amount,
// once per touch: an enemy whose feet box and body capsule both brush the meteor is hit
// once, and hit again only if it walks out and back in. Below MaxYPointForLifetime the
// meteor has left the field and removes itself.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/Utils/EnemyTouches.h"

namespace Kestrow {

class MeteorController : public engine::Component {
 public:
  // ---- authored ----
  int64_t damage = 25;                 // per touch; does not grow with level or wave
  float MaxYPointForLifetime = -10;    // world y below which the meteor is gone
  engine::Handle<engine::GameObject> parent;  // the object the meteor belongs to, if any

  static void DeclareFields(engine::Fields<MeteorController>& f) {
    f.Add("damage", &MeteorController::damage);
    f.Add("MaxYPointForLifetime", &MeteorController::MaxYPointForLifetime);
    f.Add("parent", &MeteorController::parent);
  }

  void MeteorConfig(engine::GameObject* newParent, float maxYPointForLifetime) {
    parent = newParent;
    MaxYPointForLifetime = maxYPointForLifetime;
  }

  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  Utils::EnemyTouches touches_;
};

}  // namespace Kestrow
