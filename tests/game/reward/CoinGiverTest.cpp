/*
 * Checks when a CoinGiver pays into the purse and that it pays once. The parameterised test raises
 * the wave-end events by hand for two waves and then a third, won one; the last test lets the
 * controller end a real wave and compares the payment with the save.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Reward/CoinGiver.h"
#include "game/core/BattleWorld.h"

using Kestrow::Reward::CoinGiver;
using spine_test::BattleWorld;

namespace {

CoinGiver& PlaceGiver(BattleWorld& w, CoinGiver::RewardType type, double coins) {
  auto& giver = w.scene.CreateObject("Giver").AddComponent<CoinGiver>();
  giver.rewardType = type;
  giver.coinReward = coins;
  return giver;
}

// A wave end as the controller raises it: waweCompleted always, then, for a win only,
// waveCompletedSuccessfully.
void EndWave(BattleWorld& w, bool won) {
  w.controller.waweCompleted.Raise();
  if (won) w.controller.waveCompletedSuccessfully.Raise();
  w.Step();
}

// The amounts are purse totals after each wave, not single payments, so 500 and 500 means the
// second wave added nothing.
struct GiverCase {
  const char* name;
  CoinGiver::RewardType type;
  bool firstWon, secondWon;
  double afterFirst, afterSecond;
};

class GiverPays : public ::testing::TestWithParam<GiverCase> {};

}  // namespace

TEST_P(GiverPays, OnceOnItsEventAndThenLeaves) {
  const GiverCase& c = GetParam();
  BattleWorld w;
  CoinGiver& giver = PlaceGiver(w, c.type, 500);
  // A handle can be asked after the object is destroyed and then gives null, where the giver
  // reference would dangle.
  engine::Handle<engine::GameObject> object = &giver.gameObject();
  w.Begin();

  EndWave(w, c.firstWon);
  EXPECT_EQ(w.purse.GetMoney(), c.afterFirst);
  EndWave(w, c.secondWon);
  EXPECT_EQ(w.purse.GetMoney(), c.afterSecond);
  EndWave(w, true);
  EXPECT_EQ(w.purse.GetMoney(), c.afterSecond) << "a giver pays once";
  // A total above zero stands for "has paid", so the case that never pays expects its giver to be
  // still there.
  EXPECT_EQ(object.get() == nullptr, c.afterSecond > 0) << "a giver that paid is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Givers, GiverPays,
    ::testing::Values(GiverCase{"AfterAnyWave", CoinGiver::RewardType::AfterWawe, false, true, 500, 500},
                      GiverCase{"OnlyAfterAWin", CoinGiver::RewardType::OnlySuccess, false, true, 0, 500},
                      GiverCase{"OnlyLostNeverPays", CoinGiver::RewardType::OnlyLost, false, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoinGiver, PaysBeforeTheSaveOfTheWaveItEnds) {
  BattleWorld w;
  PlaceGiver(w, CoinGiver::RewardType::AfterWawe, 300);
  w.Begin();
  // A start value no purse total here can equal, so a callback that never ran fails the check.
  double coinsAtSave = -1;
  w.controller.StartGame();
  w.Step();
  w.controller.waweCompleted.Subscribe([&] { coinsAtSave = w.purse.GetMoney(); });
  w.controller.LoadMenu(false, false);
  w.StepSeconds(3);
  EXPECT_EQ(coinsAtSave, 300) << "paid in waweCompleted, before the save";
  EXPECT_EQ(w.saving.saveCount, 1);
}
