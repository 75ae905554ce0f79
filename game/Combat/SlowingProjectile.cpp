/*
 * Waits for the Projectile on the same object to raise startEffect, then passes the slow to the
 * enemy that projectile targets.
 */
#include "game/Combat/SlowingProjectile.h"

#include "game/Combat/Projectile.h"
#include "game/Control/EnemyController.h"

namespace Kestrow::Combat {

void SlowingProjectile::Start() {
  // Computed once, so a slowPercentage changed after Start has no effect; 25 gives 0.75.
  slowRate = 1 - slowPercentage / 100;
  projectile_ = GetComponent<Projectile>();
  if (projectile_) projectile_->startEffect.Subscribe(*this, [this] { SlowTarget(); });
}

void SlowingProjectile::SlowTarget() {
  engine::GameObject* hit = projectile_ ? projectile_->GetTarget() : nullptr;
  if (!hit) return;
  if (auto* enemy = hit->GetComponent<Control::EnemyController>())
    enemy->StartFreezeEnemyCoroutine(effectTime, slowRate, isContinuous, effectIcon);
}

}  // namespace Kestrow::Combat
