/*
 * Lets a character be bought, reset, saved and restored, with the owned flag kept in the InfoStats
 * that its BaseStats returns. isPurchased is a copy: each change goes to InfoStats first and the
 * copy follows, while IsPurchased and the save read InfoStats itself. Start also finds the slot
 * holding the character.
 */
#include "game/Stats/PurchasableObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Core/CharacterButtonControl.h"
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

// The slots record themselves when they place a character; the search covers a character
// placed some other way.
void PurchasableObject::Start() {
  // Brings the copy in line with InfoStats, which may have been changed before this object
  // started.
  isPurchased = IsPurchased();
  if (characterButton) return;
  for (Core::CharacterButtonControl* slot : scene().FindObjectsOfType<Core::CharacterButtonControl>(true))
    if (slot->GetCurrentUser() == &gameObject()) {
      characterButton = &slot->gameObject();
      return;
    }
}

// A character without BaseStats or InfoStats counts as not owned.
bool PurchasableObject::IsPurchased() const {
  BaseStats* stats = Stats();
  InfoStats* info = stats ? stats->GetInfoStats() : nullptr;
  return info && info->IsPurchased();
}

void PurchasableObject::PurchaseObject() {
  BaseStats* stats = Stats();
  if (InfoStats* info = stats ? stats->GetInfoStats() : nullptr) info->PurchaseObject();
  else engine::LogError("PurchasableObject on '", gameObject().name(), "' has no purchase info to mark as bought");
  // Read back rather than set to true, so that without an InfoStats the copy stays false after the
  // logged error.
  isPurchased = IsPurchased();
}

void PurchasableObject::ResetPurchaseState() {
  BaseStats* stats = Stats();
  if (InfoStats* info = stats ? stats->GetInfoStats() : nullptr) info->ResetPurchaseState();
  isPurchased = false;
}

engine::Json PurchasableObject::CaptureAsJToken() { return IsPurchased(); }

// Accepts only a JSON boolean: 1 or "true" is refused, not converted, and the present flag stays.
void PurchasableObject::RestoreFromJToken(const engine::Json& state) {
  if (!state.is_boolean()) {
    engine::LogWarning("PurchasableObject on '", gameObject().name(), "': saved flag ", state.dump(),
                       " is not true or false; kept ", IsPurchased() ? "owned" : "not owned");
    return;
  }
  BaseStats* stats = Stats();
  InfoStats* info = stats ? stats->GetInfoStats() : nullptr;
  // With nowhere to store the flag, the saved value is dropped without a log line and isPurchased
  // keeps its value.
  if (!info) return;
  info->ConfigurePurchaseStat(state.get<bool>());
  isPurchased = info->IsPurchased();
}

}  // namespace Kestrow::Stats
