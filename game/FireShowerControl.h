#pragma once
// FireShowerControl: one drop of a fire shower. It falls at a steady speed and, when its
// lifetime runs out, bursts into its explosion (which carries whatever damage the content
// gives it) and is gone.
#include "engine/core/GameObject.h"

namespace Kestrow {

class FireShowerControl : public engine::Component {
 public:
  float speed = 2;       // world units per second, downwards
  float lifeTime = 1.5f;  // seconds of game time before it explodes
  engine::Handle<engine::GameObject> explosionEffect;  // template, removed 2 s after the burst

  static constexpr float kExplosionLifetime = 2;

  static void DeclareFields(engine::Fields<FireShowerControl>& f) {
    f.Add("speed", &FireShowerControl::speed);
    f.Add("lifeTime", &FireShowerControl::lifeTime);
    f.Add("explosionEffect", &FireShowerControl::explosionEffect);
  }

  void Update() override;
};

}  // namespace Kestrow
