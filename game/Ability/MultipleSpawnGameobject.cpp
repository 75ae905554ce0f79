/*
 * Replaces earlier summons of the template's character class with new ones, either one at the
 * aimed point or one for each targeted point, and completes within the call. Class and durability
 * are read from the template rather than from the user. Each new summon passes through
 * ConfigSummon, which gives archers their lifetime.
 */
#include "game/Ability/MultipleSpawnGameobject.h"

#include "engine/core/Scene.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/ChooseSummonType.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"

namespace Kestrow::Ability {

void MultipleSpawnGameobject::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  if (prefabToSpawn) {
    // Has to precede the spawning, or the search could find the new summons and destroy them as
    // well.
    DestroySummonsIfExists(data->scene());
    if (isSingle) {
      engine::GameObject& summon = data->scene().Instantiate(*prefabToSpawn, data->targetedPoint);
      ConfigSummon(summon);
    } else {
      SpawnMultipleObjects(*data);
    }
  }
  if (finished) finished();
}

void MultipleSpawnGameobject::DestroySummonsIfExists(engine::Scene& scene) const {
  // A template lacking either component has no class to match here, so nothing is removed.
  if (!prefabToSpawn || !prefabToSpawn->GetComponent<Stats::ChooseSummonType>()) return;
  const auto* templateStats = prefabToSpawn->GetComponent<Stats::BaseStats>();
  if (!templateStats) return;
  for (engine::GameObject* summon : scene.FindGameObjectsWithTag("Summon")) {
    const auto* stats = summon->GetComponent<Stats::BaseStats>();
    if (stats && stats->characterClass == templateStats->characterClass) scene.Destroy(*summon);
  }
}

float MultipleSpawnGameobject::ArcherLifetime() const {
  float lifetime = summonLifetime;
  const auto* special = prefabToSpawn ? prefabToSpawn->GetComponent<Stats::SpecialStats>() : nullptr;
  // Durability is a percentage on top: at 100, a lifetime of 10 becomes 20. If any of these parts
  // is missing, the plain summonLifetime holds.
  if (special && special->specialStatsData && special->specialStatsValues && special->specialStatsData->hasDurability)
    lifetime *= 1 + special->specialStatsValues->GetDurability(special->specialStatsData->durabilityLevel) / 100;
  return lifetime;
}

void MultipleSpawnGameobject::ConfigSummon(engine::GameObject& summon) const {
  auto* kind = summon.GetComponent<Stats::ChooseSummonType>();
  // Other kinds stay as instantiated.
  if (!kind || kind->GetSummonType() != Stats::SummonType::ARCHER) return;
  kind->ConfigureSummon(ArcherLifetime());
}

void MultipleSpawnGameobject::SpawnMultipleObjects(const AbilityData& data) const {
  const auto& points = data.targetedPoints;
  // The loop reads front(), which needs at least one point.
  if (points.empty()) return;
  for (engine::Vec2 point : points) {
    // All summons share the first point's x and keep their own y: (2, 1) and (3, 4) spawn at (2,
    // 1) and (2, 4).
    engine::GameObject& summon = data.scene().Instantiate(*prefabToSpawn, engine::Vec2{points.front().x, point.y});
    ConfigSummon(summon);
  }
}

}  // namespace Kestrow::Ability
