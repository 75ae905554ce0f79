#include "game/Control/FixtureController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/Combat/ProjectileLauncher.h"

namespace Kestrow::Control {

namespace {
// The z component of the orientation quaternion of a turn in the plane: the sine of half the
// angle about the depth axis.
float QuaternionZ(float degrees) { return std::sin(degrees * float(M_PI) / 360.0f); }
}  // namespace

void FixtureController::Awake() { projectileLauncher = GetComponent<Combat::ProjectileLauncher>(); }

// The small bias keeps the fixture swinging around the shot's aim rather than settling on it.
void FixtureController::Update() {
  if (!projectileLauncher) return;
  engine::GameObject* shot = projectileLauncher->currentProjectile.get();
  if (!shot) return;
  float step = rotatingSpeed * time().deltaTime;
  if (QuaternionZ(shot->transform().rotation()) < QuaternionZ(transform().rotation()) + 0.01f) step = -step;
  transform().SetRotation(transform().rotation() + step);
}

}  // namespace Kestrow::Control
