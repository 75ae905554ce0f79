#pragma once
// CurrentAbility: holds the ability of the character it sits on (may be empty).
#include "engine/core/GameObject.h"
#include "game/Ability/Ability.h"

namespace Kestrow::Ability {

class CurrentAbility : public engine::Component {
 public:
  Ability* ability = nullptr;

  static void DeclareFields(engine::Fields<CurrentAbility>& f) { f.Add("ability", &CurrentAbility::ability); }

  Ability* GetCurrentAbility() const { return ability; }
};

}  // namespace Kestrow::Ability
