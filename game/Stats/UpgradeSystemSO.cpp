/*
 * Computes a value's next step from a table of level tiers. UpgradeObject reads the character's
 * stored level, picks the tier, applies it and records the outcome in the asset; it neither raises
 * the character's level nor stores the result on the character. For an object tagged Tower it also
 * refills health and the health bar.
 */
#include "game/Stats/UpgradeSystemSO.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/Health.h"
#include "game/UI/UIControl.h"

namespace Kestrow::Stats {

// With limits 5 and 10, level 5 gives index 0, level 6 gives index 1, and level 11 sets the flag
// with index 2. That index is one past the end, as it is for an empty table, so test the flag
// before using it.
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
    // At the cap the value comes back unchanged, resultValue keeps its last number and a tower is
    // not refilled.
    if (hasMaxLevel) return value;
    result = value * static_cast<double>(infinitiveUpgradePercentage / 100.0f + 1.0f);
  } else {
    const UpgradeRate& tier = upgradeData[index];
    // For 100 with an additive step of 10 and 20 percent, a positive change gives 110 x 1.2 = 132
    // and a negative one 90 x 1.2 = 108.
    double sign = isPositiveChange ? 1.0 : -1.0;
    // The percentage always grows the value; isPositiveChange only turns the additive step.
    result = (value + sign * tier.additiveUpgrade) * static_cast<double>(tier.percentageUpgrade / 100.0f + 1.0f);
  }
  resultValue = result;
  statLevel += 1;
  if (characterToUpgrade.CompareTag("Tower")) RegenerateHealthStats(characterToUpgrade);
  return result;
}

void UpgradeSystemSO::RegenerateHealthStats(engine::GameObject& characterToUpgrade) {
  if (auto* health = characterToUpgrade.GetComponent<Health>()) health->RegenerateHealth();
  if (auto* ui = characterToUpgrade.scene().FindObjectOfType<UI::UIControl>()) ui->RegenerateHealthBar();
}

int UpgradeSystemSO::GetMaxLevel() const { return upgradeData.empty() ? 0 : upgradeData.back().limitLevel; }

// In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
void UpgradeSystemSO::SetStatLevel(float level) { statLevel = static_cast<int>(std::nearbyint(level)); }

void UpgradeSystemSO::Validate(std::vector<std::string>& problems) const {
  if (upgradeData.empty()) problems.push_back("an upgrade table needs at least one tier in upgradeData");
  // The tier choice takes the first tier whose limit reaches the level: out of order, a later
  // tier would never be used.
  for (size_t i = 1; i < upgradeData.size(); ++i)
    if (upgradeData[i].limitLevel <= upgradeData[i - 1].limitLevel)
      problems.push_back("upgradeData/" + std::to_string(i) + ": limitLevel must be above the previous tier's");
}

}  // namespace Kestrow::Stats
