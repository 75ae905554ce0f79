#pragma once
// RandomDropConfig: what one kind of enemy (normal, mini-boss, boss) pays when it dies (Type
// Object shared by every enemy of the kind). Coins scale with the enemy's full health; the
// money supporter raises every enemy of a kind at once through percentageModifier.
#include "engine/assets/DataAsset.h"
#include "engine/core/Fields.h"

namespace Kestrow::Stats {

struct CoinDropData {
  float ratio = 5;               // coins per point of full health
  float percentageModifier = 0;  // percent on top of the ratio (money supporter)

  static void DeclareFields(engine::Fields<CoinDropData>& f) {
    f.Add("ratio", &CoinDropData::ratio);
    f.Add("percentageModifier", &CoinDropData::percentageModifier);
  }
};

struct DiamondDropData {
  int diamondAmount = 0;
  float droppingPercentage = 100;  // chance in percent

  static void DeclareFields(engine::Fields<DiamondDropData>& f) {
    f.Add("diamondAmount", &DiamondDropData::diamondAmount);
    f.Add("droppingPercentage", &DiamondDropData::droppingPercentage);
  }
};

class RandomDropConfig : public engine::DataAsset {
 public:
  CoinDropData coinData;
  DiamondDropData diamondData;
  bool hasCoinDrop = true;
  bool hasDiamondDrop = false;

  static void DeclareFields(engine::Fields<RandomDropConfig>& f) {
    f.Add("coinData", &RandomDropConfig::coinData);
    f.Add("diamondData", &RandomDropConfig::diamondData);
    f.Add("hasCoinDrop", &RandomDropConfig::hasCoinDrop);
    f.Add("hasDiamondDrop", &RandomDropConfig::hasDiamondDrop);
  }

  // Coins per point of full health with the supporter's bonus; 0 for a kind that drops none.
  float GetCoinRatio() const {
    if (!hasCoinDrop) return 0;
    return coinData.ratio * (coinData.percentageModifier / 100.0f + 1.0f);
  }
  // The plain ratio: a wave's coin total is worked out without temporary bonuses.
  float GetCoinRatioWithoutModifier() const { return coinData.ratio; }
  // The money supporter adds its percentage when it comes and takes it off when it goes.
  void SetPercentageModifier(float modifier) { coinData.percentageModifier += modifier; }
  void ConfigMoneyModifierAsPercentage(float modifier) { coinData.percentageModifier = modifier; }

  int GetDiamondAmount() const { return diamondData.diamondAmount; }
  float GetDroppingPercentage() const { return diamondData.droppingPercentage; }
  bool HasCoinDrop() const { return hasCoinDrop; }
  bool HasDiamondDrop() const { return hasDiamondDrop; }
};

}  // namespace Kestrow::Stats
