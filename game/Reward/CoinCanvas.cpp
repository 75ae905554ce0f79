#include "game/Reward/CoinCanvas.h"

#include "engine/core/Scene.h"

namespace Kestrow::Reward {

void CoinCanvas::Update() {
  float dt = time().deltaTime;
  timer += dt;
  if (riseSpeed != 0) transform().Translate({0, riseSpeed * dt});
  if (timer > destroyDelay && !gameObject().destroyPending()) scene().Destroy(gameObject());
}

}  // namespace Kestrow::Reward
