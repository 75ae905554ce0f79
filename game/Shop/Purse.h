#pragma once
// Purse: the player's two currencies, on the main player's object (tag "Player"). Coins come
// in large, ever-growing amounts, hence a double; diamonds are scarce and whole. The purse
// itself sets no bounds: every buyer checks the balance before spending.
//
// moneyChanged is raised once after every change of either amount (Observer), so the HUD and
// the shop re-render only when something happened.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/Saving/IJsonSaveable.h"

namespace Kestrow::Shop {

class Purse : public engine::Component, public Saving::IJsonSaveable {
 public:
  // Authored: what a new game starts with.
  double coin = 0;
  int diamond = 0;

  engine::Event moneyChanged;

  static void DeclareFields(engine::Fields<Purse>& f) {
    f.Add("coin", &Purse::coin);
    f.Add("diamond", &Purse::diamond);
  }

  double GetMoney() const { return coin; }
  int GetDiamond() const { return diamond; }
  // Any amount is taken as it is; a negative gain lowers the balance.
  void GainMoney(double gainingAmount);
  void SpendMoney(double spendingAmount);
  void GainDiamond(int gainingAmount);
  void SpendDiamond(int spendinAmount);

  // {"diamond": integer, "coin": number}.
  engine::Json CaptureAsJToken() override;
  // Reads each member that is present and of the right kind; anything else keeps the current
  // amount and is written to the console. Restoring does not raise moneyChanged.
  void RestoreFromJToken(const engine::Json& state) override;
};

}  // namespace Kestrow::Shop
