#include "game/Control/EnemyRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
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
}

void EnemyRegistry::Remove(EnemyController& enemy) {
  auto it = std::find(enemies_.begin(), enemies_.end(), &enemy);
  if (it != enemies_.end()) enemies_.erase(it);
}

int EnemyRegistry::CountUpToX(float maxPositionX) const {
  int count = 0;
  for (const EnemyController* e : enemies_)
    if (e->transform().position().x <= maxPositionX) ++count;
  return count;
}

}  // namespace Kestrow::Control
