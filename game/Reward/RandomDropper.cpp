/*
 * Turns an enemy's death into pay. Start works out cashAmount and subscribes DropItem to the
 * dropMoney event of health; until that event comes, the percentage methods may raise cashAmount
 * and bring it back. DropItem sends a boss to DropBox and for other enemies draws coins and
 * diamonds, pays them into the player's purse, records the income and shows a popup.
 */
#include "game/Reward/RandomDropper.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Control/EnemyController.h"
#include "game/EnemyType.h"
#include "game/Reward/BoxDropper.h"
#include "game/Reward/CoinCanvas.h"
#include "game/Shop/Purse.h"
#include "game/Stats/Health.h"
#include "game/Utils/BoxPosition.h"
#include "game/Utils/NumberFormat.h"
#include "game/Stats/BattleStatistics.h"

namespace Kestrow::Reward {

using engine::GameObject;

void RandomDropper::DeclareFields(engine::Fields<RandomDropper>& f) {
  f.Add("dropConfig", &RandomDropper::dropConfig);
  f.Add("rewardBox", &RandomDropper::rewardBox);
  f.Add("box", &RandomDropper::box);
  f.Add("gainedCoinAnim", &RandomDropper::gainedCoinAnim);
  f.Add("animHeight", &RandomDropper::animHeight);
  f.Add("health", &RandomDropper::health);
}

void RandomDropper::Awake() {
  // A health set by the authors wins over the one on this object.
  if (!health) health = GetComponent<Stats::Health>();
  player = scene().FindWithTag("Player");
}

void RandomDropper::Start() {
  if (!player) player = scene().FindWithTag("Player");
  if (!dropConfig) engine::LogWarning("RandomDropper on '", gameObject().name(), "' has no drop config; it pays nothing");
  // The full health already carries the enemy power rate of the moment the enemy came in.
  float ratio = dropConfig ? dropConfig->GetCoinRatio() : 0;
  // Full health 200 with a ratio of 0.5 gives 100. Without health or config the amount is 0.
  cashAmount = health ? health->GetInitialHealth() * double(ratio) : 0;
  if (health) health->dropMoney.Subscribe(*this, [this] { DropItem(); });
  hasCoinDrop = dropConfig && dropConfig->HasCoinDrop();
  hasDiamondDrop = dropConfig && dropConfig->HasDiamondDrop();
}

Shop::Purse* RandomDropper::PlayerPurse() const { return player ? player->GetComponent<Shop::Purse>() : nullptr; }

void RandomDropper::DropItem() {
  auto* enemy = GetComponent<Control::EnemyController>();
  if (enemy && enemy->GetEnemyType() == EnemyType::Boss) {
    DropBox();
    return;
  }
  Shop::Purse* purse = PlayerPurse();
  if (hasCoinDrop) {
    // Both bounds go through single precision before the draw, as the drop figures always have.
    const float below = 1.0f - tolerancePercentage / 100.0f;
    // With a tolerance of 10 and a cashAmount of 100 the draw lies between about 90 and 110.
    const float above = 1.0f + tolerancePercentage / 100.0f;
    float amount = engine::Random().Range(float(cashAmount * double(below)), float(cashAmount * double(above)));
    if (purse) {
      purse->GainMoney(double(amount));
      Stats::RecordBattleIncome(scene(), Stats::IncomeSource::Drops, double(amount), 0);
    }
    // An enemy that can drop diamonds shows only the diamond figure; its coins are paid without a
    // popup.
    if (!hasDiamondDrop) SpawnCoinAnim(amount);
  }
  if (hasDiamondDrop && dropConfig) {
    int diamonds = dropConfig->GetDiamondAmount();
    // The popup shows what could have dropped, paid or not.
    SpawnCoinAnim(float(diamonds));
    // A percentage of 30 pays on a roll of 30 or less. The purse is tested last, so the roll is
    // drawn even when there is nobody to pay.
    if (dropConfig->GetDroppingPercentage() >= float(engine::Random().Range(0, 100)) && purse) {
      purse->GainDiamond(diamonds);
      Stats::RecordBattleIncome(scene(), Stats::IncomeSource::Drops, 0, diamonds);
    }
  }
}

void RandomDropper::DropBox() {
  if (!box) {
    engine::LogWarning("RandomDropper on '", gameObject().name(), "': a boss without a box template drops nothing");
    return;
  }
  GameObject& clone = scene().Instantiate(*box, Utils::GetBoxPosition());
  if (auto* statistics = Stats::BattleStatistics::Of(scene())) statistics->RecordBoxDropped();
  if (auto* dropper = clone.GetComponent<BoxDropper>()) dropper->SetRewardBox(rewardBox);
}

// The popup must stand at its place above the enemy before StackAboveOthers runs, as that moves it
// up from where it is.
void RandomDropper::SpawnCoinAnim(float amount) {
  if (!gainedCoinAnim) return;
  engine::Vec2 at = transform().position();
  GameObject& popup = scene().Instantiate(*gainedCoinAnim, engine::Vec2{at.x, at.y + animHeight});
  if (auto* canvas = popup.GetComponent<CoinCanvas>()) {
    canvas->SetText("+" + Utils::GetValueBasedOnUnit(amount) + Utils::MakeUnitTransformation(amount));
    canvas->StackAboveOthers();
  }
}

// Raising 100 by 50 percent uses the factor 1.5 and gives 150; more calls change nothing until the
// reset divides by 1.5 again. Start sets cashAmount outright, so a raise counts only after it. The
// percentage must stay above -100, since the reset divides by the factor.
void RandomDropper::IncreaseCashAmountAsPercentage(float percentage) {
  if (isCashIncreased) return;
  const double factor = double(percentage / 100.0f + 1.0f);
  cashAmount *= factor;
  appliedCashFactor_ = factor;
  isCashIncreased = true;
}

// Divides by the factor the raise used, whatever percentage the caller names: two boosts of
// different strength may take turns on one enemy, and the drop must come back to its own.
void RandomDropper::ResetCashAmountAsPercentage(float /*percentage*/) {
  if (!isCashIncreased) return;
  cashAmount /= appliedCashFactor_;
  appliedCashFactor_ = 1;
  isCashIncreased = false;
}

}  // namespace Kestrow::Reward
