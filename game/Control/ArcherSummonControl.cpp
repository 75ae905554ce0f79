/*
 * Update picks a target from the enemy registry and starts one throwing routine, which from then
 * on sets the pace by itself. The two meet only in the target handle: Update may replace it
 * between throws, and Throw reads it afresh each time. Enabling and disabling enter and withdraw
 * the summon in the registry, and leaving also clears it from the team.
 */
#include "game/Control/ArcherSummonControl.h"

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/routine/Wait.h"
#include "game/Combat/Projectile.h"
#include "game/Control/EnemyController.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Control/SummonRegistry.h"
#include "game/Control/SummonTeamControl.h"

namespace Kestrow::Control {

using engine::GameObject;
using engine::Vec2;

void ArcherSummonControl::DeclareFields(engine::Fields<ArcherSummonControl>& f) {
  f.Add("projectile", &ArcherSummonControl::projectile);
  f.Add("hitDistance", &ArcherSummonControl::hitDistance);
  f.Add("hitRate", &ArcherSummonControl::hitRate);
  f.Add("firstThrowingDelay", &ArcherSummonControl::firstThrowingDelay);
  f.Add("maxEnemyPositionX", &ArcherSummonControl::maxEnemyPositionX);
  f.Add("projectileTransform", &ArcherSummonControl::projectileTransform);
  f.Add("projectileLifetime", &ArcherSummonControl::projectileLifetime);
  f.Add("damage", &ArcherSummonControl::damage);
}

void ArcherSummonControl::Awake() {
  animator_ = gameObject().GetComponentInChildren<engine::Animator>();
  team_ = SummonTeamControl::Find(scene());
}

void ArcherSummonControl::OnEnable() {
  scene().System<SummonRegistry>().Add(gameObject());
  registered_ = true;
}

void ArcherSummonControl::OnDisable() {
  if (registered_) scene().System<SummonRegistry>().Remove(gameObject());
  registered_ = false;
  if (team_) team_->ForgetSummon(gameObject());
}

void ArcherSummonControl::Update() {
  const std::vector<EnemyController*>& enemies = scene().System<EnemyRegistry>().enemies();
  if (enemies.empty()) return;
  const Vec2 here = transform().position();
  for (EnemyController* enemy : enemies) {
    GameObject& candidate = enemy->gameObject();
    const Vec2 at = candidate.transform().position();
    const float d = Vec2::Distance(here, at);
    if (d < hitDistance) target = &candidate;
    if (!target) return;
    // Ends the walk rather than skipping one enemy. With a reach of 5 and distances 3, 4, 7, 2 the
    // target becomes the enemy at 3, then the one at 4, and the one at 2 is not looked at.
    if (at.x > maxEnemyPositionX || d > hitDistance) return;
    // Keeps later enemies and later frames from starting a second throwing loop beside the first.
    if (!attack_.set) {
      attack_.set = true;
      attack_.handle = StartRoutine(AttackBehaviour());
    }
  }
}

void ArcherSummonControl::Throw() {
  GameObject* aim = target.get();
  // A target that no longer exists costs only this throw; the routine keeps its rhythm and throws
  // again once Update has found another.
  if (!aim || !projectile) return;
  if (animator_) {
    animator_->ResetTrigger("idle");
    animator_->SetTrigger("attack");
  }
  GameObject* origin = projectileTransform ? projectileTransform.get() : &gameObject();
  GameObject& shot = scene().Instantiate(*projectile, origin->transform().position(), 0);
  if (auto* p = shot.GetComponent<Combat::Projectile>())
    p->ProjectileConfiguration(&gameObject(), aim, static_cast<double>(damage));
  scene().Destroy(shot, projectileLifetime);
}

engine::Routine ArcherSummonControl::AttackBehaviour() {
  // With the defaults the throws fall 0.5, 1.5 and 2.5 seconds after the start: the short delay
  // once, then 1 / hitRate before each further one. hitRate must be above 0 for that wait to make
  // sense.
  if (!wasProjectileDelayed) {
    co_await engine::WaitSeconds(firstThrowingDelay);
    Throw();
    wasProjectileDelayed = true;
  }
  for (;;) {
    co_await engine::WaitSeconds(1.0f / hitRate);
    Throw();
  }
}

}  // namespace Kestrow::Control
