#pragma once
// Type Object: whether the player owns a shop character, and the level cap it has.
#include "engine/assets/DataAsset.h"

namespace Kestrow::Stats {

class InfoStats : public engine::DataAsset {
 public:
  bool hasMaxLevel = false;
  int maxLevel = 0;

  static void DeclareFields(engine::Fields<InfoStats>& f) {
    f.Add("isPurchased", &InfoStats::isPurchased);
    f.Add("hasMaxLevel", &InfoStats::hasMaxLevel);
    f.Add("maxLevel", &InfoStats::maxLevel);
  }

  void PurchaseObject() { isPurchased = true; }
  void ResetPurchaseState() { isPurchased = false; }
  void ConfigurePurchaseStat(bool purchased) { isPurchased = purchased; }
  bool IsPurchased() const { return isPurchased; }

 private:
  bool isPurchased = false;
};

}  // namespace Kestrow::Stats
