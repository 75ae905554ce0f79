#pragma once
// SpecialStats: a character's critical chance, critical percentage, cooldown bonus and
// durability, bought level by level with diamonds in the special-stats panel. The levels
// live in the shared SpecialStatsData, the values per level in a SpecialValuesSO and the
// prices in a DiamondCostSO; this component ties the three to the character, pays for
// upgrades and saves the levels.
//
// It is also the character's cooldown modifier: with a cooldown bonus, the ability's
// cooldown is the CooldownTime stat x (1 - bonus / 100) (applied once, by CooldownStore).
#include "engine/core/Component.h"
#include "game/Ability/ICooldownModifierProvider.h"
#include "game/Saving/IJsonSaveable.h"

namespace Kestrow::Shop {
class DiamondCostSO;
class Purse;
}

namespace Kestrow::Stats {

class SpecialStatsData;
class SpecialValuesSO;

class SpecialStats : public engine::Component, public Saving::IJsonSaveable, public Ability::ICooldownModifierProvider {
 public:
  // ---- authored ----
  SpecialStatsData* specialStatsData = nullptr;
  Shop::DiamondCostSO* diamondCostData = nullptr;
  SpecialValuesSO* specialStatsValues = nullptr;

  // ---- run time: the values at the current levels, refreshed on start and after a restore ----
  float currentCriticalChance = 0;
  float currentCriticalPercentage = 0;
  float cooldownTime = 0;  // the cooldown bonus in percent (not a time)

  static void DeclareFields(engine::Fields<SpecialStats>& f);

  void Start() override;

  // One level up, paid with `diamondCost` diamonds from `purse`, or without one from the purse
  // of the player in this character's scene (a template's scene holds no player, so panels
  // that upgrade templates pass theirs). The caller has checked the balance, cap and price.
  void UpgradeCriticalChance(int diamondCost, Shop::Purse* purse = nullptr);
  void UpgradeCriticalPercentage(int diamondCost, Shop::Purse* purse = nullptr);
  void UpgradeDurability(int diamondCost, Shop::Purse* purse = nullptr);
  // As above; a character on the field also recomputes its cooldown.
  void UpgradeCooldownTime(int diamondCost, Shop::Purse* purse = nullptr);
  void ResetAllSpecialStats();

  SpecialStatsData* GetSpecializeData() const { return specialStatsData; }
  Shop::DiamondCostSO* GetDiamondCosts() const { return diamondCostData; }
  SpecialValuesSO* GetSpecialValues() const { return specialStatsValues; }
  // All three assets are set.
  bool IsComplete() const { return specialStatsData && diamondCostData && specialStatsValues; }
  // The durability at the current level; 0 without data or values.
  float GetDurability() const;

  // The bonus of the current cooldown level, or 0 for a character without one.
  float GetCooldownModifier() const override;

  // A JSON string holding the levels and flags of the data asset as an object.
  engine::Json CaptureAsJToken() override;
  // Takes each level that is a whole number within its table and each flag that is a
  // boolean; everything else keeps its value, with a console line.
  void RestoreFromJToken(const engine::Json& state) override;

  // Checks a saved level for the table of `maxLevel` levels: a whole number from 1 to it.
  static bool ReadLevel(const engine::Json& value, float maxLevel, int& out);

 private:
  void RefreshCurrentValues();
  void PayDiamonds(int diamondCost, Shop::Purse* purse);
};

}  // namespace Kestrow::Stats
