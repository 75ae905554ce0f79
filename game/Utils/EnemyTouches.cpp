#include "game/Utils/EnemyTouches.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"

namespace Kestrow::Utils {

namespace {

bool Overlaps(const engine::GameObject& a, const engine::GameObject& b) {
  for (const engine::Collider2D* mine : a.GetComponents<engine::Collider2D>())
    for (const engine::Collider2D* theirs : b.GetComponents<engine::Collider2D>())
      if (mine->IsTouching(*theirs)) return true;
  return false;
}

}  // namespace

bool EnemyTouches::IsTouching(const engine::GameObject& enemy) const {
  return std::any_of(touching_.begin(), touching_.end(), [&](const auto& h) { return h.get() == &enemy; });
}

bool EnemyTouches::Begin(engine::GameObject& enemy) {
  if (IsTouching(enemy)) return false;
  touching_.emplace_back(enemy);
  return true;
}

void EnemyTouches::Prune(const engine::GameObject& owner) {
  std::erase_if(touching_, [&](const auto& h) {
    const engine::GameObject* enemy = h.get();
    return !enemy || !Overlaps(owner, *enemy);
  });
}

}  // namespace Kestrow::Utils
