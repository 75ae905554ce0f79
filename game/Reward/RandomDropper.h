#pragma once
// RandomDropper: what an enemy pays when it dies. Coins near a fixed amount worked out from
// its full health (within plus or minus tolerancePercentage), diamonds by chance, and a
// floating popup of the amount. A boss pays nothing itself: it leaves a reward box at the box
// position instead.
#include "engine/core/GameObject.h"
#include "game/Reward/RewardBoxSO.h"
#include "game/Stats/RandomDropConfig.h"

namespace Kestrow::Shop {
class Purse;
}
namespace Kestrow::Stats {
class Health;
}

namespace Kestrow::Reward {

class RandomDropper : public engine::Component {
 public:
  static constexpr float tolerancePercentage = 10;

  // ---- authored ----
  Stats::RandomDropConfig* dropConfig = nullptr;
  RewardBoxSO* rewardBox = nullptr;                  // what a boss leaves
  engine::Handle<engine::GameObject> box;            // template of the box (a BoxDropper)
  engine::Handle<engine::GameObject> gainedCoinAnim; // template of the popup (a CoinCanvas)
  float animHeight = 0.9f;                           // popup height above the enemy
  engine::Handle<Stats::Health> health;              // the enemy's; its own object's when unset

  // ---- run time ----
  engine::Handle<engine::GameObject> player;
  double cashAmount = 0;  // the nominal coin drop
  bool isCashIncreased = false;
  bool hasCoinDrop = true;
  bool hasDiamondDrop = false;

  static void DeclareFields(engine::Fields<RandomDropper>& f);

  void Awake() override;
  void Start() override;

  // Handler of the enemy's money-drop event.
  void DropItem();
  // The extra-money effect: raises this enemy's drop once, however often it is asked.
  void IncreaseCashAmountAsPercentage(float percentage);
  // Undoes the raise, if there is one, by the factor it was made with.
  void ResetCashAmountAsPercentage(float percentage);

 private:
  void SpawnCoinAnim(float amount);
  void DropBox();
  Shop::Purse* PlayerPurse() const;

  double appliedCashFactor_ = 1;  // what the current raise multiplied by
};

}  // namespace Kestrow::Reward
