#pragma once
// Mana: the main player's shared pool that every ability use pays from.
#include "engine/core/GameObject.h"

namespace Kestrow {

class Mana : public engine::Component {
 public:
  float maxMana = 100;
  float mana = 100;

  static void DeclareFields(engine::Fields<Mana>& f) { f.Add("maxMana", &Mana::maxMana); }

  float GetMana() const { return mana; }
  float GetMaxMana() const { return maxMana; }
  void MaximizeMana() { mana = GetMaxMana(); }
};

}  // namespace Kestrow
