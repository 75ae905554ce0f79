#pragma once
// DiamondCostSO: the diamond prices of the special-stat upgrades (Type Object). Element
// level - 1 of a list is the price of going from that level to the next; special-stat levels
// start at 1.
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
};

}  // namespace Kestrow::Shop
