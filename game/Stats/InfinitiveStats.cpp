#include "game/Stats/InfinitiveStats.h"

#include "engine/core/Log.h"
#include "game/Stats/EnemyPowerRate.h"
#include "game/Stats/UpgradeSystemSO.h"

namespace Kestrow::Stats {

namespace {
// Percent -> factor in single precision, multiplied into the double result by the callers.
double PercentFactor(float percent) { return static_cast<double>(percent / 100.0f + 1.0f); }

// Every enemy reads the rate several times as it wakes; the console hears of each value once,
// and again whenever it changes, not thirty times a wave.
void NoteEnemyPowerRateRead(double rate) {
  static double lastLogged = 0;
  static bool logged = false;
  if (logged && lastLogged == rate) return;
  logged = true;
  lastLogged = rate;
  engine::LogWarning("enemy power rate taken as ", rate);
}
}  // namespace

double InfinitiveStats::GetDamage() const {
  double rate = isEnemy ? CurrentEnemyPowerRate() : data.damage;
  return baseValues.damage * rate * PercentFactor(statSupportsRates.extraDamagePercen);
}

double InfinitiveStats::GetAbilityDamage() const {
  return baseValues.abilityDamage * data.abilityDamage * PercentFactor(statSupportsRates.extraAbilityDamagePercen);
}

double InfinitiveStats::GetHealth() const {
  double rate = data.health;
  if (isEnemy) {
    rate = CurrentEnemyPowerRate();
    NoteEnemyPowerRateRead(rate);
  }
  return baseValues.health * rate * PercentFactor(statSupportsRates.extraHealthPercen);
}

double InfinitiveStats::GetUpgradeCost() const { return data.upgradeCost * baseValues.upgradeCost; }

void InfinitiveStats::IncreaseCost(engine::GameObject& character) {
  if (!upgradeCost_U_S) {
    engine::LogError("IncreaseCost: ", id(), " has no upgrade cost table; cost kept");
    return;
  }
  double cost = GetUpgradeCost();
  // The rate is scaled by next / cost: a zero cost would turn it into NaN or infinity, which
  // no save file can hold, so the rate is left alone instead.
  if (cost == 0) {
    engine::LogError("IncreaseCost: ", id(), " has an upgrade cost of 0; cost kept");
    return;
  }
  double next = upgradeCost_U_S->UpgradeObject(character, cost);
  data.upgradeCost = next / cost * data.upgradeCost;
}

void InfinitiveStats::SetDamageModifier(float modifierPercentage) {
  if (!isResetted) statSupportsRates.extraDamagePercen += modifierPercentage;
}

void InfinitiveStats::SetAbilityDamageModifier(float addition) {
  if (!isResetted) statSupportsRates.extraAbilityDamagePercen += addition;
}

void InfinitiveStats::SetHealthModifier(float addition) {
  if (!isResetted) statSupportsRates.extraHealthPercen += addition;
}

void InfinitiveStats::ResetModifiers() { statSupportsRates = StatSupportRates{}; }

void InfinitiveStats::ResetInfinitiveData() {
  data.damage = data.abilityDamage = data.health = data.upgradeCost = 1;
  ResetModifiers();
  isResetted = true;
}

}  // namespace Kestrow::Stats
