#pragma once
// WarriorSummonControl, for now only what empowerment and revival need of the melee summon:
// its damage, which empowerment raises, and its presence as a component revival can look for.
// The warrior's hunting and fighting come with the summons themselves.
#include "engine/core/GameObject.h"

namespace Kestrow::Control {

class WarriorSummonControl : public engine::Component {
 public:
  float damage = 10;  // per strike

  static void DeclareFields(engine::Fields<WarriorSummonControl>& f) { f.Add("damage", &WarriorSummonControl::damage); }

  // Empowerment: the damage grows by `percentage` percent of its current value.
  void IncreaseDamage(float percentage) { damage *= 1.0f + percentage / 100.0f; }
};

}  // namespace Kestrow::Control
