// The battle statistics on a small fixture battle: damage per instigator as Health takes it,
// kills, coins by source, and what a closed record still takes in.
#include <gtest/gtest.h>

#include "game/Reward/CoinGiver.h"
#include "game/Stats/BattleStatistics.h"
#include "game/UI/BattleReportText.h"
#include "game/reward/RewardWorld.h"

using Kestrow::Stats::BattleStatistics;
using Kestrow::Stats::Health;
using Kestrow::Stats::IncomeSource;
using Kestrow::UI::Languages;

namespace {

// The reward world with the statistics on the controller and two characters that can hit.
class StatisticsWorld : public reward_test::RewardWorld {
 public:
  BattleStatistics& statistics = controllerObject.AddComponent<BattleStatistics>();
  engine::GameObject& flame = scene.CreateObject("FlameEnt");
  engine::GameObject& knight = scene.CreateObject("KnightEnt");
  engine::GameObject& orc = scene.CreateObject("Orc");

  StatisticsWorld() {
    orc.SetTag("Enemy");
    goblinScaling.baseValues.health = 100;
    GiveGoblinsDrops();
    Begin();
    controller.waweStarted.Raise();  // a battle begins: the record opens at the wave's number
  }
  Health& Goblin() { return *SpawnGoblin().GetComponent<Health>(); }
};

}  // namespace

TEST(BattleStatistics, DamageIsTheHealthEachCharacterTookOffAndEveryKillCountsOnce) {
  StatisticsWorld w;
  ASSERT_EQ(w.statistics.report().wave, w.controller.GetCurrentWawe());
  Health& first = w.Goblin();
  first.TakeDamage(&w.flame, 30);
  first.TakeDamage(&w.knight, 50);
  first.TakeDamage(&w.flame, 70);   // only 20 were left: the overkill is nobody's damage
  first.TakeDamage(&w.knight, 10);  // a hit on the dying goblin takes nothing and kills nothing
  Health& second = w.Goblin();
  second.TakeDamage(&w.orc, 1000);     // a wind throw or a falling car: a kill, but no character's
  Health& third = w.Goblin();
  third.TakeDamage(nullptr, 40, engine::Color{0, 1, 0, 1}, 0.1f);  // the poison area's overload
  third.TakeDamage(&w.knight, 60, engine::Color{0, 1, 0, 1}, 0.1f);

  const auto& r = w.statistics.report();
  EXPECT_EQ(r.enemiesDefeated, 3);
  ASSERT_EQ(r.damage.size(), 2u) << "enemies and hits without a source own no line";
  EXPECT_EQ(r.damage[0].className, "FlameEnt");
  EXPECT_DOUBLE_EQ(r.damage[0].damage, 50);
  EXPECT_EQ(r.damage[1].className, "KnightEnt");
  EXPECT_DOUBLE_EQ(r.damage[1].damage, 110);
  auto top = r.TopDealers(5);
  EXPECT_EQ(top[0].className, "KnightEnt") << "biggest first";

  // The tower and summons are not enemies: what they suffer is not damage dealt.
  w.towerHealth.TakeDamage(&w.orc, 10);
  EXPECT_EQ(w.statistics.report().damage.size(), 2u);
  EXPECT_EQ(w.statistics.report().enemiesDefeated, 3);
}

TEST(BattleStatistics, CoinsAreKeptBySourceAndAClosedRecordStillTakesIncomeButNoHits) {
  StatisticsWorld w;
  const double before = w.purse.GetMoney();
  w.Goblin().TakeDamage(&w.flame, 1000);
  w.StepSeconds(0.5);  // the death sequence raises dropMoney
  const double dropped = w.purse.GetMoney() - before;
  ASSERT_GT(dropped, 0);
  EXPECT_DOUBLE_EQ(w.statistics.report().coins[int(IncomeSource::Drops)], dropped);

  w.statistics.Finish(true);
  w.Goblin().TakeDamage(&w.flame, 1000);
  auto& giver = w.scene.CreateObject("Giver").AddComponent<Kestrow::Reward::CoinGiver>();
  giver.coinReward = 500;
  w.Step();
  w.controller.waweCompleted.Raise();  // the giver pays after the battle, as the menu returns

  const auto& r = w.statistics.report();
  EXPECT_TRUE(r.finished);
  EXPECT_EQ(r.enemiesDefeated, 1) << "hits after the battle's end are not its";
  EXPECT_DOUBLE_EQ(r.damage[0].damage, 100);
  EXPECT_DOUBLE_EQ(r.coins[int(IncomeSource::Givers)], 500) << "but what it pays late still belongs to it";

  w.controller.waweStarted.Raise();
  EXPECT_EQ(w.statistics.report().TotalCoins(), 0) << "the next battle opens a fresh record";
  EXPECT_TRUE(w.statistics.report().damage.empty());
}

TEST(BattleReportText, TheFiguresReadTheSameInBothLanguages) {
  Kestrow::Stats::BattleReport r;
  r.wave = 10;
  r.won = false;
  r.duration = 83.9f;
  r.enemiesDefeated = 42;
  r.coins[int(IncomeSource::Drops)] = 1200;
  r.coins[int(IncomeSource::Givers)] = 500;
  r.boxesDropped = 1;
  struct Case {
    Languages language;
    const char *title, *wave, *coinSources, *diamondSources;
  } cases[] = {
      {Languages::English, "DEFEAT", "Wave 10 lost", "drops 1.200  \u00b7  givers 500", "1 reward box"},
      {Languages::Turkish, "YEN\u0130LG\u0130", "Dalga 10 kaybedildi", "ganimet 1.200  \u00b7  hediye 500",
       "1 \u00f6d\u00fcl kutusu"},
  };
  for (const Case& c : cases) {
    auto t = Kestrow::UI::MakeBattleReportText(r, c.language);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.wave, c.wave);
    EXPECT_EQ(t.time, "1:23");
    EXPECT_EQ(t.enemies, "42");
    EXPECT_EQ(t.coins, "+1.700");
    EXPECT_EQ(t.coinSources, c.coinSources);
    EXPECT_EQ(t.diamondSources, c.diamondSources) << "no diamonds: only the box is mentioned";
  }
  struct Duration {
    float seconds;
    const char* shown;
  } durations[] = {{0, "0:00"}, {59.99f, "0:59"}, {3725, "1:02:05"}, {-3, "0:00"}, {NAN, "0:00"}};
  for (const Duration& d : durations) EXPECT_EQ(Kestrow::UI::FormatBattleDuration(d.seconds), d.shown);
  EXPECT_EQ(Kestrow::UI::CharacterDisplayName("KnightEnt", Languages::Turkish), "\u015e\u00f6valye Enti");
  EXPECT_EQ(Kestrow::UI::CharacterDisplayName("GoblinCaptain", Languages::English), "Goblin Captain")
      << "a class without its own name is split at its capitals";
}
