#include "game/Stats/UpgradeSystemSO.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Stats/CurrentLevelControl.h"

namespace Kestrow::Stats {

void UpgradeSystemSO::SelectCorrectUpgradeData(int currentLevel, int& upgradeRateIndex,
                                               bool& isBiggerLastLimit) const {
  isBiggerLastLimit = false;
  for (size_t i = 0; i < upgradeData.size(); ++i) {
    if (upgradeData[i].limitLevel >= currentLevel) {
      upgradeRateIndex = static_cast<int>(i);
      return;
    }
  }
  isBiggerLastLimit = true;
  upgradeRateIndex = static_cast<int>(upgradeData.size());
}

double UpgradeSystemSO::UpgradeObject(engine::GameObject& characterToUpgrade, double value) {
  auto* levelControl = characterToUpgrade.GetComponent<CurrentLevelControl>();
  if (!levelControl) {
    engine::LogError("UpgradeObject: ", characterToUpgrade.name(), " has no CurrentLevelControl; value kept");
    return value;
  }
  int currentLevel = levelControl->GetLevel();
  statLevel = currentLevel;

  int index = 0;
  bool isBiggerLastLimit = false;
  SelectCorrectUpgradeData(currentLevel, index, isBiggerLastLimit);

  double result;
  if (isBiggerLastLimit) {
    if (hasMaxLevel) return value;
    result = value * static_cast<double>(infinitiveUpgradePercentage / 100.0f + 1.0f);
  } else {
    const UpgradeRate& tier = upgradeData[index];
    double sign = isPositiveChange ? 1.0 : -1.0;
    // The percentage always grows the value; isPositiveChange only turns the additive step.
    result = (value + sign * tier.additiveUpgrade) * static_cast<double>(tier.percentageUpgrade / 100.0f + 1.0f);
  }
  resultValue = result;
  statLevel += 1;
  return result;
}

int UpgradeSystemSO::GetMaxLevel() const { return upgradeData.empty() ? 0 : upgradeData.back().limitLevel; }

void UpgradeSystemSO::SetStatLevel(float level) { statLevel = static_cast<int>(std::nearbyint(level)); }

void UpgradeSystemSO::Validate(std::vector<std::string>& problems) const {
  if (upgradeData.empty()) problems.push_back("an upgrade table needs at least one tier in upgradeData");
}

}  // namespace Kestrow::Stats
