#pragma once
// CooldownStore: the running cooldown of each ability of one character, in seconds left.
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "game/Ability/Ability.h"

namespace Kestrow::Combat {

class CooldownStore : public engine::Component {
 public:
  // A summoner whose automatic ability is not pre-charged when a battle starts.
  bool isSummonerAuto = false;

  static void DeclareFields(engine::Fields<CooldownStore>& f) { f.Add("isSummonerAuto", &CooldownStore::isSummonerAuto); }

  void StartCooldown(const Ability::Ability* ability, float cooldownTime) {
    currentAbility_ = ability;
    cooldownTimers_[ability] = cooldownTime;
  }
  void ResetCooldown() {
    if (currentAbility_) cooldownTimers_[currentAbility_] = 0;
  }
  float GetTimeRemaining(const Ability::Ability* ability) const {
    auto it = cooldownTimers_.find(ability);
    return it == cooldownTimers_.end() ? 0 : it->second;
  }

 private:
  const Ability::Ability* currentAbility_ = nullptr;
  std::unordered_map<const Ability::Ability*, float> cooldownTimers_;
};

}  // namespace Kestrow::Combat
