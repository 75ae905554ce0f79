#pragma once
// Type Object: the endless scaling of one character kind. Health, damage, ability damage
// and upgrade cost have no level table; each is a fixed base value times a growth rate
// (InfinitiveData), with a supporter percentage on top for the first three. Level-ups,
// bought levels and enemy growth multiply the rates; every character that shares the asset
// sees the change. Enemies marked isEnemy ignore their own damage and health rates and
// follow the game's enemy power rate instead.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/Stats/InfinitiveData.h"
#include "game/Stats/UpgradeSystemSO.h"

namespace engine {
class GameObject;
}

namespace Kestrow::Stats {

class InfinitiveStats : public engine::DataAsset {
 public:
  struct BaseValues {
    double damage = 0;
    double abilityDamage = 0;
    double health = 0;
    double upgradeCost = 100;

    static void DeclareFields(engine::Fields<BaseValues>& f) {
      f.Add("damage", &BaseValues::damage);
      f.Add("abilityDamage", &BaseValues::abilityDamage);
      f.Add("health", &BaseValues::health);
      f.Add("upgradeCost", &BaseValues::upgradeCost);
    }
  };

  // Percentages added by supporters (20 means +20 %).
  struct StatSupportRates {
    float extraDamagePercen = 0;
    float extraAbilityDamagePercen = 0;
    float extraHealthPercen = 0;

    static void DeclareFields(engine::Fields<StatSupportRates>& f) {
      f.Add("extraDamagePercen", &StatSupportRates::extraDamagePercen);
      f.Add("extraAbilityDamagePercen", &StatSupportRates::extraAbilityDamagePercen);
      f.Add("extraHealthPercen", &StatSupportRates::extraHealthPercen);
    }
  };

  InfinitiveData data;
  StatSupportRates statSupportsRates;
  UpgradeSystemSO* upgradeCost_U_S = nullptr;  // grows the upgrade cost per bought level
  BaseValues baseValues;
  bool isEnemy = false;     // damage and health follow the enemy power rate
  bool isResetted = false;  // set by a new game; blocks the supporter setters from then on

  static void DeclareFields(engine::Fields<InfinitiveStats>& f) {
    f.Add("data", &InfinitiveStats::data);
    f.Add("statSupportsRates", &InfinitiveStats::statSupportsRates);
    f.Add("upgradeCost_U_S", &InfinitiveStats::upgradeCost_U_S);
    f.Add("baseValues", &InfinitiveStats::baseValues);
    f.Add("isEnemy", &InfinitiveStats::isEnemy);
  }

  double GetDamage() const;
  double GetAbilityDamage() const;  // enemies use their own rate here too
  double GetHealth() const;
  double GetUpgradeCost() const;

  // After a level of `character` is bought: the cost rate grows so that GetUpgradeCost()
  // returns the cost table's next value for the character's stored level.
  void IncreaseCost(engine::GameObject& character);

  double GetDamageRate() const { return data.damage; }
  double GetAbilityDamageRate() const { return data.abilityDamage; }
  double GetHealthRate() const { return data.health; }
  void SetDamageRate(double damageRate) { data.damage = damageRate; }
  void SetAbilityDamageRate(double abilityDamageRate) { data.abilityDamage = abilityDamageRate; }
  void SetHealthRate(double healthRate) { data.health = healthRate; }

  InfinitiveData& GetData() { return data; }
  const InfinitiveData& GetData() const { return data; }
  void SetData(const InfinitiveData& newData) { data = newData; }

  void SetDamageModifier(float modifierPercentage);
  void SetAbilityDamageModifier(float addition);
  void SetHealthModifier(float addition);
  bool HasDamageModifier() const { return statSupportsRates.extraDamagePercen != 0; }
  bool HasAbilityDamageModifier() const { return statSupportsRates.extraAbilityDamagePercen != 0; }
  bool HasHealthModifier() const { return statSupportsRates.extraHealthPercen != 0; }
  void ResetModifiers();

  // A new game: all four rates 1, no supporter percentages, and the setters blocked.
  void ResetInfinitiveData();

  bool IsResetted() const { return isResetted; }
  bool IsDependentEnemy() const { return isEnemy; }

};

}  // namespace Kestrow::Stats
