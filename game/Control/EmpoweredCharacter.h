#pragma once
// EmpoweredCharacter: a warrior summon that grows stronger while it lives. Every
// `empowerPeriod` seconds (scaled time) its maximum health and damage grow by `emPowerPercen`
// percent of their previous values, limit + 1 times in all (the count starts at 0 and runs
// while it is not above the limit).
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace Kestrow::Stats {
class Health;
}

namespace Kestrow::Control {

class WarriorSummonControl;

class EmpoweredCharacter : public engine::Component {
 public:
  // ---- authored ----
  float emPowerPercen = 10;
  float empowerPeriod = 2;
  int empowerLimitCount = 7;

  // ---- found / run time ----
  int empowerCount = 0;
  engine::Handle<Stats::Health> health;
  engine::Handle<WarriorSummonControl> warriorSummonControl;

  static void DeclareFields(engine::Fields<EmpoweredCharacter>& f);

  void Awake() override;
  void Start() override;

 private:
  engine::Routine EmpowerCharacter();
};

}  // namespace Kestrow::Control
