#include "game/FireShowerControl.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Kestrow {

void FireShowerControl::Update() {
  lifeTime -= time().deltaTime;
  if (lifeTime < 0) {
    if (explosionEffect) {
      engine::GameObject& burst = scene().Instantiate(*explosionEffect, transform().position());
      scene().Destroy(burst, kExplosionLifetime);
    }
    scene().Destroy(gameObject());
    // A drop already on its way out must not burst twice before the end of the frame.
    SetEnabled(false);
    return;
  }
  transform().Translate({0, -speed * time().deltaTime});
}

}  // namespace Kestrow
