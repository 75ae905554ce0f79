/*
 * Picks the spawner template for a wave, either from the table or from the endless pair, and
 * checks the authored data that this choice relies on. SelectSpawner stops at the first entry that
 * starts too late, which works only because Validate demands levels that do not fall.
 */
#include "game/Spawner/SpawnerData.h"

#include "engine/core/Log.h"
#include "game/Spawner/EnemySpawner.h"

namespace Kestrow::Spawner {

void SpawnerInfo::DeclareFields(engine::Fields<SpawnerInfo>& f) {
  f.Add("enemySpawner", &SpawnerInfo::enemySpawner);
  f.Add("bossSpawner", &SpawnerInfo::bossSpawner);
  f.Add("waweLevel", &SpawnerInfo::waweLevel);
}

void SpawnerData::DeclareFields(engine::Fields<SpawnerData>& f) {
  f.Add("spawnerData", &SpawnerData::spawnerData);
  f.Add("infinitiveLevel", &SpawnerData::infinitiveLevel);
  f.Add("bossSpawner", &SpawnerData::bossSpawner);
  f.Add("infinitiveSpawner", &SpawnerData::infinitiveSpawner);
}

EnemySpawner* SpawnerData::SelectSpawner(int currentSpawnerIndex) const {
  // The index is zero-based and the wave number is not: index 4 is wave 5, a boss wave.
  int wave = currentSpawnerIndex + 1;
  bool isBossWave = wave % 5 == 0;
  EnemySpawner* chosen = nullptr;
  // With infinitiveLevel at 21, wave 20 is the last one served by the table.
  if (wave >= infinitiveLevel) {
    chosen = isBossWave ? bossSpawner.get() : infinitiveSpawner.get();
  } else if (!spawnerData.empty()) {
    // The last entry that already applies; the first one when none does yet.
    const SpawnerInfo* entry = &spawnerData.front();
    // For wave 8 and entries starting at 1, 6 and 11, the loop keeps the second and stops at 11.
    for (const SpawnerInfo& info : spawnerData) {
      if (info.waweLevel > wave) break;
      entry = &info;
    }
    chosen = isBossWave ? entry->bossSpawner.get() : entry->enemySpawner.get();
  }
  if (!chosen) engine::LogError("SpawnerData '", id(), "' has no spawner for wave ", wave);
  return chosen;
}

void SpawnerData::Validate(std::vector<std::string>& problems) const {
  if (spawnerData.empty()) problems.push_back("spawnerData needs at least one entry");
  for (size_t i = 0; i < spawnerData.size(); ++i) {
    if (!spawnerData[i].enemySpawner || !spawnerData[i].bossSpawner)
      problems.push_back("spawnerData/" + std::to_string(i) + ": enemySpawner and bossSpawner must both be set");
    // Equal levels are accepted; of two such entries SelectSpawner uses the later one.
    if (i > 0 && spawnerData[i].waweLevel < spawnerData[i - 1].waweLevel)
      problems.push_back("spawnerData/" + std::to_string(i) + ": waweLevel must not fall below the entry before");
  }
  if (!bossSpawner || !infinitiveSpawner)
    problems.push_back("bossSpawner and infinitiveSpawner of the endless phase must both be set");
}

}  // namespace Kestrow::Spawner
