#include "game/Reward/CoinCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace Kestrow::Reward {

void CoinCanvas::OnEnable() { scene().System<CoinPopups>().shown.push_back(this); }

void CoinCanvas::OnDisable() {
  auto* popups = scene().FindSystem<CoinPopups>();
  if (popups) std::erase(popups->shown, this);
}

void CoinCanvas::Update() {
  float dt = time().deltaTime;
  timer += dt;
  if (riseSpeed != 0) transform().Translate({0, riseSpeed * dt});
  if (timer > destroyDelay && !gameObject().destroyPending()) scene().Destroy(gameObject());
}

void CoinCanvas::StackAboveOthers() {
  const auto& shown = scene().System<CoinPopups>().shown;
  engine::Vec2 at = transform().position();
  // Each move clears one popup and only goes up, so one pass per popup is always enough.
  for (size_t pass = 0; pass <= shown.size(); ++pass) {
    bool moved = false;
    for (const CoinCanvas* other : shown) {
      if (other == this) continue;
      engine::Vec2 there = other->transform().position();
      if (std::fabs(there.x - at.x) < footprint.x && std::fabs(there.y - at.y) < footprint.y) {
        at.y = there.y + footprint.y;
        moved = true;
      }
    }
    if (!moved) break;
  }
  transform().SetPosition(at);
}

}  // namespace Kestrow::Reward
