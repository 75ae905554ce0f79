/*
 * Builds a summary of a coming wave from its spawner template, without creating or changing
 * anything in it. PreviewWave asks SpawnerData for the template, merges its enemy groups into one
 * kind per class, and adds what is known about mini-bosses, cars and the boss.
 */
#include "game/Spawner/WavePreview.h"

#include <algorithm>

#include "engine/core/Enum.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Combat/CombatTarget.h"
#include "game/MiniBossesSO.h"
#include "game/Spawner/EnemySpawner.h"
#include "game/Spawner/SpawnerData.h"
#include "game/Stats/BaseStats.h"

namespace Kestrow::Spawner {

namespace {
// The text serves as the key for merging groups and for matching mini-bosses; a unit without
// BaseStats goes by its object name.
std::string ClassOf(const engine::GameObject& unit) {
  auto* stats = unit.GetComponent<Stats::BaseStats>();
  return stats ? std::string(engine::EnumToString(stats->characterClass)) : unit.name();
}

// Whether the spawner's mini-boss list holds one of this class (else none is ever sent for it).
bool HasMiniBossOf(const EnemySpawner& spawner, BossType type, const std::string& className) {
  if (!spawner.miniBossData) return false;
  for (engine::GameObject* boss : spawner.miniBossData->GetBosses(type))
    if (boss && ClassOf(*boss) == className) return true;
  return false;
}

// The unit's own sprite comes before one found on its children; with neither, the result is an
// empty string.
std::string PictureOf(const engine::GameObject& unit) {
  auto* sprite = unit.GetComponent<engine::SpriteRenderer>();
  if (!sprite) sprite = unit.GetComponentInChildren<engine::SpriteRenderer>(true);
  return sprite ? sprite->sprite : std::string();
}
}  // namespace

WavePreview PreviewWave(const SpawnerData& data, int currentSpawnerIndex,
                        const std::vector<engine::Handle<engine::GameObject>>& bosses, int minLevelToPass) {
  WavePreview preview;
  preview.wave = currentSpawnerIndex + 1;
  // Compares the zero-based index, not the wave number: with a minimum of 10, wave 11 is the first
  // to qualify.
  preview.passMayBeOffered = currentSpawnerIndex >= minLevelToPass;
  const EnemySpawner* spawner = data.SelectSpawner(currentSpawnerIndex);
  // SelectSpawner has already logged the error; the preview then holds just the wave number and
  // the pass flag.
  if (!spawner) return preview;
  for (const Wawe& wawe : spawner->wawes)
    for (const Enemies& group : wawe.enemies) {
      const Combat::CombatTarget* target = group.enemyType.get();
      // Groups that would send nobody are left out, so they add no kind and no mini-boss hint.
      if (!target || group.waweAmount <= 0 || group.baseEnemyAmount <= 0) continue;
      const engine::GameObject& unit = target->gameObject();
      std::string className = ClassOf(unit);
      auto known = std::find_if(preview.kinds.begin(), preview.kinds.end(),
                                [&](const PreviewKind& k) { return k.className == className; });
      if (known == preview.kinds.end()) {
        preview.kinds.push_back({className, PictureOf(unit), false});
        // push_back may move the elements and invalidate the old iterator, so it is taken anew for
        // the mini-boss flag below.
        known = preview.kinds.end() - 1;
      }
      // The same test IsBossMode makes before it rolls, so a group that cannot bring a mini-boss
      // promises none.
      if (!group.hasMiniBoss || group.bossChance <= 0) continue;
      if (group.bossType == BossType::Car) preview.mayHaveCar = preview.mayHaveCar || spawner->carsData != nullptr;
      else if (HasMiniBossOf(*spawner, group.bossType, className)) known->mayBeMiniBoss = true;
    }
  if (preview.mayHaveCar) {
    // carsData is not null here, since mayHaveCar is set only when it exists.
    std::vector<engine::GameObject*> cars = spawner->carsData->GetBosses(BossType::Car);
    // A picture is given only when there is a single candidate; with several, the random choice is
    // still open and carSprite is left unset. The boss below follows the same rule.
    if (cars.size() == 1 && cars[0]) preview.carSprite = PictureOf(*cars[0]);
  }
  preview.hasBoss = spawner->hasBoss;
  if (preview.hasBoss && bosses.size() == 1 && bosses[0]) preview.bossSprite = PictureOf(*bosses[0]);
  return preview;
}

}  // namespace Kestrow::Spawner
