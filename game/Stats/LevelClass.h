#pragma once
// The stored level of one character and how its level-ups grow the endless-scaling rates.
// Carried by the character's level data asset.
#include "engine/core/Fields.h"

namespace Kestrow::Stats {

struct LevelClass {
  int currentLevel = 1;
  float upgradePercentage = 3;       // percent each level-up multiplies the scaling rates by
  bool useCertainUpgradeRate = true;  // false: a level-up raises the level only

  static void DeclareFields(engine::Fields<LevelClass>& f) {
    f.Add("currentLevel", &LevelClass::currentLevel);
    f.Add("upgradePercentage", &LevelClass::upgradePercentage);
    f.Add("useCertainUpgradeRate", &LevelClass::useCertainUpgradeRate);
  }
};

}  // namespace Kestrow::Stats
