/*
 * Puts a purse in a small scene, runs one operation on it or a JSON save and restore, and checks
 * the amounts together with how often moneyChanged was raised. Starting amounts are written
 * straight into the fields before a handler subscribes, so they can't be mistaken for the
 * operation's own effect. The two parameterized suites push a table of cases through one body
 * each, and a new scene per case keeps amounts from carrying over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Shop/Purse.h"

using engine::Json;
using Kestrow::Shop::Purse;

namespace {

struct PurseScene {
  engine::Scene scene;
  // Members initialise in declaration order, so the scene must stay above this reference to a
  // component created in it.
  Purse& purse = scene.CreateObject("Player").AddComponent<Purse>();
};

struct OperationCase {
  const char* name;
  std::function<void(Purse&)> apply;
  // Expected amounts afterwards, counted from the 10 coins and 5 diamonds the test body sets;
  // changing that start shifts the whole table.
  double coin;
  int diamond;
};

class PurseOperation : public ::testing::TestWithParam<OperationCase> {};

}  // namespace

TEST_P(PurseOperation, ChangesTheAmountThenRaisesMoneyChangedOnce) {
  const OperationCase& c = GetParam();
  PurseScene s;
  s.purse.coin = 10;
  s.purse.diamond = 5;
  int raised = 0;
  double coinSeen = 0;
  int diamondSeen = 0;
  // Reading through the getters inside the handler catches a purse that raises the event before
  // storing: GainMoney(2.5) would then show 10 instead of 12.5.
  s.purse.moneyChanged.Subscribe([&] {
    ++raised;
    coinSeen = s.purse.GetMoney();
    diamondSeen = s.purse.GetDiamond();
  });

  c.apply(s.purse);

  EXPECT_EQ(raised, 1);
  EXPECT_DOUBLE_EQ(s.purse.GetMoney(), c.coin);
  EXPECT_EQ(s.purse.GetDiamond(), c.diamond);
  EXPECT_DOUBLE_EQ(coinSeen, c.coin) << "handlers see the new amount";
  EXPECT_EQ(diamondSeen, c.diamond);
}

// Amounts are not clamped: spending 12 of 10 coins leaves -2, and a gain of -4 takes the balance
// to 6.
INSTANTIATE_TEST_SUITE_P(
    Operations, PurseOperation,
    ::testing::Values(OperationCase{"GainFractionalCoins", [](Purse& p) { p.GainMoney(2.5); }, 12.5, 5},
                      OperationCase{"SpendPastTheBalance", [](Purse& p) { p.SpendMoney(12); }, -2, 5},
                      OperationCase{"NegativeGain", [](Purse& p) { p.GainMoney(-4); }, 6, 5},
                      OperationCase{"GainDiamonds", [](Purse& p) { p.GainDiamond(3); }, 10, 8},
                      OperationCase{"SpendDiamonds", [](Purse& p) { p.SpendDiamond(2); }, 10, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Purse, SaveRecordHoldsDiamondThenCoinAndReadsBackExactly) {
  PurseScene s;
  s.purse.coin = 1500000.25;
  s.purse.diamond = 7;

  Json state = s.purse.CaptureAsJToken();

  ASSERT_TRUE(state.is_object());
  ASSERT_EQ(state.size(), 2u);
  // Key order is part of the record; an alphabetical object would put coin first.
  EXPECT_EQ(state.begin().key(), "diamond");
  EXPECT_TRUE(state["diamond"].is_number_integer());
  EXPECT_EQ(state["diamond"].get<int>(), 7);
  EXPECT_EQ(state["coin"].get<double>(), 1500000.25);

  PurseScene other;
  // Going through text covers number formatting too: output cut to six significant digits would
  // lose the .25.
  other.purse.RestoreFromJToken(Json::parse(state.dump(2)));
  EXPECT_EQ(other.purse.GetMoney(), 1500000.25);
  EXPECT_EQ(other.purse.GetDiamond(), 7);
}

TEST(Purse, RestoreReadsTheMembersThereAndRaisesNothing) {
  PurseScene s;
  s.purse.coin = 3;
  s.purse.diamond = 4;
  int raised = 0;
  s.purse.moneyChanged.Subscribe([&] { ++raised; });

  s.purse.RestoreFromJToken(Json{{"coin", 42.5}});
  EXPECT_EQ(s.purse.GetMoney(), 42.5);
  EXPECT_EQ(s.purse.GetDiamond(), 4) << "a missing member keeps its amount";

  s.purse.RestoreFromJToken(Json{{"diamond", 9}});
  EXPECT_EQ(s.purse.GetMoney(), 42.5);
  EXPECT_EQ(s.purse.GetDiamond(), 9);
  EXPECT_EQ(raised, 0);
}

namespace {
struct BadStateCase {
  const char* name;
  const char* json;
};
class PurseBadState : public ::testing::TestWithParam<BadStateCase> {};
}  // namespace

// Values from a save file are checked: a wrong one keeps the current amount and says so.
TEST_P(PurseBadState, KeepsTheCurrentAmountsAndLogs) {
  PurseScene s;
  s.purse.coin = 11;
  s.purse.diamond = 2;
  engine::LogCapture log;

  s.purse.RestoreFromJToken(Json::parse(GetParam().json));

  EXPECT_EQ(s.purse.GetMoney(), 11);
  EXPECT_EQ(s.purse.GetDiamond(), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Purse")) << GetParam().json;
}

// Three thousand million lies outside a 32-bit int, whose maximum is 2147483647, and a quoted "7"
// is refused rather than converted.
INSTANTIATE_TEST_SUITE_P(
    BadStates, PurseBadState,
    ::testing::Values(BadStateCase{"NotAnObject", "[1, 2]"}, BadStateCase{"NumberState", "12"},
                      BadStateCase{"CoinAsText", R"({"coin": "lots"})"},
                      BadStateCase{"CoinNull", R"({"coin": null})"},
                      BadStateCase{"DiamondFraction", R"({"diamond": 2.5})"},
                      BadStateCase{"DiamondAsText", R"({"diamond": "7"})"},
                      BadStateCase{"DiamondTooLarge", R"({"diamond": 3000000000})"},
                      BadStateCase{"DiamondTooSmall", R"({"diamond": -3000000000})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Purse, AcceptsAWholeDiamondCountWrittenAsAFraction) {
  PurseScene s;
  // 7.0 parses as a floating-point number, so the whole value decides, not the JSON type; 2.5 is
  // refused.
  s.purse.RestoreFromJToken(Json::parse(R"({"diamond": 7.0, "coin": 5})"));
  EXPECT_EQ(s.purse.GetDiamond(), 7);
  EXPECT_EQ(s.purse.GetMoney(), 5);
}
