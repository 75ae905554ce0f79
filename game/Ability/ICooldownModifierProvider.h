#pragma once
// Implemented by whatever shortens the cooldown of the ability of the character it sits on:
// the character's special stats (their cooldown bonus, when the character has one). The
// bonus is a percentage: 20 means a 20 % shorter cooldown.
namespace Kestrow::Ability {

class ICooldownModifierProvider {
 public:
  virtual ~ICooldownModifierProvider() = default;
  virtual float GetCooldownModifier() const = 0;
};

}  // namespace Kestrow::Ability
