#include "game/Stats/PurchasableObject.h"

#include "engine/core/Log.h"
#include "game/Stats/BaseStats.h"

namespace Kestrow::Stats {

// Templates never wake, yet their flag is what is saved and restored: read BaseStats
// directly until the handle is set.
BaseStats* PurchasableObject::Stats() const {
  if (BaseStats* stats = baseStats.get()) return stats;
  return GetComponent<BaseStats>();
}

void PurchasableObject::Awake() {
  if (BaseStats* stats = GetComponent<BaseStats>()) {
    baseStats = stats;
    characterClass = stats->GetCharacterClass();
  }
}

// The slot button holding this character is recorded by SetCharacterButton once the slots know
// their user; the search among the slot buttons at start joins with them.
void PurchasableObject::Start() { isPurchased = IsPurchased(); }

bool PurchasableObject::IsPurchased() const {
  BaseStats* stats = Stats();
  InfoStats* info = stats ? stats->GetInfoStats() : nullptr;
  return info && info->IsPurchased();
}

void PurchasableObject::PurchaseObject() {
  BaseStats* stats = Stats();
  if (InfoStats* info = stats ? stats->GetInfoStats() : nullptr) info->PurchaseObject();
  else engine::LogError("PurchasableObject on '", gameObject().name(), "' has no purchase info to mark as bought");
  isPurchased = IsPurchased();
}

void PurchasableObject::ResetPurchaseState() {
  BaseStats* stats = Stats();
  if (InfoStats* info = stats ? stats->GetInfoStats() : nullptr) info->ResetPurchaseState();
  isPurchased = false;
}

engine::Json PurchasableObject::CaptureAsJToken() { return IsPurchased(); }

void PurchasableObject::RestoreFromJToken(const engine::Json& state) {
  if (!state.is_boolean()) {
    engine::LogWarning("PurchasableObject on '", gameObject().name(), "': saved flag ", state.dump(),
                       " is not true or false; kept ", IsPurchased() ? "owned" : "not owned");
    return;
  }
  BaseStats* stats = Stats();
  InfoStats* info = stats ? stats->GetInfoStats() : nullptr;
  if (!info) return;
  info->ConfigurePurchaseStat(state.get<bool>());
  isPurchased = info->IsPurchased();
}

}  // namespace Kestrow::Stats
