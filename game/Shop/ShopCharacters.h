#pragma once
// Small questions the shop, the slots and the autopilot ask about shop characters: whose stats,
// which class, owned or not, and where the stored template of a class is.
#include <optional>

#include "game/Stats/CharacterClass.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace Kestrow::Stats {
class BaseStats;
}

namespace Kestrow::Shop {

Stats::BaseStats* StatsOf(const engine::GameObject* character);
std::optional<Stats::CharacterClass> ClassOf(const engine::GameObject* character);
// Its purchase flag; false without purchase info.
bool IsOwned(const engine::GameObject* character);
// The first stored template of a class that the shop sells (it has a PurchasableObject), or null.
engine::GameObject* TemplateOf(const engine::Scene& scene, Stats::CharacterClass characterClass);

}  // namespace Kestrow::Shop
