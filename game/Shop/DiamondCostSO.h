#pragma once
// DiamondCostSO: the diamond prices of the special-stat upgrades (Type Object). Element
// level - 1 of a list is the price of going from that level to the next; special-stat levels
// start at 1.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Fields.h"

namespace Kestrow::Shop {

class DiamondCostSO : public engine::DataAsset {
 public:
  std::vector<int> durabilityCost;
  std::vector<int> criticalChanceCost;
  std::vector<int> criticalPercentageCost;
  std::vector<int> cooldownTimeCost;

  static void DeclareFields(engine::Fields<DiamondCostSO>& f) {
    f.Add("durabilityCost", &DiamondCostSO::durabilityCost);
    f.Add("criticalChanceCost", &DiamondCostSO::criticalChanceCost);
    f.Add("criticalPercentageCost", &DiamondCostSO::criticalPercentageCost);
    f.Add("cooldownTimeCost", &DiamondCostSO::cooldownTimeCost);
  }

  // The price of going up from `level`, or none when the list has no entry for it.
  static std::optional<int> PriceAt(const std::vector<int>& list, int level) {
    if (level < 1 || size_t(level) > list.size()) return std::nullopt;
    return list[size_t(level) - 1];
  }
  std::optional<int> GetDurabilityCost(int level) const { return PriceAt(durabilityCost, level); }
  std::optional<int> GetCriticalChanceCost(int level) const { return PriceAt(criticalChanceCost, level); }
  std::optional<int> GetCriticalPercentageCost(int level) const { return PriceAt(criticalPercentageCost, level); }
  std::optional<int> GetCooldownTimeCost(int level) const { return PriceAt(cooldownTimeCost, level); }

  void Validate(std::vector<std::string>& problems) const override {
    for (const auto* list : {&durabilityCost, &criticalChanceCost, &criticalPercentageCost, &cooldownTimeCost})
      for (int price : *list)
        if (price < 0) problems.push_back("diamond prices cannot be negative");
  }
};

}  // namespace Kestrow::Shop
