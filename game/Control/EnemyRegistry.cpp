#include "game/Control/EnemyRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Control/EnemyController.h"

namespace Kestrow::Control {

namespace {
bool CreatedBefore(const EnemyController* a, const EnemyController* b) {
  return a->gameObject().creationOrder() < b->gameObject().creationOrder();
}
}  // namespace

void EnemyRegistry::Add(EnemyController& enemy) {
  if (!enemy.gameObject().CompareTag("Enemy")) return;
  if (std::find(enemies_.begin(), enemies_.end(), &enemy) != enemies_.end()) return;
  // Fresh enemies are the newest objects, so this nearly always appends; an enemy that was
  // deactivated and comes back takes its old place.
  auto at = std::upper_bound(enemies_.begin(), enemies_.end(), &enemy, CreatedBefore);
  enemies_.insert(at, &enemy);
  ++changes_;
}

void EnemyRegistry::Remove(EnemyController& enemy) {
  // In creation order: found by a binary search, not a walk over the crowd.
  auto it = std::lower_bound(enemies_.begin(), enemies_.end(), &enemy, CreatedBefore);
  if (it == enemies_.end() || *it != &enemy) it = std::find(enemies_.begin(), enemies_.end(), &enemy);
  if (it == enemies_.end()) return;
  enemies_.erase(it);
  ++changes_;
}

namespace {
bool HoldsEnemy(const engine::GameObject& o) {
  if (o.GetComponent<EnemyController>()) return true;
  for (const engine::GameObject* child : o.transform().children())
    if (HoldsEnemy(*child)) return true;
  return false;
}
}  // namespace

bool EnemyRegistry::NoEnemyMovedSince(uint64_t since) {
  const uint64_t now = engine::Transform::LatestVersion();
  if (now - since > engine::Transform::kTouchMemory) return false;  // too many to look at
  for (uint64_t stamp = since + 1; stamp <= now; ++stamp) {
    const engine::Transform* t = engine::Transform::Touched(stamp);
    if (!t) return false;                  // forgotten or destroyed: count again to be sure
    if (t->version() != stamp) continue;  // stamped again later: looked at under that stamp
    if (HoldsEnemy(t->gameObject())) return false;
  }
  return true;
}

int EnemyRegistry::CountUpToX(float maxPositionX) const {
  KeptCount& kept = count_;
  if (!kept.valid || kept.maxPositionX != maxPositionX || kept.changes != changes_ || !NoEnemyMovedSince(kept.stamp)) {
    int count = 0;
    for (const EnemyController* e : enemies_)
      if (e->transform().position().x <= maxPositionX) ++count;
    kept = {true, maxPositionX, changes_, 0, count};
  }
  kept.stamp = engine::Transform::LatestVersion();
  return kept.value;
}

}  // namespace Kestrow::Control
