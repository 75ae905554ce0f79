#pragma once
// DestroyAfterEffect: removes its object once `lifetime` seconds of game time have passed.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Kestrow::Control {

class DestroyAfterEffect : public engine::Component {
 public:
  float lifetime = 0;  // seconds

  static void DeclareFields(engine::Fields<DestroyAfterEffect>& f) { f.Add("lifetime", &DestroyAfterEffect::lifetime); }

  void SetLifetime(float seconds) { lifetime = seconds; }

  void Update() override {
    elapsed_ += time().deltaTime;
    if (elapsed_ > lifetime) scene().Destroy(gameObject());
  }

 private:
  float elapsed_ = 0;
};

}  // namespace Kestrow::Control
