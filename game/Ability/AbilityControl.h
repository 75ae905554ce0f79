#pragma once
// AbilityControl: uses the character's ability directly: when the character is touched or
// clicked, and in any frame the K key goes down. Manual or automatic alike; the ability's
// own checks (mana, cooldown, ability mode) still apply.
#include "engine/core/GameObject.h"
#include "game/Ability/Ability.h"

namespace engine {
class Input;
}

namespace Kestrow::Ability {

class AbilityControl : public engine::Component {
 public:
  Ability* ability = nullptr;

  static void DeclareFields(engine::Fields<AbilityControl>& f) { f.Add("ability", &AbilityControl::ability); }

  void Update() override;
  void OnPointerDown() override { Use(); }

 private:
  void Use();
};

}  // namespace Kestrow::Ability
