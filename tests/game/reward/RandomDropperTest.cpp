/*
 * Runs the goblin's RandomDropper in a RewardWorld and reads the result from the purse, the popups
 * and the boxes. Most tests go the same way: configure the shared template and drop config, call
 * Begin, spawn a goblin, then either kill it or call DropItem directly. The order matters, since a
 * goblin takes its cashAmount on arrival from its health and the coin ratio. Tests that depend on
 * rolls seed the global random source just before the first drop, so their results repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Control/EnemyController.h"
#include "game/Utils/NumberFormat.h"
#include "game/reward/RewardWorld.h"

using Kestrow::Reward::RandomDropper;
using Kestrow::Stats::RandomDropConfig;
using reward_test::RewardWorld;

// SetPercentageModifier adds to what is there: 20 turns 5 into 6, and -20 brings the sum back to 0
// and the ratio to 5, where overwriting would give 4. Switching the coin drop off zeroes only the
// ratio with the modifier.
TEST(RandomDropConfig, CoinRatioFollowsTheSupporterModifier) {
  RandomDropConfig config;
  config.coinData.ratio = 5;
  EXPECT_FLOAT_EQ(config.GetCoinRatio(), 5);
  config.SetPercentageModifier(20);
  EXPECT_FLOAT_EQ(config.GetCoinRatio(), 6);
  EXPECT_FLOAT_EQ(config.GetCoinRatioWithoutModifier(), 5) << "a wave's total ignores the bonus";
  config.SetPercentageModifier(-20);
  EXPECT_FLOAT_EQ(config.GetCoinRatio(), 5) << "the supporter leaving takes its bonus back";
  config.ConfigMoneyModifierAsPercentage(100);
  EXPECT_FLOAT_EQ(config.GetCoinRatio(), 10);
  config.hasCoinDrop = false;
  EXPECT_EQ(config.GetCoinRatio(), 0);
  EXPECT_FLOAT_EQ(config.GetCoinRatioWithoutModifier(), 5);
}

TEST(RandomDropper, ANominalDropOfOneHundredPaysNinetyToOneHundredTen) {
  RewardWorld w;
  w.goblinScaling.baseValues.health = 100;
  w.GiveGoblinsDrops();
  w.Begin();
  engine::GameObject& enemy = w.SpawnGoblin();
  auto* dropper = enemy.GetComponent<RandomDropper>();
  ASSERT_DOUBLE_EQ(dropper->cashAmount, 100);

  // The bounds take the same float path as a payment: 0.9f is slightly under 0.9 and 1.1f slightly
  // over 1.1, and rounding the products to float gives 90 and 110.
  const double low = float(100 * double(0.9f)), high = float(100 * double(1.1f));
  double lowest = 1e9, highest = 0;
  engine::Random().Seed(99);
  for (int i = 0; i < 2000; ++i) {
    double before = w.purse.GetMoney();
    dropper->DropItem();
    // The purse keeps growing over the 2,000 drops, so each payment is the difference around one
    // call.
    double paid = w.purse.GetMoney() - before;
    ASSERT_GE(paid, low);
    ASSERT_LE(paid, high);
    lowest = std::min(lowest, paid);
    highest = std::max(highest, paid);
  }
  // Guards against a roll that stays in bounds but barely varies. If the rolls spread evenly over
  // the 20 coins of range, each outer half coin would catch about 50 of the 2,000.
  EXPECT_LT(lowest, 90.5);
  EXPECT_GT(highest, 109.5);
}

TEST(RandomDropper, AKilledEnemyPaysOnceAndShowsAFloatingPopup) {
  RewardWorld w;
  w.goblinScaling.baseValues.health = 40;
  // Health 40 times ratio 50. With a tenth either way the payment lies between 1,800 and 2,200.
  w.dropConfig.coinData.ratio = 50;  // a nominal 2,000 coins
  w.popupCanvas.destroyDelay = 1.5f;
  w.GiveGoblinsDrops();
  w.Begin();
  engine::GameObject& enemy = w.SpawnGoblin({3, -2});
  // The "+2." check below relies on this seed, because a roll under 2,000 coins would print a
  // figure starting with 1.
  engine::Random().Seed(5);

  // The damage is far above the health, so one hit kills. Payment and popup both happen inside
  // this call; no step is needed before reading them.
  enemy.GetComponent<Kestrow::Stats::Health>()->TakeDamage(nullptr, 1e9);
  double paid = w.purse.GetMoney();
  EXPECT_GE(paid, 1800 * 0.99999);
  EXPECT_LE(paid, 2200 * 1.00001);
  ASSERT_EQ(w.Popups().size(), 1u);
  std::string expected = "+" + Kestrow::Utils::GetValueBasedOnUnit(float(paid)) +
                         Kestrow::Utils::MakeUnitTransformation(float(paid));
  EXPECT_EQ(w.PopupText(), expected);
  EXPECT_EQ(w.PopupText().substr(0, 3), "+2.") << "thousands with a point";
  engine::Vec2 at = w.Popups()[0]->transform().position();
  EXPECT_FLOAT_EQ(at.x, 3);
  EXPECT_FLOAT_EQ(at.y, -2 + 0.9f) << "animHeight above the enemy";

  // The popup lives 1.5 s: after 1.0 s it must still be there, after 1.6 s in all it must be gone.
  w.StepSeconds(1.0);
  EXPECT_EQ(w.purse.GetMoney(), paid) << "the death sequence pays once";
  EXPECT_EQ(w.Popups().size(), 1u);
  w.StepSeconds(0.6);
  EXPECT_TRUE(w.Popups().empty()) << "the popup removes itself after its delay";
}

// Enemies falling side by side used to print one figure over the other ("+138+122").
TEST(RandomDropper, PopupsOfEnemiesDyingCloseTogetherStackInsteadOfOverlapping) {
  RewardWorld w;
  w.popupCanvas.footprint = {1.3f, 0.5f};
  w.GiveGoblinsDrops();
  w.Begin();
  // Three at one spot, one half a footprint to the right, one far away.
  std::vector<engine::GameObject*> enemies;
  for (engine::Vec2 at : {engine::Vec2{3, -2}, engine::Vec2{3, -2}, engine::Vec2{3.1f, -2.1f},
                          engine::Vec2{3.6f, -2}, engine::Vec2{8, -2}})
    enemies.push_back(&w.SpawnGoblin(at));
  // All five die without a step between them, so no popup can expire before the next one looks for
  // its place. From starts at -1.1, -1.1, -1.2 and -1.1 the first four climb to -1.1, -0.6, -0.1
  // and 0.4; the fifth, 4.4 units or more to the side, stays at -1.1.
  for (engine::GameObject* e : enemies) e->GetComponent<Kestrow::Stats::Health>()->TakeDamage(nullptr, 1e9);
  auto popups = w.Popups();
  ASSERT_EQ(popups.size(), 5u);
  for (size_t i = 0; i < popups.size(); ++i)
    for (size_t j = i + 1; j < popups.size(); ++j) {
      engine::Vec2 a = popups[i]->transform().position(), b = popups[j]->transform().position();
      // Being clear on one axis is enough. Stacked popups sit exactly one height apart, so the
      // vertical test allows for float rounding.
      EXPECT_TRUE(std::fabs(a.x - b.x) >= 1.3f || std::fabs(a.y - b.y) >= 0.5f - 1e-4f)
          << "popups " << i << " and " << j << " overlap at (" << a.x << ", " << a.y << ") and (" << b.x << ", "
          << b.y << ")";
    }
  EXPECT_FLOAT_EQ(popups[4]->transform().position().y, -2 + 0.9f) << "a popup with room keeps its place";
  EXPECT_FLOAT_EQ(popups[0]->transform().position().y, -2 + 0.9f) << "the first stays where it was";
  EXPECT_FLOAT_EQ(popups[1]->transform().position().y, -2 + 0.9f + 0.5f) << "the next one goes just above it";

  w.StepSeconds(1.6);
  ASSERT_TRUE(w.Popups().empty());
  w.SpawnGoblin({3, -2}).GetComponent<Kestrow::Stats::Health>()->TakeDamage(nullptr, 1e9);
  EXPECT_FLOAT_EQ(w.Popups()[0]->transform().position().y, -2 + 0.9f) << "gone popups leave no gap behind";
}

TEST(RandomDropper, DiamondPopupReplacesTheCoinPopupPaidOrNot) {
  struct Case {
    float chance;
    int minPaid, maxPaid;  // of 1000 drops of 2 diamonds
  };
  // 0 percent still pays when the roll is 0 (the test is chance >= roll): about 1 in 100.
  for (Case c : {Case{100, 1000, 1000}, Case{0, 2, 25}, Case{50, 440, 560}}) {
    // Each chance gets a new world, since the purse total and the popup count must start from
    // zero.
    RewardWorld w;
    w.dropConfig.hasDiamondDrop = true;
    w.dropConfig.diamondData.diamondAmount = 2;
    w.dropConfig.diamondData.droppingPercentage = c.chance;
    w.GiveGoblinsDrops();
    w.Begin();
    engine::GameObject& enemy = w.SpawnGoblin();
    auto* dropper = enemy.GetComponent<RandomDropper>();
    engine::Random().Seed(11);

    // The first drop is checked alone, while its popup is the only one; the loop below starts at 1
    // to bring the total to 1,000.
    dropper->DropItem();
    ASSERT_EQ(w.Popups().size(), 1u) << "no coin popup beside the diamond one";
    EXPECT_EQ(w.PopupText(), "+2");
    EXPECT_GT(w.purse.GetMoney(), 0) << "coins are paid all the same";
    for (int i = 1; i < 1000; ++i) dropper->DropItem();
    // A successful roll pays 2 diamonds, so halving the total counts the successes. At chance 0
    // about 10 are expected, well inside 2 to 25.
    int pays = w.purse.GetDiamond() / 2;
    EXPECT_GE(pays, c.minPaid) << "chance " << c.chance;
    EXPECT_LE(pays, c.maxPaid) << "chance " << c.chance;
    // No step runs between the drops, so none of the popups has timed out.
    EXPECT_EQ(w.Popups().size(), 1000u) << "every drop shows the diamond popup";
  }
}

TEST(RandomDropper, AKindWithoutCoinsPaysNoneAndShowsNothing) {
  RewardWorld w;
  w.dropConfig.hasCoinDrop = false;
  w.GiveGoblinsDrops();
  w.Begin();
  engine::GameObject& enemy = w.SpawnGoblin();
  enemy.GetComponent<RandomDropper>()->DropItem();
  EXPECT_EQ(w.purse.GetMoney(), 0);
  EXPECT_TRUE(w.Popups().empty());
}

TEST(RandomDropper, ExtraCashIsAppliedOnceAndUndoneOnlyIfApplied) {
  RewardWorld w;
  w.goblinScaling.baseValues.health = 100;
  w.GiveGoblinsDrops();
  w.Begin();
  auto* dropper = w.SpawnGoblin().GetComponent<RandomDropper>();

  // Undoing a raise that was never made would leave about 66.7 instead of 100.
  dropper->ResetCashAmountAsPercentage(50);
  EXPECT_DOUBLE_EQ(dropper->cashAmount, 100) << "nothing to undo";
  dropper->IncreaseCashAmountAsPercentage(50);
  // The second raise is ignored: stacking would give 200 or 225, not 150.
  dropper->IncreaseCashAmountAsPercentage(50);
  EXPECT_NEAR(dropper->cashAmount, 150, 1e-4);
  dropper->ResetCashAmountAsPercentage(50);
  EXPECT_NEAR(dropper->cashAmount, 100, 1e-4);
  dropper->IncreaseCashAmountAsPercentage(20);
  EXPECT_NEAR(dropper->cashAmount, 120, 1e-4) << "after a reset it can be raised again";
}

TEST(RandomDropper, TheDropFollowsTheEnemyPowerOfItsArrival) {
  RewardWorld w;
  w.goblinScaling.baseValues.health = 100;
  w.GiveGoblinsDrops();
  w.Begin();
  // Set after Begin but before the spawn: health 100 at rate 2 and ratio 1 makes 200.
  w.goblinScaling.SetHealthRate(2);
  auto* dropper = w.SpawnGoblin().GetComponent<RandomDropper>();
  EXPECT_DOUBLE_EQ(dropper->cashAmount, 200);
}

TEST(RandomDropper, ABossLeavesOneBoxAtTheBoxPositionAndPaysNothing) {
  RewardWorld w;
  w.goblin.GetComponent<Kestrow::Control::EnemyController>()->enemyType = Kestrow::EnemyType::Boss;
  w.GiveGoblinsDrops();
  w.Begin();
  engine::GameObject& boss = w.SpawnGoblin({6, -2});

  // The box is there as soon as the damage call returns. The boss stands at (6, -2), so the
  // position checks below show that the box does not take its place from the boss.
  boss.GetComponent<Kestrow::Stats::Health>()->TakeDamage(nullptr, 1e9);
  auto boxes = w.scene.FindObjectsOfType<Kestrow::Reward::BoxDropper>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->rewardBox, &w.rewardBox) << "the box opens the boss's reward box";
  engine::Vec2 at = boxes[0]->transform().position();
  EXPECT_FLOAT_EQ(at.x, Kestrow::Utils::GetBoxPosition().x);
  EXPECT_FLOAT_EQ(at.y, Kestrow::Utils::GetBoxPosition().y);
  EXPECT_EQ(w.purse.GetMoney(), 0);
  EXPECT_EQ(w.purse.GetDiamond(), 0);
  EXPECT_TRUE(w.Popups().empty());
  w.StepSeconds(1);
  // Counted again after the death sequence has had a second to run, to catch a second box.
  EXPECT_EQ(w.scene.FindObjectsOfType<Kestrow::Reward::BoxDropper>().size(), 1u);
}
