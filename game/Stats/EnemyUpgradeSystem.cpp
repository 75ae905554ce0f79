/*
 * Looks up a wave's growth percentage by starting level, and checks the ascending order that
 * lookup relies on.
 */
#include "game/Stats/EnemyUpgradeSystem.h"

#include <cmath>

namespace Kestrow::Stats {

float EnemyUpgradeSystem::SelectStrentghPercen(int wave) const {
  float percentage = kBaseStrengthPercentage;
  // The last match wins: with entries starting at 1 and 10, wave 9 takes the first and wave 12 the
  // second.
  for (const UpgradeData& entry : data)
    if (entry.startingLevel <= wave) percentage = entry.strengthPercentage;
  return percentage;
}

void EnemyUpgradeSystem::Validate(std::vector<std::string>& problems) const {
  for (size_t i = 0; i < data.size(); ++i) {
    const std::string where = "data/" + std::to_string(i);
    // Equal starts are reported too, since the later entry would hide the earlier one.
    if (i > 0 && data[i].startingLevel <= data[i - 1].startingLevel)
      problems.push_back(where + ": startingLevel must be above the previous entry's");
    // The percentage compounds into every enemy's health and damage after every wave.
    if (!std::isfinite(data[i].strengthPercentage) || data[i].strengthPercentage < 0 ||
        data[i].strengthPercentage > 100)
      problems.push_back(where + ": strengthPercentage must be between 0 and 100");
  }
}

}  // namespace Kestrow::Stats
