#pragma once
// Type Object: how much stronger enemies get after each won wave, by wave ranges. Each entry
// holds from its starting wave until the next entry's; before the first entry, and with no
// entries at all, enemies grow by the base 2 %.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Fields.h"

namespace Kestrow::Stats {

struct UpgradeData {
  int startingLevel = 1;          // the first wave of the entry
  float strengthPercentage = 2;  // percent enemies grow after each passed wave

  static void DeclareFields(engine::Fields<UpgradeData>& f) {
    f.Add("startingLevel", &UpgradeData::startingLevel);
    f.Add("strengthPercentage", &UpgradeData::strengthPercentage);
  }
};

class EnemyUpgradeSystem : public engine::DataAsset {
 public:
  static constexpr float kBaseStrengthPercentage = 2;

  std::vector<UpgradeData> data;  // ascending startingLevel

  static void DeclareFields(engine::Fields<EnemyUpgradeSystem>& f) { f.Add("data", &EnemyUpgradeSystem::data); }

  // The percentage of the last entry that has started by `wave`; 2 when none has.
  float SelectStrentghPercen(int wave) const;

  void Validate(std::vector<std::string>& problems) const override;
};

}  // namespace Kestrow::Stats
