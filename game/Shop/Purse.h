#pragma once
// Purse: the player's coins and diamonds, on the main player's object (tag "Player").
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Kestrow::Shop {

class Purse : public engine::Component {
 public:
  double coin = 0;
  int diamond = 0;
  engine::Event moneyChanged;

  static void DeclareFields(engine::Fields<Purse>& f) {
    f.Add("coin", &Purse::coin);
    f.Add("diamond", &Purse::diamond);
  }

  double GetMoney() const { return coin; }
  int GetDiamond() const { return diamond; }
  void GainMoney(double amount) {
    coin += amount;
    moneyChanged.Raise();
  }
  void GainDiamond(int amount) {
    diamond += amount;
    moneyChanged.Raise();
  }
};

}  // namespace Kestrow::Shop
