#pragma once
// EnemyTouches: which enemies are touching an object right now, counted per enemy rather
// than per collider. An enemy carries a feet box and a body capsule, so one walk into a
// damaging trigger begins two contacts; a hazard that hurts "once per touch" asks Begin
// on every contact and hurts only when it answers true. The touch lasts while any collider
// of the enemy overlaps any collider of the object, so an enemy that walks out and back in
// is touched (and hurt) again.
//
// Contacts can end silently (a collider disabled or an object deactivated), so instead of
// relying on exit calls the owner calls Prune on each physics step, which forgets the
// enemies no longer overlapping it.
#include <vector>

#include "engine/core/GameObject.h"

namespace Kestrow::Utils {

class EnemyTouches {
 public:
  // A contact of `enemy` with the owner began. True when it starts a new touch.
  bool Begin(engine::GameObject& enemy);
  // Forgets the enemies that are gone or no longer overlap any collider of `owner`.
  void Prune(const engine::GameObject& owner);
  bool IsTouching(const engine::GameObject& enemy) const;
  size_t Count() const { return touching_.size(); }

 private:
  std::vector<engine::Handle<engine::GameObject>> touching_;
};

}  // namespace Kestrow::Utils
