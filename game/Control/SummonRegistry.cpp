#include "game/Control/SummonRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Kestrow::Control {

void SummonRegistry::Add(engine::GameObject& summon) {
  if (!summon.CompareTag("Summon")) return;
  if (std::find(summons_.begin(), summons_.end(), &summon) == summons_.end()) summons_.push_back(&summon);
}

void SummonRegistry::Remove(engine::GameObject& summon) {
  auto it = std::find(summons_.begin(), summons_.end(), &summon);
  if (it != summons_.end()) summons_.erase(it);
}

}  // namespace Kestrow::Control
