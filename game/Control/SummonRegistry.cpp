/*
 * A vector of summons and a map from summon to index change together, so a removal finds its place
 * without a walk.
 */
#include "game/Control/SummonRegistry.h"

#include "engine/core/GameObject.h"

namespace Kestrow::Control {

void SummonRegistry::Add(engine::GameObject& summon) {
  if (!summon.CompareTag("Summon")) return;
  if (placeOf_.try_emplace(&summon, summons_.size()).second) summons_.push_back(&summon);
}

void SummonRegistry::Remove(engine::GameObject& summon) {
  auto at = placeOf_.find(&summon);
  if (at == placeOf_.end()) return;
  const size_t place = at->second;
  placeOf_.erase(at);
  // Skipped for the last summon, whose erased map entry the assignment would bring back. Removing
  // place 1 of 4 moves the summon at 3 to 1.
  if (place + 1 != summons_.size()) {
    summons_[place] = summons_.back();
    placeOf_[summons_[place]] = place;
  }
  summons_.pop_back();
}

}  // namespace Kestrow::Control
