/*
 * Runs one timed loop, begun in Start, that strengthens a summon's health and damage at fixed
 * intervals until its count passes the limit.
 */
#include "game/Control/EmpoweredCharacter.h"

#include "game/Control/WarriorSummonControl.h"
#include "game/Stats/Health.h"

namespace Kestrow::Control {

void EmpoweredCharacter::DeclareFields(engine::Fields<EmpoweredCharacter>& f) {
  f.Add("emPowerPercen", &EmpoweredCharacter::emPowerPercen);
  f.Add("empowerPeriod", &EmpoweredCharacter::empowerPeriod);
  f.Add("empowerLimitCount", &EmpoweredCharacter::empowerLimitCount);
}

void EmpoweredCharacter::Awake() {
  health = GetComponent<Stats::Health>();
  warriorSummonControl = GetComponent<WarriorSummonControl>();
}

void EmpoweredCharacter::Start() { StartRoutine(EmpowerCharacter()); }

engine::Routine EmpoweredCharacter::EmpowerCharacter() {
  // With the default limit of 7, counts 0 to 7 give eight raises; 10 percent each, compounded,
  // comes to about 2.14 times the start.
  while (empowerCount <= empowerLimitCount) {
    co_await engine::WaitSeconds(empowerPeriod);
    if (health) health->IncreaseHealthInCertainRate(emPowerPercen);
    if (warriorSummonControl) warriorSummonControl->IncreaseDamage(emPowerPercen);
    ++empowerCount;
  }
}

}  // namespace Kestrow::Control
