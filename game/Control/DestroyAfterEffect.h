#pragma once
// DestroyAfterEffect: removes its object once its lifetime of game time has passed. Impact
// visuals and spawned effects carry it; a unit that has one among its children is already
// showing an effect, which keeps visuals from stacking on it.
#include "engine/core/GameObject.h"

namespace Kestrow::Control {

class DestroyAfterEffect : public engine::Component {
 public:
  float constantLifetime = 5;  // seconds; replaces `lifetime` when useConstantTime is set
  bool useConstantTime = false;
  float lifetime = 0;          // seconds; callers usually set it right after creating the effect

  static void DeclareFields(engine::Fields<DestroyAfterEffect>& f) {
    f.Add("constantLifetime", &DestroyAfterEffect::constantLifetime);
    f.Add("useConstantTime", &DestroyAfterEffect::useConstantTime);
    f.Add("lifetime", &DestroyAfterEffect::lifetime);
  }

  void SetLifetime(float seconds) { lifetime = seconds; }

  void Start() override;
  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace Kestrow::Control
