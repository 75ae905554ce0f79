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
  if (SlotOf(enemy) >= 0) return;
  Sweep();  // the search below needs every place filled
  // Fresh enemies are the newest objects, so this nearly always appends; an enemy that was
  // deactivated and comes back takes its old place.
  auto at = std::upper_bound(enemies_.begin(), enemies_.end(), &enemy, CreatedBefore);
  const size_t from = size_t(at - enemies_.begin());
  enemies_.insert(at, &enemy);
  Renumber(from);
  enemy.registry_ = this;
  enemy.moves_.Listen(enemy.transform());
  indexFresh_ = false;  // places moved
}

void EnemyRegistry::Remove(EnemyController& enemy) {
  const int index = SlotOf(enemy);
  if (index < 0) return;
  enemies_[size_t(index)] = nullptr;
  enemy.registryIndex_ = -1;
  enemy.registry_ = nullptr;
  enemy.moves_.Stop();
  if (enemy.changedAt_ >= 0) {
    changed_[size_t(enemy.changedAt_)] = nullptr;
    enemy.changedAt_ = -1;
  }
  std::erase(parented_, &enemy);
  if (holes_ == 0 || size_t(index) < firstHole_) firstHole_ = size_t(index);
  ++holes_;
  // The place stays, empty, until the next sweep; an up-to-date index just forgets it.
  if (indexFresh_) index_.Set(size_t(index), EnemySlot{});
}

int EnemyRegistry::SlotOf(const EnemyController& enemy) const {
  const int index = enemy.registryIndex_;
  return index >= 0 && size_t(index) < enemies_.size() && enemies_[size_t(index)] == &enemy ? index : -1;
}

void EnemyRegistry::Sweep() const {
  if (holes_ == 0) return;
  auto kept = std::remove(enemies_.begin() + long(firstHole_), enemies_.end(), nullptr);
  enemies_.erase(kept, enemies_.end());
  Renumber(firstHole_);
  holes_ = 0;
  indexFresh_ = false;  // places moved
}

void EnemyRegistry::Renumber(size_t from) const {
  for (size_t i = from; i < enemies_.size(); ++i) enemies_[i]->registryIndex_ = int(i);
}

// ---- the selection index ---------------------------------------------------------------------

void EnemyRegistry::Changed(EnemyController& enemy) {
  if (enemy.changedAt_ >= 0 || SlotOf(enemy) < 0) return;
  enemy.changedAt_ = int(changed_.size());
  changed_.push_back(&enemy);
}

EnemySlot EnemyRegistry::ReadSlot(const EnemyController& enemy) const {
  return {true, enemy.IsDead(), enemy.aimingLaunchers() > 0, enemy.transform().position()};
}

void EnemyRegistry::ForgetChanges() const {
  for (EnemyController* e : changed_)
    if (e) e->changedAt_ = -1;
  changed_.clear();
}

void EnemyRegistry::Rebuild(float bound) const {
  ForgetChanges();
  parented_.clear();
  index_.Build(enemies_.size(), bound, [this](size_t i) {
    const EnemyController* e = enemies_[i];
    if (!e) return EnemySlot{};
    if (e->transform().parent()) parented_.push_back(enemies_[i]);
    return ReadSlot(*e);
  });
  indexFresh_ = true;
  indexBuilt_ = true;
}

const EnemySlotTree& EnemyRegistry::SelectionIndex(float bound) const {
  // Past a quarter of the places, reading them all again is cheaper than the paths.
  if (!indexFresh_ || index_.bound() != bound || changed_.size() > enemies_.size() / 4) {
    Rebuild(bound);
    return index_;
  }
  for (EnemyController* e : changed_) {
    if (!e) continue;
    e->changedAt_ = -1;
    index_.Set(size_t(e->registryIndex_), ReadSlot(*e));
    // Put below a parent since the frame began (re-parenting is a change of its own).
    if (e->transform().parent() && std::find(parented_.begin(), parented_.end(), e) == parented_.end())
      parented_.push_back(e);
  }
  changed_.clear();
  for (EnemyController* e : parented_)
    if (SlotOf(*e) >= 0) index_.Set(size_t(e->registryIndex_), ReadSlot(*e));
  return index_;
}

int EnemyRegistry::CountUpToX(float maxPositionX) const {
  if (!indexBuilt_ || index_.bound() == maxPositionX) return SelectionIndex(maxPositionX).presentUpToBound();
  int count = 0;
  for (const EnemyController* e : enemies_)
    if (e && e->transform().position().x <= maxPositionX) ++count;
  return count;
}

}  // namespace Kestrow::Control
