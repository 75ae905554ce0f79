#include "game/Utils/EnemyTouches.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"

namespace Kestrow::Utils {

namespace {

// Walks the component lists in place: this runs on every physics step of every hazard that
// something is touching, so it allocates nothing.
bool Overlaps(const engine::GameObject& a, const engine::GameObject& b) {
  for (const auto& m : a.components()) {
    const auto* mine = engine::detail::CastComponent<engine::Collider2D>(m.get());
    if (!mine) continue;
    for (const auto& t : b.components())
      if (const auto* theirs = engine::detail::CastComponent<engine::Collider2D>(t.get()); theirs && mine->IsTouching(*theirs))
        return true;
  }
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
  if (touching_.empty()) return;
  std::erase_if(touching_, [&](const auto& h) {
    const engine::GameObject* enemy = h.get();
    return !enemy || !Overlaps(owner, *enemy);
  });
}

}  // namespace Kestrow::Utils
