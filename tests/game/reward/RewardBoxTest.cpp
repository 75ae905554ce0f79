/*
 * Follows a reward box from its content to the payout. The first tests use RewardBoxSO and
 * RewardControl's static functions alone: validation, the weighted draw and the rounding of the
 * coin text. The others play the whole way in a RewardWorld: a thrown box falls until isOpenable,
 * OnPointerDown outside a battle opens it and fills the reward panel, and the collect button pays.
 * No coins or diamonds move before that click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/reward/RewardWorld.h"

using Kestrow::Reward::BoxDropper;
using Kestrow::Reward::RewardBoxSO;
using Kestrow::Reward::RewardControl;
using reward_test::RewardWorld;

namespace {

// Plays the running battle to its end: every enemy falls as it comes.
void WinBattle(RewardWorld& w) {
  // The condition does work of its own: it kills the enemies present each time it is asked, until
  // the menu is back. A failed ASSERT leaves only this helper, so the calling test would carry on.
  ASSERT_TRUE(w.StepUntil([&] {
    w.KillEnemies();
    return w.controller.isInMenu;
  }));
}

}  // namespace

TEST(RewardBox, ContentNeedsFourSlotsOneOfWhichCanWin) {
  RewardBoxSO box;
  std::vector<std::string> problems;
  box.slots = {RewardWorld::Slot("a", 1, 0, 50), RewardWorld::Slot("b", 1, 0, 50), RewardWorld::Slot("c", 1, 0, 50)};
  box.Validate(problems);
  EXPECT_EQ(problems.size(), 1u) << "three slots";

  // Cleared before each further call so that the size counts the problems of one Validate alone.
  problems.clear();
  box.slots.push_back(RewardWorld::Slot("d", 1, 0, 50));
  box.Validate(problems);
  EXPECT_TRUE(problems.empty());

  problems.clear();
  for (auto& slot : box.slots) slot.droppingChance = 0;
  box.slots.push_back(RewardWorld::Slot("fifth", 1, 0, 100));  // never drawn
  box.Validate(problems);
  // One problem, not two: a fifth slot is no problem in itself, but its chance of 100 does not
  // count as a way to win.
  EXPECT_EQ(problems.size(), 1u) << "no drawn slot can win";
}

TEST(RewardBox, EachSlotWinsWithItsChanceOfPassing) {
  RewardBoxSO box;
  box.slots = {RewardWorld::Slot("a", 0, 0, 100), RewardWorld::Slot("b", 0, 0, 50), RewardWorld::Slot("c", 0, 0, 0),
               RewardWorld::Slot("d", 0, 0, 25)};
  engine::Random().Seed(3);
  int wins[4] = {};
  // DrawSlot returns a pointer into box.slots, so subtracting the start gives the slot's index.
  // This needs a draw that succeeds, which the slot with chance 100 ensures.
  for (int i = 0; i < 7000; ++i) ++wins[RewardControl::DrawSlot(box) - box.slots.data()];
  // Weights 100 : 50 : 0 : 25 of 175.
  EXPECT_NEAR(wins[0], 4000, 200);
  // 7,000 draws at 50 of 175 make 2,000. The tolerances are about four standard deviations or
  // more, wide enough for chance and narrow enough to tell the weights apart.
  EXPECT_NEAR(wins[1], 2000, 150);
  EXPECT_EQ(wins[2], 0);
  EXPECT_NEAR(wins[3], 1000, 120);
}

// A draw repeats until a slot passes; with no slot able to pass it must not spin forever.
TEST(RewardBox, ADrawNoSlotCanWinEndsEmpty) {
  struct Case {
    std::vector<float> chances;
  };
  // In turn: no chance at all, a chance only in the fifth slot, no slots, and a zero beside a
  // negative chance.
  for (const Case& c : {Case{{0, 0, 0, 0}}, Case{{0, 0, 0, 0, 100}}, Case{{}}, Case{{0, -5}}}) {
    RewardBoxSO box;
    for (float chance : c.chances) box.slots.push_back(RewardWorld::Slot("s", 1, 1, chance));
    engine::LogCapture log;
    EXPECT_EQ(RewardControl::DrawSlot(box), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "droppingChance"));
  }
}

TEST(RewardBox, AShortBoxDrawsAmongWhatItHas) {
  RewardBoxSO box;
  box.slots = {RewardWorld::Slot("only", 1, 0, 100)};
  engine::Random().Seed(8);
  // Repeated because a draw that reached for one of the absent slots might still hit the right one
  // once.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RewardControl::DrawSlot(box), &box.slots[0]);
}

TEST(RewardBox, CoinPanelTextRoundsHalvesToEven) {
  struct Case {
    double coins;
    const char* text;
  };
  // 2.5 and 3.5 are exact in binary and so real ties, going down to 2 and up to 4; 2.4999 is no
  // tie. The large value shows that neither an exponent nor separators appear.
  for (Case c : {Case{2.5, "2"}, Case{3.5, "4"}, Case{2.4999, "2"}, Case{1234567.0, "1234567"}, Case{0.6, "1"}})
    EXPECT_EQ(RewardControl::CoinPanelText(c.coins), c.text) << c.coins;
}

// The whole way of a boss's box: it blocks the next wave, ignores touches while it falls and
// while a battle runs, and opens in the menu with one touch.
TEST(RewardBox, ABoxBlocksTheNextWaveUntilOpenedInTheMenu) {
  RewardWorld w;
  // Slot 0 is the only one of the test box that can win, so the reward is known without a seed:
  // rate 2 on a wave total of 100 gives 200 coins.
  w.rewardBox.slots[0].reward.coinRate = 2;
  w.rewardBox.slots[0].reward.diamond = 3;
  w.Begin();
  w.controller.StartGame();
  w.Step();

  BoxDropper& box = w.ThrowBox();
  engine::Handle<engine::GameObject> boxObject = &box.gameObject();
  w.Step();
  EXPECT_FALSE(w.ui.isClickable) << "the box blocks the start-wave button";
  box.OnPointerDown();
  EXPECT_FALSE(box.isClicked) << "still in the air";

  ASSERT_TRUE(w.StepUntil([&] { return box.isOpenable; }, 5));
  // The box is thrown upwards from this height and counts as landed once it is back at or just
  // below it.
  EXPECT_LE(box.transform().position().y, Kestrow::Utils::GetBoxPosition().y);
  EXPECT_GT(box.transform().position().y, Kestrow::Utils::GetBoxPosition().y - 0.5f);
  w.StepSeconds(1);
  EXPECT_GT(box.transform().position().y, Kestrow::Utils::GetBoxPosition().y - 0.5f) << "it rests where it landed";
  box.OnPointerDown();
  EXPECT_FALSE(box.isClicked) << "a battle is running";

  WinBattle(w);
  w.controller.SetReward(100);  // the wave's coin total the box scales
  // The baselines are read after the battle, which may itself have changed the purse and the save
  // count.
  double coins = w.purse.GetMoney();
  int diamonds = w.purse.GetDiamond();
  int saves = w.saving.saveCount;
  box.OnPointerDown();
  // The opened box leaves the scene with the next step, not inside the touch.
  w.Step();
  EXPECT_EQ(boxObject.get(), nullptr) << "an opened box is gone";
  EXPECT_TRUE(w.ui.isClickable);
  ASSERT_TRUE(w.panelObject.activeSelf());
  EXPECT_TRUE(w.coinPanel.activeSelf());
  EXPECT_EQ(w.coinPanelText.text, "200");
  EXPECT_TRUE(w.diamondPanel.activeSelf());
  EXPECT_EQ(w.diamondPanelText.text, "3");
  EXPECT_EQ(w.mixer.PlayCount("reward_panel.wav"), 1) << "the panel opens with the reward sound";
  EXPECT_EQ(w.purse.GetMoney(), coins) << "nothing is paid before collecting";

  w.collectButton.Click();
  EXPECT_EQ(w.purse.GetMoney(), coins + 200);
  EXPECT_EQ(w.purse.GetDiamond(), diamonds + 3);
  EXPECT_EQ(w.saving.saveCount, saves + 1) << "collecting saves";
  EXPECT_EQ(w.mixer.PlayCount("buy.ogg"), 1);
  EXPECT_FALSE(w.panelObject.activeSelf());
}

TEST(RewardBox, OpenedWhileReturningToTheMenuTheRewardWaitsForTheMenu) {
  RewardWorld w;
  w.Begin();
  BoxDropper& box = w.ThrowBox();
  ASSERT_TRUE(w.StepUntil([&] { return box.isOpenable; }, 5));
  // Called directly, because the waiting box blocks the button that starts a wave.
  w.controller.StartGame();
  w.Step();
  w.controller.LoadMenu(true, false);
  // Both flags are off on the way back: the battle no longer refuses the touch, but the menu is
  // not there yet to show the panel.
  ASSERT_FALSE(w.controller.isGameMode);
  ASSERT_FALSE(w.controller.isInMenu);

  box.OnPointerDown();
  w.Step();
  EXPECT_FALSE(w.panelObject.activeSelf()) << "shown only once the menu is back";
  ASSERT_TRUE(w.StepUntil([&] { return w.controller.isInMenu; }, 5));
  w.Step();
  EXPECT_TRUE(w.panelObject.activeSelf());
}

TEST(RewardBox, AHalfCoinRewardShowsRoundedAndPaysInFull) {
  RewardWorld w;
  // With a wave total of 1 the reward is 2.5 coins. Rounding applies to the text alone, and 2.5 is
  // exact in binary, so the purse can be compared for equality.
  w.rewardBox.slots[0].reward.coinRate = 2.5f;
  w.Begin();
  w.controller.SetReward(1);
  BoxDropper& box = w.ThrowBox();
  ASSERT_TRUE(w.StepUntil([&] { return box.isOpenable; }, 5));
  box.OnPointerDown();
  EXPECT_EQ(w.coinPanelText.text, "2");
  EXPECT_FALSE(w.diamondPanel.activeSelf()) << "no diamonds, no diamond panel";
  w.Step();
  w.collectButton.Click();
  EXPECT_EQ(w.purse.GetMoney(), 2.5);
}

TEST(RewardBox, ABoxNoSlotCanWinOpensEmptyAndTheGameGoesOn) {
  RewardWorld w;
  for (auto& slot : w.rewardBox.slots) slot.droppingChance = 0;
  w.Begin();
  BoxDropper& box = w.ThrowBox();
  ASSERT_TRUE(w.StepUntil([&] { return box.isOpenable; }, 5));
  // Catches the error that a draw without a winner logs.
  engine::LogCapture log;
  box.OnPointerDown();
  w.Step();
  EXPECT_TRUE(w.panelObject.activeSelf());
  EXPECT_FALSE(w.coinPanel.activeSelf());
  EXPECT_FALSE(w.diamondPanel.activeSelf());
  EXPECT_TRUE(w.ui.isClickable) << "the next wave can be started";
  w.collectButton.Click();
  EXPECT_EQ(w.purse.GetMoney(), 0);
}

TEST(RewardBox, AGiftBoxOpensItsOwnContents) {
  RewardWorld w;
  auto& gift = w.db.CreateAsset<RewardBoxSO>("rewards/boxes/gift");
  // Four equal, certain slots make the draw irrelevant. The test box pays coins and no diamonds,
  // so 4 diamonds can only come from the gift.
  gift.slots = {RewardWorld::Slot("a", 0, 4, 100), RewardWorld::Slot("b", 0, 4, 100), RewardWorld::Slot("c", 0, 4, 100),
                RewardWorld::Slot("d", 0, 4, 100)};
  w.boxDropper.isGift = true;
  w.boxDropper.rewardBoxSO = &gift;
  w.Begin();
  BoxDropper& box = w.ThrowBox();  // as dropped, with the test box: the gift's own wins
  ASSERT_TRUE(w.StepUntil([&] { return box.isOpenable; }, 5));
  box.OnPointerDown();
  w.Step();
  w.collectButton.Click();
  EXPECT_EQ(w.purse.GetDiamond(), 4);
}
