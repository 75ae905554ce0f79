#pragma once
// SpecialStatsData (Type Object): one character's four special-stat levels and which of the
// four stats it has. Shared by every copy of the character, so a bought level counts for the
// template and every placed clone; saved through the character's SpecialStats.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace Kestrow::Stats {

class SpecialStatsData : public engine::DataAsset {
 public:
  int cri_Chance_Level = 1;
  int cri_Per_Level = 1;
  int cooldownLevel = 1;
  int durabilityLevel = 1;
  bool hasCri_Chance = true;
  bool hasCri_Per = true;
  bool hasCooldown = true;
  bool hasDurability = false;

  static void DeclareFields(engine::Fields<SpecialStatsData>& f) {
    f.Add("cri_Chance_Level", &SpecialStatsData::cri_Chance_Level);
    f.Add("cri_Per_Level", &SpecialStatsData::cri_Per_Level);
    f.Add("cooldownLevel", &SpecialStatsData::cooldownLevel);
    f.Add("durabilityLevel", &SpecialStatsData::durabilityLevel);
    f.Add("hasCri_Chance", &SpecialStatsData::hasCri_Chance);
    f.Add("hasCri_Per", &SpecialStatsData::hasCri_Per);
    f.Add("hasCooldown", &SpecialStatsData::hasCooldown);
    f.Add("hasDurability", &SpecialStatsData::hasDurability);
  }

  void IncreaseCri_ChanceLevel() { ++cri_Chance_Level; }
  void IncreaseCri_Per_Level() { ++cri_Per_Level; }
  void IncreaseCooldownLevel() { ++cooldownLevel; }
  void IncreaseDurabilityLevel() { ++durabilityLevel; }

  void SetCri_C_Level(int level) { cri_Chance_Level = level; }
  void SetCri_P_Level(int level) { cri_Per_Level = level; }
  void SetCooldownLevel(int level) { cooldownLevel = level; }
  void SetDurabilityLevel(int level) { durabilityLevel = level; }

  int GetCri_C_Level() const { return cri_Chance_Level; }
  int GetCri_P_Level() const { return cri_Per_Level; }
  int GetCooldownLevel() const { return cooldownLevel; }
  int GetDurabilityLevel() const { return durabilityLevel; }

  bool HasCri_Chance() const { return hasCri_Chance; }
  bool HasCri_Per() const { return hasCri_Per; }
  bool HasCooldown() const { return hasCooldown; }
  bool HasDurability() const { return hasDurability; }

  // A new game: every level back to 1. Which stats the character has is authored (or saved)
  // and stays.
  void ResetAllStats() { cri_Chance_Level = cri_Per_Level = cooldownLevel = durabilityLevel = 1; }

  void Validate(std::vector<std::string>& problems) const override {
    if (cri_Chance_Level < 1 || cri_Per_Level < 1 || cooldownLevel < 1 || durabilityLevel < 1)
      problems.push_back("special-stat levels start at 1");
  }
};

}  // namespace Kestrow::Stats
