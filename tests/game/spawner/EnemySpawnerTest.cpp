/*
 * Runs battles frame by frame and checks which enemies the spawner sends, when they come and what
 * lets the battle end. A test shapes the plan first and then starts the battle, because the
 * running spawner is a clone that works on its own copy of the waves. The usual path is to step
 * until the state is WAITING, when sending is over, and then to kill, hide or destroy enemies and
 * count the frames until isGameMode drops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/MiniBossesSO.h"
#include "game/Spawner/ThemeEnemySpawner.h"
#include "game/core/BattleWorld.h"

using engine::GameObject;
using engine::Json;
using Kestrow::BossType;
using Kestrow::Spawner::EnemySpawner;
using Kestrow::Stats::CharacterClass;
using spine_test::BattleWorld;
using spine_test::kFrame;

namespace {

using State = EnemySpawner::SpawnState;

// Starts a battle on the world's plan and returns its running spawner.
EnemySpawner& StartBattle(BattleWorld& w) {
  w.Begin();
  w.controller.StartGame();
  w.Step();
  // RunningSpawner returns null when no battle runs, so the dereference relies on StartGame and
  // the step before it. What comes back is the clone, not the template behind w.plan.
  return *w.RunningSpawner();
}

// Names of the enemies that appeared, in order, while stepping until the spawner waits.
struct Arrival {
  std::string name;
  float x;
  double time;
};
std::vector<Arrival> RecordArrivals(BattleWorld& w, EnemySpawner& spawner) {
  std::vector<Arrival> arrivals;
  std::set<const GameObject*> seen;
  // The limit of 3840 steps ends the loop even if the spawner never waits, so a stuck wave fails
  // in the caller's checks instead of hanging.
  for (int i = 0; i < 64 * 60 && spawner.state != State::WAITING; ++i) {
    w.Step();
    // insert reports true only for a pointer not met before, so an enemy is recorded once, on the
    // first frame it is listed. Several arriving in one frame keep the order of Enemies().
    for (GameObject* e : w.Enemies())
      if (seen.insert(e).second) arrivals.push_back({e->name(), e->transform().position().x, w.scene.time().time});
  }
  return arrivals;
}

}  // namespace

TEST(EnemySpawner, TeamsFollowTheirRhythmAndTheTotalTime) {
  BattleWorld w;
  // Two teams of three: 2 x (3 x 0.25 + 1) = 3.5 s of sending after a 0.5 s countdown.
  w.plan.wawes = {BattleWorld::MakeWawe(0.25f, 0.5f, {BattleWorld::MakeGroup(w.goblin, 2, 3, 1)})};
  EnemySpawner& spawner = StartBattle(w);
  EXPECT_FLOAT_EQ(spawner.totalWaweTime, 0.5f + 3.5f);
  EXPECT_FLOAT_EQ(w.waveBar.maxValue(), 4);

  double started = -1, finished = -1;
  std::vector<double> arrivals;
  size_t seen = 0;
  while (spawner.state != State::WAITING && w.scene.time().time < 30) {
    w.Step();
    // Set before the arrivals of the same frame are read, so the first enemy gets time 0;
    // afterwards it would be measured from the -1 marker.
    if (started < 0 && spawner.state == State::SPAWNING) started = w.scene.time().time;
    // Relies on the list only growing, which holds here because nothing is killed while the teams
    // come.
    while (w.Enemies().size() > seen) {
      arrivals.push_back(w.scene.time().time - started);
      ++seen;
    }
  }
  finished = w.scene.time().time;
  EXPECT_DOUBLE_EQ(finished - started, 3.5);
  // The first team comes at 0, 0.25 and 0.5; its last 0.25 s interval and the 1 s pause put the
  // second at 1.75. The last enemy at 2.25 plus the same 1.25 s gives the 3.5 s above.
  EXPECT_EQ(arrivals, (std::vector<double>{0, 0.25, 0.5, 1.75, 2, 2.25}));
  EXPECT_EQ(spawner.wawes[0].enemies[0].waweAmount, 0) << "the clone consumes its own copy of the plan";
  EXPECT_EQ(w.plan.wawes[0].enemies[0].waweAmount, 2) << "the template stays untouched";

  // The wave time ran down with the plan and stops once the spawner waits.
  EXPECT_NEAR(spawner.waweTime, 0, 3 * kFrame);
  float timeAtWait = spawner.waweTime;
  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(spawner.waweTime, timeAtWait);
  // The countdown may end slightly below zero, but the bar stops at 0.
  EXPECT_FLOAT_EQ(w.waveBar.value(), std::max(timeAtWait, 0.0f));
}

TEST(EnemySpawner, GroupsAreDrawnInRandomOrderUntilEveryTeamIsSent) {
  // Three goblin teams and two orc teams of one enemy each can come in 10 different orders. Fixed
  // seeds make the twelve rounds repeatable, and more than two distinct orders must turn up.
  std::set<std::string> orders;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    BattleWorld w;
    auto& orcScaling = spine_test::MakeScaling(w.db, "stats/orc", 10);
    GameObject& orc = w.MakeEnemyTemplate("enemies/orc", CharacterClass::Orc, orcScaling);
    w.plan.wawes = {BattleWorld::MakeWawe(0, 0, {BattleWorld::MakeGroup(w.goblin, 3, 1, 0.25f),
                                                 BattleWorld::MakeGroup(orc, 2, 1, 0.25f)})};
    w.Begin();
    // Seeded after the world is set up and just before the start, so the setup cannot use up draws
    // from the sequence.
    engine::Random().Seed(seed);
    w.controller.StartGame();
    w.Step();
    std::string order;
    for (const Arrival& a : RecordArrivals(w, *w.RunningSpawner())) order += a.name == "orc" ? 'O' : 'G';
    EXPECT_EQ(std::count(order.begin(), order.end(), 'G'), 3) << order;
    EXPECT_EQ(std::count(order.begin(), order.end(), 'O'), 2) << order;
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 2u) << "the order of the teams is drawn, not fixed";
}

TEST(EnemySpawner, AMiniBossOnlyLeadsATeamAndMatchesItsKind) {
  BattleWorld w;
  auto& orcScaling = spine_test::MakeScaling(w.db, "stats/orc", 10);
  auto& bossScaling = spine_test::MakeScaling(w.db, "stats/boss", 40);
  GameObject& orcBoss = w.MakeEnemyTemplate("enemies/orc-boss", CharacterClass::Orc, orcScaling);
  GameObject& goblinBoss = w.MakeEnemyTemplate("enemies/goblin-boss", CharacterClass::Goblin, bossScaling);
  auto& miniBosses = w.db.CreateAsset<Kestrow::MiniBossesSO>("spawner/minibosses");
  // Both bosses share the tier, so only the character class can keep the orc boss out of a goblin
  // team.
  miniBosses.bossData = {{&orcBoss, BossType::SecondLevel, 25}, {&goblinBoss, BossType::SecondLevel, 25}};
  w.plan.miniBossData = &miniBosses;
  auto leader = BattleWorld::MakeGroup(w.goblin, 2, 3, 0.5f);
  leader.hasMiniBoss = true;
  // Certain for each team, which makes the expected list below exact.
  leader.bossChance = 100;
  // No third-tier goblin exists: those teams come one enemy short.
  auto shortTeam = leader;
  shortTeam.bossType = BossType::ThirdLevel;
  w.plan.wawes = {BattleWorld::MakeWawe(0.25f, 0, {leader}), BattleWorld::MakeWawe(0.25f, 0, {shortTeam})};
  EnemySpawner& spawner = StartBattle(w);

  std::vector<std::string> names;
  std::vector<float> xs;
  for (const Arrival& a : RecordArrivals(w, spawner)) {
    names.push_back(a.name);
    xs.push_back(a.x);
  }
  // The boss takes the first of three places, so the first wave gives boss, goblin, goblin twice.
  // The second wave leaves that place empty: two teams of two goblins, ten arrivals in all.
  EXPECT_EQ(names, (std::vector<std::string>{"goblin-boss", "goblin", "goblin", "goblin-boss", "goblin", "goblin",
                                             "goblin", "goblin", "goblin", "goblin"}));
  EXPECT_FLOAT_EQ(xs[0], w.plan.xPointBoss);
  EXPECT_FLOAT_EQ(xs[1], w.plan.xPointEnt);
}

TEST(EnemySpawner, TheBattleEndsOneFrameAfterTheLastEnemyDies) {
  BattleWorld w;
  EnemySpawner& spawner = StartBattle(w);
  ASSERT_TRUE(w.StepUntil([&] { return spawner.state == State::WAITING; }));
  w.Step(5);
  EXPECT_TRUE(w.controller.isGameMode) << "two goblins still stand";
  w.KillEnemies();
  // The first step after the kill only starts the finish; the second ends game mode and moves the
  // index from 0 to 1. One more step is allowed for the clone to go and the UI to follow.
  w.Step();
  EXPECT_TRUE(w.controller.isGameMode);
  w.Step();
  EXPECT_FALSE(w.controller.isGameMode);
  EXPECT_EQ(w.controller.currentEnemySpawnerIndex, 1);
  w.Step();
  EXPECT_EQ(w.RunningSpawner(), nullptr);
  EXPECT_EQ(w.ui.currentSpawner.get(), nullptr);
  EXPECT_EQ(w.ui.currentSpawnerIndex, 1);
}

TEST(EnemySpawner, AnEnemyGoneWithoutDyingDoesNotHoldTheWave) {
  BattleWorld w;
  EnemySpawner& spawner = StartBattle(w);
  ASSERT_TRUE(w.StepUntil([&] { return spawner.state == State::WAITING; }));
  w.Step(5);  // both goblins are on record as alive
  // Destroying skips the health component, so no death happens and the spawner has to notice that
  // the object is gone.
  for (GameObject* e : w.Enemies()) w.scene.Destroy(*e);
  EXPECT_TRUE(w.StepUntil([&] { return !w.controller.isGameMode; }, 0.25));
}

// An enemy out of sight (deactivated, or destroyed but not yet gone) counts as what it was
// last seen as; one of two goblins hidden and brought back keeps its own record.
TEST(EnemySpawner, AHiddenEnemyCountsAsLastSeenUntilItComesBack) {
  BattleWorld w;
  EnemySpawner& spawner = StartBattle(w);
  ASSERT_TRUE(w.StepUntil([&] { return spawner.state == State::WAITING; }));
  w.Step(2);
  std::vector<GameObject*> goblins = w.Enemies();
  ASSERT_EQ(goblins.size(), 2u);
  goblins[0]->SetActive(false);  // seen alive last
  goblins[1]->GetComponent<Kestrow::Stats::Health>()->TakeDamage(nullptr, 1e9);
  // Far more than the two frames a finish takes, so game mode would have ended by now if the
  // hidden goblin were ignored.
  w.Step(30);
  EXPECT_TRUE(w.controller.isGameMode) << "the hidden goblin was alive when last seen";
  goblins[0]->SetActive(true);
  goblins[0]->GetComponent<Kestrow::Stats::Health>()->TakeDamage(nullptr, 1e9);
  EXPECT_TRUE(w.StepUntil([&] { return !w.controller.isGameMode; }, 0.25));
}

TEST(EnemySpawner, ABossWaveEndsOnlyAfterTheBossCameAndFell) {
  BattleWorld w;
  auto& bossScaling = spine_test::MakeScaling(w.db, "stats/boss", 1000);
  GameObject& bossTemplate = w.MakeEnemyTemplate("enemies/boss", CharacterClass::Demon, bossScaling);
  w.forest.bosses = {{&bossTemplate}};
  w.plan.hasBoss = true;
  w.plan.bossCountdown = 1;
  // Switched off first, so that finding it active later proves the boss's arrival showed it.
  w.bossBarObject.SetActive(false);
  EnemySpawner& spawner = StartBattle(w);
  ASSERT_TRUE(w.StepUntil([&] { return spawner.state == State::WAITING; }));
  w.KillEnemies();
  // Stops two frames short of the 1 s boss countdown, with the ordinary enemies already dead: an
  // empty field alone must not end the battle. The next two steps complete the second and bring
  // the boss.
  w.StepSeconds(1 - 2 * kFrame);
  EXPECT_TRUE(w.controller.isGameMode);
  EXPECT_FALSE(spawner.boss);
  w.Step(2);
  ASSERT_TRUE(spawner.boss);
  EXPECT_EQ(spawner.boss->transform().position(), engine::Vec2(w.plan.xPointEnt, 0));
  EXPECT_TRUE(w.bossBarObject.activeSelf());
  EXPECT_FLOAT_EQ(w.bossBar.maxValue(), 1000);

  spawner.boss->GetComponent<Kestrow::Stats::Health>()->TakeDamage(nullptr, 250.6);
  w.Step();
  // 1000 - 250.6 = 749.4: the bar keeps the fraction while the text shows a whole number.
  EXPECT_FLOAT_EQ(w.bossBar.value(), 749.4f);
  EXPECT_EQ(w.bossBarText.text, "749");
  EXPECT_TRUE(w.controller.isGameMode);
  w.bossBarText.text = "";  // whoever wrote over it, the next frame shows the figure again
  w.Step();
  EXPECT_EQ(w.bossBarText.text, "749");
  spawner.boss->GetComponent<Kestrow::Stats::Health>()->TakeDamage(nullptr, 100);
  w.Step();
  EXPECT_EQ(w.bossBarText.text, "649");

  w.KillEnemies();
  // The boss's fall takes two frames as well: the bar is hidden on the first, and the battle ends
  // on the second.
  w.Step();
  EXPECT_FALSE(w.bossBarObject.activeSelf());
  w.Step();
  EXPECT_FALSE(w.controller.isGameMode);
}

TEST(EnemySpawner, AfterTheTowerFellTheFinishNeitherReturnsNorGrows) {
  BattleWorld w;
  EnemySpawner& spawner = StartBattle(w);
  int completed = 0;
  w.controller.waweCompleted.Subscribe([&] { ++completed; });
  ASSERT_TRUE(w.StepUntil([&] { return spawner.state == State::WAITING; }));
  w.KillEnemies();
  w.Step();  // the finish has started and waits a frame
  w.towerHealth.TakeDamage(nullptr, 1e9);
  w.controller.LoadMenu(false, false);
  // A pending finish needs only one more frame, so three seconds would expose one that survived
  // LoadMenu. Completion was announced once, but the index, the diamonds and the goblins' health
  // rate must stay as they were.
  w.StepSeconds(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(w.controller.currentEnemySpawnerIndex, 0);
  EXPECT_EQ(w.purse.diamond, 0);
  EXPECT_DOUBLE_EQ(w.goblinScaling.GetHealthRate(), 1);
}

TEST(EnemySpawner, ThemeEnemyComesOnceAtARandomMomentOfTheWave) {
  BattleWorld w;
  GameObject& themeEnemy = w.MakeEnemyTemplate("enemies/theme", CharacterClass::ForestEnemy, w.goblinScaling);
  // The 30 s countdown keeps the ordinary goblin away for the whole test, so the theme enemy is
  // the only one that can be counted.
  w.plan.wawes = {BattleWorld::MakeWawe(0, 30, {BattleWorld::MakeGroup(w.goblin, 1, 1, 1)})};
  w.Begin();
  GameObject& clone = w.scene.Instantiate(w.spawnerTemplate);
  auto& theme = clone.AddComponent<Kestrow::Spawner::ThemeEnemySpawner>();
  // Configured before the clone is activated, so the settings are there on its first frame.
  theme.ConfigureThemeEnemy(2, &themeEnemy);
  clone.SetActive(true);
  // Just past the 2 s window, so whatever moment was drawn has gone by; the extra second later
  // shows that it does not come again.
  w.StepSeconds(2.1);
  std::vector<GameObject*> themed;
  for (GameObject* e : w.Enemies())
    if (e->name() == "theme") themed.push_back(e);
  ASSERT_EQ(themed.size(), 1u);
  EXPECT_LE(theme.spawningTime, 2);
  EXPECT_FLOAT_EQ(themed[0]->transform().position().x, w.plan.xPointEnt);
  EXPECT_FLOAT_EQ(themed[0]->transform().position().y, clone.GetComponent<EnemySpawner>()->yLocation);
  w.StepSeconds(1);
  EXPECT_EQ(w.Enemies().size(), 1u);
}

TEST(EnemySpawner, ContentWithoutSubWavesIsRefusedAtLoad) {
  Kestrow::RegisterGameTypes();
  engine::AssetDatabase db;
  db.AddTemplateJson("spawner/empty", Json::parse(R"({"components": [
      {"type": "Kestrow.Spawner.EnemySpawner", "wawes": []}]})"));
  EXPECT_FALSE(db.Resolve());
  ASSERT_EQ(db.errors().size(), 1u);
  // The path points at the component by its index in the template, so the faulty entry can be
  // found in the content.
  EXPECT_EQ(db.errors()[0].path, "/components/0");
  EXPECT_NE(db.errors()[0].message.find("sub-wave"), std::string::npos) << db.ErrorReport();
}
