/*
 * Answers questions about a shop character through its BaseStats, each helper building on StatsOf,
 * so a null character or one without stats gives null, no class or not owned instead of failing.
 */
#include "game/Shop/ShopCharacters.h"

#include "engine/core/Scene.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/InfoStats.h"
#include "game/Stats/PurchasableObject.h"

namespace Kestrow::Shop {

Stats::BaseStats* StatsOf(const engine::GameObject* character) {
  return character ? character->GetComponent<Stats::BaseStats>() : nullptr;
}

std::optional<Stats::CharacterClass> ClassOf(const engine::GameObject* character) {
  const Stats::BaseStats* stats = StatsOf(character);
  if (!stats) return std::nullopt;
  return stats->GetCharacterClass();
}

bool IsOwned(const engine::GameObject* character) {
  const Stats::BaseStats* stats = StatsOf(character);
  const Stats::InfoStats* info = stats ? stats->GetInfoStats() : nullptr;
  return info && info->IsPurchased();
}

engine::GameObject* TemplateOf(const engine::Scene& scene, Stats::CharacterClass characterClass) {
  for (Stats::PurchasableObject* candidate : scene.FindObjectsOfTypeAll<Stats::PurchasableObject>()) {
    engine::GameObject& o = candidate->gameObject();
    // ClassOf gives an empty optional for a candidate without stats, which equals no class, so
    // such a candidate is skipped.
    if (o.isTemplate() && ClassOf(&o) == characterClass) return &o;
  }
  return nullptr;
}

}  // namespace Kestrow::Shop
