#pragma once
// Type Object: an upgrade table that turns a value (an upgrade cost, the tower's health)
// into its value for the next level, by tiers of levels; above the last tier the value
// either stops growing or grows by a fixed percentage.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/Stats/UpgradeRate.h"

namespace engine {
class GameObject;
}

namespace Kestrow::Stats {

class UpgradeSystemSO : public engine::DataAsset {
 public:
  std::string characterClass;  // a label for whoever edits the table; not read
  bool isPositiveChange = true;
  std::vector<UpgradeRate> upgradeData;  // ascending limitLevel
  float infinitiveUpgradePercentage = 0;
  bool hasMaxLevel = true;
  int statLevel = 1;         // bookkeeping: the level of the last upgrade
  double resultValue = 0;    // bookkeeping: the last computed value

  static void DeclareFields(engine::Fields<UpgradeSystemSO>& f) {
    f.Add("characterClass", &UpgradeSystemSO::characterClass);
    f.Add("isPositiveChange", &UpgradeSystemSO::isPositiveChange);
    f.Add("upgradeData", &UpgradeSystemSO::upgradeData);
    f.Add("infinitiveUpgradePercentage", &UpgradeSystemSO::infinitiveUpgradePercentage);
    f.Add("hasMaxLevel", &UpgradeSystemSO::hasMaxLevel);
    f.Add("statLevel", &UpgradeSystemSO::statLevel);
  }

  // The next value of `value` for the character's current stored level (its
  // CurrentLevelControl). A character without one gets `value` back, with an error line.
  // On the tower it also refills the tower's health and the HUD's health bar.
  double UpgradeObject(engine::GameObject& characterToUpgrade, double value);
  // limitLevel of the last tier (0 for an empty table).
  int GetMaxLevel() const;
  // Rounded to the nearest whole number, halves to the even neighbour.
  void SetStatLevel(float level);

  void Validate(std::vector<std::string>& problems) const override;

 private:
  void SelectCorrectUpgradeData(int currentLevel, int& upgradeRateIndex, bool& isBiggerLastLimit) const;
  // The tower at full health, and the HUD bar sized to it.
  static void RegenerateHealthStats(engine::GameObject& characterToUpgrade);
};

}  // namespace Kestrow::Stats
