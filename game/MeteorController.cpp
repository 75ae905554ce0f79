/*
 * Turns trigger contacts into single hits, with `touches_` as the shared record:
 * `OnTriggerEnter2D` enters an enemy there and `FixedUpdate` prunes it.
 */
#include "game/MeteorController.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/Stats/Health.h"

namespace Kestrow {

void MeteorController::Update() {
  if (transform().position().y < MaxYPointForLifetime) scene().Destroy(gameObject());
}

void MeteorController::FixedUpdate() { touches_.Prune(gameObject()); }

void MeteorController::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& enemy = other.gameObject();
  if (!enemy.CompareTag("Enemy")) return;
  auto* health = enemy.GetComponent<Stats::Health>();
  // Health is tested first, so an object without it is not entered in `touches_`.
  if (!health || !touches_.Begin(enemy)) return;
  health->TakeDamage(&gameObject(), double(damage));
}

}  // namespace Kestrow
