#pragma once
// MiniBossesSO: a table of mini-boss (or car) templates with their tier and pick chance. One asset
// lists the mini-bosses a spawner may send in place of a team's first enemy, another the cars.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "game/BossType.h"

namespace Kestrow {

struct BossData {
  engine::Handle<engine::GameObject> miniBoss;  // template
  BossType bossType = BossType::SecondLevel;
  float chance = 25;  // percent, per draw in SelectRandomEnemy

  static void DeclareFields(engine::Fields<BossData>& f) {
    f.Add("miniBoss", &BossData::miniBoss);
    f.Add("bossType", &BossData::bossType);
    f.Add("chance", &BossData::chance);
  }
};

class MiniBossesSO : public engine::DataAsset {
 public:
  std::vector<BossData> bossData;

  static void DeclareFields(engine::Fields<MiniBossesSO>& f) { f.Add("bossData", &MiniBossesSO::bossData); }

  // Templates of one tier, in table order.
  std::vector<engine::GameObject*> GetBosses(BossType bossType) const;
  const std::vector<BossData>& GetBossData() const { return bossData; }
  // Draws entries uniformly and keeps one with probability ceil(chance)/100. A table where no
  // entry can ever be kept yields no template (null) instead of drawing forever.
  engine::GameObject* SelectRandomEnemy() const;

  void Validate(std::vector<std::string>& problems) const override;
};

}  // namespace Kestrow
