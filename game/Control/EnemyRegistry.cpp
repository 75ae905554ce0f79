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
  const int index = enemy.registryIndex_;
  if (index >= 0 && size_t(index) < enemies_.size() && enemies_[size_t(index)] == &enemy) return;
  Sweep();  // the search below needs every place filled
  // Fresh enemies are the newest objects, so this nearly always appends; an enemy that was
  // deactivated and comes back takes its old place.
  auto at = std::upper_bound(enemies_.begin(), enemies_.end(), &enemy, CreatedBefore);
  const size_t from = size_t(at - enemies_.begin());
  enemies_.insert(at, &enemy);
  Renumber(from);
  ++changes_;
}

void EnemyRegistry::Remove(EnemyController& enemy) {
  const int index = enemy.registryIndex_;
  if (index < 0 || size_t(index) >= enemies_.size() || enemies_[size_t(index)] != &enemy) return;
  enemies_[size_t(index)] = nullptr;
  enemy.registryIndex_ = -1;
  if (holes_ == 0 || size_t(index) < firstHole_) firstHole_ = size_t(index);
  ++holes_;
  ++changes_;
}

void EnemyRegistry::Sweep() const {
  if (holes_ == 0) return;
  auto kept = std::remove(enemies_.begin() + long(firstHole_), enemies_.end(), nullptr);
  enemies_.erase(kept, enemies_.end());
  Renumber(firstHole_);
  holes_ = 0;
}

void EnemyRegistry::Renumber(size_t from) const {
  for (size_t i = from; i < enemies_.size(); ++i) enemies_[i]->registryIndex_ = int(i);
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
    Sweep();
    int count = 0;
    for (const EnemyController* e : enemies_)
      if (e->transform().position().x <= maxPositionX) ++count;
    kept = {true, maxPositionX, changes_, 0, count};
  }
  kept.stamp = engine::Transform::LatestVersion();
  return kept.value;
}

}  // namespace Kestrow::Control
