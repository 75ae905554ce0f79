#include "game/Reward/CoinCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
  // The popup only ever moves up, so only those in its column that reach above its feet can
  // be in its way. Cleared from the lowest up, each is cleared once: a popup that is cleared
  // lies below every later place, which lands this one on the lowest free place at or above
  // where it started. A crowd dying at once shows hundreds of popups, and a repeated pass
  // over all of them for every new one took most of the frame.
  static std::vector<float> inColumn;  // frame thread only; kept to allocate nothing
  inColumn.clear();
  for (const CoinCanvas* other : shown) {
    if (other == this) continue;
    engine::Vec2 there = other->transform().position();
    if (std::fabs(there.x - at.x) < footprint.x && there.y > at.y - footprint.y) inColumn.push_back(there.y);
  }
  std::sort(inColumn.begin(), inColumn.end());
  for (float y : inColumn)
    if (std::fabs(y - at.y) < footprint.y) at.y = y + footprint.y;
  transform().SetPosition(at);
}

}  // namespace Kestrow::Reward
