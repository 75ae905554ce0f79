#pragma once
// Type Object: the stored level of one levelled character, shared by every scene object of
// that character. The level survives between battles here and is saved through the
// character's CurrentLevelControl.
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/Stats/LevelClass.h"

namespace Kestrow {

class LevelDataSO : public engine::DataAsset {
 public:
  Stats::LevelClass levelClass;

  static void DeclareFields(engine::Fields<LevelDataSO>& f) { f.Add("levelClass", &LevelDataSO::levelClass); }

  int GetLevel() const { return levelClass.currentLevel; }
  void SetLevel(int level) { levelClass.currentLevel = level; }
  // Stops at the int maximum rather than wrapping to a negative level.
  void IncreaseLevel() {
    if (levelClass.currentLevel < std::numeric_limits<int>::max()) ++levelClass.currentLevel;
  }
  void ResetLevel() { levelClass.currentLevel = 1; }
  float GetUpgradePercentage() const { return levelClass.upgradePercentage; }
  void SetUpgradePercentage(float percentage) { levelClass.upgradePercentage = percentage; }
  bool IsCertainIncreasing() const { return levelClass.useCertainUpgradeRate; }
  void SetData(const Stats::LevelClass& data) { levelClass = data; }

  void Validate(std::vector<std::string>& problems) const override {
    if (levelClass.currentLevel < 1) problems.push_back("levelClass/currentLevel must be 1 or more");
  }
};

}  // namespace Kestrow
