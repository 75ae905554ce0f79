#pragma once
// SpawnerData: which spawner template serves which wave number. Entries apply from their
// waweLevel on; every fifth wave takes the entry's boss spawner. From infinitiveLevel on the
// table is ignored and the endless pair of templates takes over.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace Kestrow::Spawner {

class EnemySpawner;

struct SpawnerInfo {
  engine::Handle<EnemySpawner> enemySpawner;  // template for ordinary waves
  engine::Handle<EnemySpawner> bossSpawner;   // template for waves 5, 10, 15 ...
  int waweLevel = 1;                          // first wave number the entry applies to

  static void DeclareFields(engine::Fields<SpawnerInfo>& f);
};

class SpawnerData : public engine::DataAsset {
 public:
  std::vector<SpawnerInfo> spawnerData;  // rising waweLevel
  int infinitiveLevel = 21;              // first wave number of the endless phase
  engine::Handle<EnemySpawner> bossSpawner;
  engine::Handle<EnemySpawner> infinitiveSpawner;

  static void DeclareFields(engine::Fields<SpawnerData>& f);

  // The template for the zero-based wave index; null (with an error line) only when the table
  // has nothing for that wave.
  EnemySpawner* SelectSpawner(int currentSpawnerIndex) const;

  void Validate(std::vector<std::string>& problems) const override;
};

}  // namespace Kestrow::Spawner
