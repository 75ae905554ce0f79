#include "game/Control/FallToGround.h"

#include <cmath>

#include "engine/core/Scene.h"

namespace Kestrow::Control {

void FallToGround::Update() {
  if (landed_) return;
  engine::Vec2 at = transform().position();
  if (at.y <= groundY) {
    landed_ = true;  // already standing (or cloned below the line): nothing to do
    return;
  }
  float dt = time().deltaTime;
  fallSpeed_ += std::fabs(fallAcceleration) * dt;
  float y = at.y - fallSpeed_ * dt;
  if (y <= groundY) {
    y = groundY;
    landed_ = true;
  }
  transform().SetPosition({at.x, y});
}

}  // namespace Kestrow::Control
