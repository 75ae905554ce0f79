#pragma once
// One tier of an upgrade table: the levels up to limitLevel grow a value by the additive
// step, then by the percentage.
#include "engine/core/Fields.h"

namespace Kestrow::Stats {

struct UpgradeRate {
  int limitLevel = 1;           // the highest level this tier covers
  float percentageUpgrade = 0;  // percent
  float additiveUpgrade = 0;

  static void DeclareFields(engine::Fields<UpgradeRate>& f) {
    f.Add("limitLevel", &UpgradeRate::limitLevel);
    f.Add("percentageUpgrade", &UpgradeRate::percentageUpgrade);
    f.Add("additiveUpgrade", &UpgradeRate::additiveUpgrade);
  }
};

}  // namespace Kestrow::Stats
