/*
 * Pays coinReward into the player's purse on one wave event, then removes its own object. Start
 * subscribes GiveReward to the event that ListenedEvent picks by rewardType, and GiveReward asks
 * for the same event again to unsubscribe, so rewardType and gameController must not change in
 * between.
 */
#include "game/Reward/CoinGiver.h"

#include "engine/core/Scene.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Shop/Purse.h"
#include "game/Stats/BattleStatistics.h"

namespace Kestrow::Reward {

void CoinGiver::FindReferences() {
  engine::Scene& s = scene();
  if (!gameController)
    if (engine::GameObject* o = s.FindWithTag("GameController")) gameController = o->GetComponent<Core::ShowHideGameobjects>();
  if (!playerPurse)
    if (engine::GameObject* o = s.FindWithTag("Player")) playerPurse = o->GetComponent<Shop::Purse>();
}

void CoinGiver::Awake() { FindReferences(); }

// Null means there is nothing to listen to: no controller was found, or the type is OnlyLost.
// Start then subscribes nothing and the object stays.
engine::Event* CoinGiver::ListenedEvent() const {
  if (!gameController) return nullptr;
  switch (rewardType) {
    case RewardType::AfterWawe:
      return &gameController->waweCompleted;
    case RewardType::OnlySuccess:
      return &gameController->waveCompletedSuccessfully;
    case RewardType::OnlyLost:
      return nullptr;
  }
  return nullptr;
}

void CoinGiver::Start() {
  // Scene objects wake in file order; the controller and the player may come after this one.
  FindReferences();
  if (engine::Event* e = ListenedEvent()) subscription_ = e->Subscribe(*this, [this] { GiveReward(); });
}

// Without a purse nothing is paid or recorded, but the giver is still used up.
void CoinGiver::GiveReward() {
  if (playerPurse) {
    playerPurse->GainMoney(coinReward);
    Stats::RecordBattleIncome(scene(), Stats::IncomeSource::Givers, coinReward, 0);
  }
  if (engine::Event* e = ListenedEvent(); e && subscription_ != 0) e->Unsubscribe(subscription_);
  subscription_ = 0;
  scene().Destroy(gameObject());
}

}  // namespace Kestrow::Reward
