/*
 * Drives ShowHideGameobjects through the cycle of menu and battle inside a BattleWorld. Begin
 * brings up the menu, StartGame clears the field and clones a spawner, and LoadMenu ends the
 * battle in steps spread over 2.5 s of game time. Tests prepare the controller or the pass panel
 * first, advance the scene, then read the purse, save count, mixer and scene. Where the order
 * inside one call matters, an event subscriber records the state at that moment. The remaining
 * tests cover enemy growth, theme enemies, save records, fades and timed texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Combat/CooldownStore.h"
#include "game/Combat/Projectile.h"
#include "game/Spawner/ThemeEnemySpawner.h"
#include "game/Stats/EnemyUpgradeSystem.h"
#include "game/Stats/Progression.h"
#include "game/core/BattleWorld.h"

using engine::GameObject;
using engine::Json;
using Kestrow::Spawner::EnemySpawner;
using spine_test::BattleWorld;
using spine_test::kFrame;

namespace {

// The object has just a name and a tag, with no gameplay component. A leftover "Projectile"
// therefore lacks the Projectile component, and the clean-up still has to recognise it.
GameObject& Leftover(engine::Scene& scene, const char* tag) {
  GameObject& o = scene.CreateObject(tag);
  o.SetTag(tag);
  return o;
}

}  // namespace

TEST(ShowHideGameobjects, StartsInTheMenu) {
  BattleWorld w;
  w.slotButton.buttonMode = Kestrow::ButtonMode::Ability;
  // Both objects, like the button mode above, start opposite to what the menu needs, so the checks
  // below fail if the start leaves them untouched.
  w.battleOnly.SetActive(true);
  w.menuOnly.SetActive(false);
  w.Begin();

  EXPECT_FALSE(w.controller.isGameMode);
  EXPECT_TRUE(w.controller.isInMenu);
  EXPECT_FALSE(w.controller.isSaveable) << "no save on pause before the first battle has ended";
  EXPECT_FALSE(w.battleOnly.activeSelf());
  EXPECT_TRUE(w.menuOnly.activeSelf());
  EXPECT_EQ(w.slotButton.buttonMode, Kestrow::ButtonMode::Buying);
  EXPECT_EQ(engine::DefaultKeyValueStore().GetString("isHitEffectAvailable"), "true");
  EXPECT_EQ(w.controller.upgradeButtonPanel.get(), &w.upgradePanel) << "found once the canvas was set up";

  // The shop's pages close a moment after the start.
  w.StepSeconds(0.75);
  EXPECT_TRUE(w.shopEntry.activeSelf());
  // The two checks bracket the delay: the page is still open after 0.75 s and closed by 0.85 s.
  w.StepSeconds(0.1);
  EXPECT_FALSE(w.shopEntry.activeSelf());
}

TEST(ShowHideGameobjects, KeepsAStoredHitEffectSetting) {
  spine_test::TempKeyValueStore store;
  // Written before the component is added, so a start that stored its default "true"
  // unconditionally would overwrite it. The scene is never stepped, so this covers what happens
  // while the component is being added.
  engine::DefaultKeyValueStore().SetString("isHitEffectAvailable", "false");
  engine::Scene scene;
  scene.CreateObject("GameController").AddComponent<Kestrow::Core::ShowHideGameobjects>();
  EXPECT_EQ(engine::DefaultKeyValueStore().GetString("isHitEffectAvailable"), "false");
}

TEST(ShowHideGameobjects, StartGameClearsTheFieldAndStartsTheWave) {
  BattleWorld w;
  auto& table = w.db.CreateAsset<Kestrow::Stats::Progression>("stats/progression");
  // The 6 is the FlameEnt cooldown that the automatic ability is expected to show once the battle
  // starts.
  table.characterClasses = {{Kestrow::Stats::CharacterClass::FlameEnt, "flame", {{Kestrow::Stats::Stat::CooldownTime, {6}}}}};
  auto& autoAbility = w.db.CreateAsset<Kestrow::Ability::Ability>("abilities/auto");
  autoAbility.isManuel = false;
  auto& manualAbility = w.db.CreateAsset<Kestrow::Ability::Ability>("abilities/manual");
  // Builds a character whose cooldown depends on two switches: whether its ability is manual and
  // whether its store is an automatic summoner. The three calls below cover one plain automatic
  // case and one exception for each switch.
  auto makeCharacter = [&](const char* name, Kestrow::Ability::Ability& ability, bool summonerAuto) {
    GameObject& o = w.scene.CreateObject(name);
    o.AddComponent<Kestrow::Ability::CurrentAbility>().ability = &ability;
    o.AddComponent<Kestrow::Combat::CooldownStore>().isSummonerAuto = summonerAuto;
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.progression = &table;
    stats.characterClass = Kestrow::Stats::CharacterClass::FlameEnt;
    return o.GetComponent<Kestrow::Combat::CooldownStore>();
  };
  auto* autoStore = makeCharacter("auto", autoAbility, false);
  auto* manualStore = makeCharacter("manual", manualAbility, false);
  auto* summonerStore = makeCharacter("summoner", autoAbility, true);
  GameObject& oldEnemy = Leftover(w.scene, "Enemy");
  GameObject& oldProjectile = Leftover(w.scene, "Projectile");
  GameObject& oldSummon = Leftover(w.scene, "Summon");
  engine::Handle<GameObject> enemyHandle(oldEnemy), projectileHandle(oldProjectile), summonHandle(oldSummon);
  w.Begin();
  // Waits past the moment when the start closes the shop pages by itself, so that the page
  // reopened below can be closed by StartGame alone.
  w.StepSeconds(1);
  // The tower must be damaged beforehand, or the 500 points seen later would not prove that
  // StartGame heals it.
  w.towerHealth.TakeDamage(nullptr, 200);
  w.shopEntry.SetActive(true);

  struct Seen {
    bool inMenu, gameMode, spawnerRunning, battleShown, menuHidden, upgradeHidden;
    Kestrow::ButtonMode mode;
    double towerHealth;
  } seen{};
  int started = 0;
  // The snapshot is taken inside the event because checks made after StartGame returns could not
  // tell whether the field was ready before waweStarted or only after it.
  w.controller.waweStarted.Subscribe([&] {
    ++started;
    EnemySpawner* spawner = w.RunningSpawner();
    seen = {w.controller.isInMenu, w.controller.isGameMode, spawner != nullptr && spawner->gameObject().activeSelf(),
            w.battleOnly.activeSelf(), !w.menuOnly.activeSelf(), !w.upgradePanel.activeSelf(),
            w.slotButton.buttonMode, w.towerHealth.GetHealthPoints()};
  });
  w.controller.StartGame();

  ASSERT_EQ(started, 1);
  EXPECT_FALSE(seen.inMenu);
  EXPECT_TRUE(seen.gameMode);
  EXPECT_TRUE(seen.spawnerRunning) << "the spawner is cloned, configured and active before waweStarted";
  EXPECT_TRUE(seen.battleShown);
  EXPECT_TRUE(seen.menuHidden);
  EXPECT_TRUE(seen.upgradeHidden);
  EXPECT_EQ(seen.mode, Kestrow::ButtonMode::Ability);
  EXPECT_DOUBLE_EQ(seen.towerHealth, 500);
  EXPECT_FALSE(w.controller.isSaveable);
  EXPECT_FALSE(w.shopEntry.activeSelf());
  EXPECT_FLOAT_EQ(autoStore->GetTimeRemaining(&autoAbility), 6) << "automatic abilities start cooling down";
  EXPECT_FLOAT_EQ(manualStore->GetTimeRemaining(&manualAbility), 0) << "manual ones are ready at once";
  EXPECT_FLOAT_EQ(summonerStore->GetTimeRemaining(&autoAbility), 0) << "auto summoners are not pre-charged";

  // The old objects disappear at the end of a frame, so their handles are checked after one Step,
  // not straight after StartGame.
  w.Step();
  EXPECT_FALSE(enemyHandle);
  EXPECT_FALSE(projectileHandle);
  EXPECT_FALSE(summonHandle);
  EnemySpawner* spawner = w.RunningSpawner();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->waweSlider.get(), &w.waveBar);
  EXPECT_EQ(spawner->passedWaveAmount, 1);
  EXPECT_FALSE(spawner->isPowerfulWave);
}

TEST(ShowHideGameobjects, TheReturnToTheMenuRunsThreeTimedSteps) {
  BattleWorld w;
  w.Begin();
  w.controller.StartGame();
  w.Step();
  // Doubled so that the reset to 1 is visible. The reset also matters for the waits below, which
  // count game time at normal speed.
  w.scene.time().timeScale = 2;
  // Created after StartGame, whose own clean-up is already over, so its removal must come from
  // LoadMenu.
  GameObject& enemy = Leftover(w.scene, "Enemy");
  engine::Handle<GameObject> enemyHandle(enemy);
  std::vector<std::string> journal;
  // Each entry stores the state at the moment of the event; to_string turns the bool into 0 or 1.
  // The expected journal thus fixes the order: waweCompleted first, with nothing saved and the
  // menu not back, then the save, then the success event.
  w.controller.waweCompleted.Subscribe([&] {
    journal.push_back("completed saves=" + std::to_string(w.saving.saveCount) +
                      " inMenu=" + std::to_string(w.controller.isInMenu));
  });
  w.controller.waveCompletedSuccessfully.Subscribe([&] {
    journal.push_back("success saves=" + std::to_string(w.saving.saveCount) +
                      " passed=" + std::to_string(w.controller.passedWaveAmount));
  });

  w.controller.LoadMenu(true, false);
  // Step 1, at once.
  EXPECT_FALSE(w.controller.isGameMode);
  EXPECT_EQ(w.scene.time().timeScale, 1);
  EXPECT_EQ(w.controller.currentEnemySpawnerIndex, 1);
  EXPECT_EQ(w.purse.diamond, 2);
  EXPECT_FALSE(w.battleOnly.activeSelf());
  EXPECT_FALSE(w.bossBarObject.activeSelf());
  w.Step();
  EXPECT_FALSE(enemyHandle);
  EXPECT_EQ(w.RunningSpawner(), nullptr);
  EXPECT_NE(w.scene.Find("victory"), nullptr);

  // Step 3 comes 2.5 s after the call; until then the menu is not back.
  w.StepSeconds(2.5 - 2 * kFrame);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(w.menuOnly.activeSelf());
  EXPECT_FALSE(w.controller.isInMenu);
  w.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"completed saves=0 inMenu=0", "success saves=1 passed=1"}));
  EXPECT_TRUE(w.menuOnly.activeSelf());
  EXPECT_TRUE(w.upgradePanel.activeSelf());
  EXPECT_TRUE(w.controller.isInMenu);
  EXPECT_TRUE(w.controller.isSaveable);
  EXPECT_EQ(w.slotButton.buttonMode, Kestrow::ButtonMode::Buying);
  EXPECT_FLOAT_EQ(w.waveBar.value(), w.waveBar.maxValue());
}

// won and stopped are the arguments passed to LoadMenu; the other fields are the expected results.
// indexStep counts from the starting index 3, so a win ends at 4 and the other outcomes stay at 3.
struct OutcomeCase {
  const char* name;
  bool won;
  bool stopped;
  int indexStep;
  int diamonds;
  const char* panel;  // the panel cloned, or null
  int saves;
  int successes;
  const char* jingle;  // the one-shot sound played, or null
};

class BattleOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(BattleOutcome, PaysSavesAndRaisesAsTheOutcomeAsks) {
  const OutcomeCase& c = GetParam();
  BattleWorld w;
  w.Begin();
  w.controller.currentEnemySpawnerIndex = 3;
  w.controller.StartGame();
  w.Step();
  int completed = 0, successes = 0;
  w.controller.waweCompleted.Subscribe([&] { ++completed; });
  w.controller.waveCompletedSuccessfully.Subscribe([&] { ++successes; });

  w.controller.LoadMenu(c.won, c.stopped);
  // Longer than the 2.5 s the return takes, so the last step has run before anything is checked.
  w.StepSeconds(3);

  EXPECT_EQ(w.controller.currentEnemySpawnerIndex, 3 + c.indexStep);
  EXPECT_EQ(w.purse.diamond, c.diamonds);
  // The null test must come first, because building a std::string from a null pointer is undefined
  // behaviour.
  EXPECT_EQ(w.scene.Find("victory") != nullptr, c.panel && std::string(c.panel) == "victory");
  EXPECT_EQ(w.scene.Find("defeat") != nullptr, c.panel && std::string(c.panel) == "defeat");
  EXPECT_EQ(w.saving.saveCount, c.saves);
  EXPECT_EQ(completed, 1) << "every return to the menu raises waweCompleted";
  EXPECT_EQ(successes, c.successes);
  EXPECT_TRUE(w.controller.isInMenu);
  // The bool compares as a count of 1 or 0, so a jingle played twice fails just like a missing
  // one.
  EXPECT_EQ(w.mixer.PlayCount("victory.ogg"), c.jingle && std::string(c.jingle) == "victory.ogg");
  EXPECT_EQ(w.mixer.PlayCount("defeat.ogg"), c.jingle && std::string(c.jingle) == "defeat.ogg");
  EXPECT_EQ(w.mixer.PlayCount("reward.ogg"), c.won) << "the victory flame";
  EXPECT_EQ(w.mixer.FindPlaying("music_battle.ogg"), nullptr) << "battle music faded out";
  EXPECT_NE(w.mixer.FindPlaying("music_menu.ogg"), nullptr) << "menu music is back";
}

// A lost battle is still saved, but pays no diamonds and raises no success event. An abandoned one
// shows no panel, plays no jingle and saves nothing, yet still raises waweCompleted.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BattleOutcome,
    ::testing::Values(OutcomeCase{"Won", true, false, 1, 2, "victory", 1, 1, "victory.ogg"},
                      OutcomeCase{"Lost", false, false, 0, 0, "defeat", 1, 0, "defeat.ogg"},
                      OutcomeCase{"Abandoned", false, true, 0, 0, nullptr, 0, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowHideGameobjects, TwoLoadMenuCallsRunOneSequence) {
  BattleWorld w;
  w.Begin();
  w.controller.StartGame();
  w.Step();
  int completed = 0;
  w.controller.waweCompleted.Subscribe([&] { ++completed; });
  // The spawner wins the wave and the tower falls in the same frame.
  w.controller.LoadMenu(true, false);
  // This call must change nothing while the first return is under way. Were it to run as well, the
  // test would see a second waweCompleted, a second save or a defeat panel next to the win.
  w.controller.LoadMenu(false, false);
  w.StepSeconds(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(w.controller.currentEnemySpawnerIndex, 1);
  EXPECT_EQ(w.purse.diamond, 2);
  EXPECT_EQ(w.scene.Find("defeat"), nullptr);
  EXPECT_EQ(w.saving.saveCount, 1);
}

TEST(ShowHideGameobjects, ATenWavePassCountsTenWavesButPaysOnce) {
  BattleWorld w;
  // Waves 11 to 14 grow by 2 %, 15 to 19 by 3 %, 20 by 5 %.
  auto& strength = w.db.CreateAsset<Kestrow::Stats::EnemyUpgradeSystem>("stats/enemy-strength");
  // Each pair is a starting wave and a percentage that holds until the next pair begins: wave 14
  // still takes 2 from the first pair, wave 15 takes 3.
  strength.data = {{1, 2}, {15, 3}, {20, 5}};
  w.controller.enemyUpgradeSystem = &strength;
  w.Begin();
  // The panel's fields are filled before Raise, so that they are in place when the handlers of
  // wavePassed run.
  w.passPanel.wavePassedAmount = 10;
  w.passPanel.powerRange = 25;
  w.passPanel.wavePassed.Raise();
  w.controller.StartGame();
  w.Step();
  ASSERT_TRUE(w.StepUntil([&] { return w.Enemies().size() == 2; }));
  for (GameObject* e : w.Enemies()) {
    auto* controller = e->GetComponent<Kestrow::Control::EnemyController>();
    EXPECT_TRUE(controller->isPowerful);
    EXPECT_FLOAT_EQ(controller->powerRange, 25);
  }
  // The enemies are killed only after the spawner has reached WAITING. From there their deaths win
  // the wave, and the return to the menu follows without a LoadMenu call from the test.
  ASSERT_TRUE(w.StepUntil([&] { return w.RunningSpawner()->state == EnemySpawner::SpawnState::WAITING; }));
  w.KillEnemies();
  ASSERT_TRUE(w.StepUntil([&] { return w.controller.isInMenu; }));

  // The index moves from 0 to 10, but the purse gets the same 2 diamonds as after a single won
  // wave. The pass itself is used up, so the count falls back to 1 and the powerful flag is
  // cleared.
  EXPECT_EQ(w.controller.currentEnemySpawnerIndex, 10);
  EXPECT_EQ(w.purse.diamond, 2);
  EXPECT_EQ(w.controller.passedWaveAmount, 1);
  EXPECT_FALSE(w.controller.isPowerfulWave);
  // Grown ten times, once per passed wave (11 to 20), by the table's percentage of each.
  double grown = 1;
  // Each factor is computed in float and then widened, as 1.02f differs slightly from 1.02. That
  // lets the rates below be compared with EXPECT_DOUBLE_EQ, while the exact product 1.02^4 *
  // 1.03^5 * 1.05, about 1.3176, is matched only within 1e-6.
  for (int wave = 11; wave <= 20; ++wave) grown *= double(1.0f + strength.SelectStrentghPercen(wave) / 100.0f);
  EXPECT_NEAR(grown, std::pow(1.02, 4) * std::pow(1.03, 5) * 1.05, 1e-6);
  EXPECT_DOUBLE_EQ(w.goblinScaling.GetHealthRate(), grown);
  EXPECT_DOUBLE_EQ(w.goblinScaling.GetDamageRate(), grown);
  EXPECT_DOUBLE_EQ(w.controller.GetEnemyPowerRate(), grown);

  // A second battle without a new pass shows that neither the ten waves nor the power carries
  // over.
  w.controller.StartGame();
  w.Step();
  EXPECT_FALSE(w.RunningSpawner()->isPowerfulWave) << "the next battle is a normal wave again";
  EXPECT_EQ(w.RunningSpawner()->passedWaveAmount, 1);
}

TEST(ShowHideGameobjects, AnOpenPassPanelHoldsTheSpawnerUntilItCloses) {
  BattleWorld w;
  w.Begin();
  w.passPanelObject.SetActive(true);
  w.controller.StartGame();
  // Several frames pass with the panel open, to show that the spawner is held back for as long as
  // that lasts and not merely delayed by a frame.
  w.Step(3);
  EXPECT_EQ(w.RunningSpawner(), nullptr);
  w.passPanel.wavePassedAmount = 5;
  w.passPanel.powerRange = 10;
  // The choice is raised before the panel closes, since closing releases the spawner on the next
  // frame and it must already carry the 5 waves and the power.
  w.passPanel.wavePassed.Raise();
  w.passPanelObject.SetActive(false);
  w.Step();
  ASSERT_NE(w.RunningSpawner(), nullptr);
  EXPECT_EQ(w.RunningSpawner()->passedWaveAmount, 5);
  EXPECT_TRUE(w.RunningSpawner()->isPowerfulWave);
}

TEST(ShowHideGameobjects, UpgradeEnemiesGrowsEachClassAndLevelOnce) {
  BattleWorld w;
  using Kestrow::Stats::CharacterClass;
  // A second goblin template on the same asset, a stronger level of goblin on its own asset,
  // an orc, the main enemy, and a goblin already in the battle.
  auto& strongGoblin = spine_test::MakeScaling(w.db, "stats/goblin-strong", 10);
  auto& orc = spine_test::MakeScaling(w.db, "stats/orc", 10);
  auto& mainEnemy = spine_test::MakeScaling(w.db, "stats/main", 10);
  w.MakeEnemyTemplate("enemies/goblin-copy", CharacterClass::Goblin, w.goblinScaling);
  // The same class as the other goblins, but startingLevel 3 makes it a separate level, so its own
  // asset has to grow as well.
  w.MakeEnemyTemplate("enemies/goblin-strong", CharacterClass::Goblin, strongGoblin)
      .GetComponent<Kestrow::Stats::BaseStats>()
      ->startingLevel = 3;
  w.MakeEnemyTemplate("enemies/orc", CharacterClass::Orc, orc);
  w.MakeEnemyTemplate("enemies/main", CharacterClass::MainEnemy, mainEnemy);
  // A live goblin on the shared asset. Growing once per object instead of once per class and level
  // would raise the rate to 1.1 * 1.1 = 1.21 or more, not 1.1.
  w.scene.Instantiate(w.goblin);
  w.Begin();

  w.controller.UpgradeEnemies(10);
  // Computed in float and then widened, so that it carries the same rounding as the rates it is
  // compared with.
  double once = double(1.0f + 10.0f / 100.0f);
  EXPECT_DOUBLE_EQ(w.goblinScaling.GetHealthRate(), once) << "shared by three goblins, grown once";
  EXPECT_DOUBLE_EQ(strongGoblin.GetHealthRate(), once);
  EXPECT_DOUBLE_EQ(orc.GetDamageRate(), once);
  EXPECT_DOUBLE_EQ(mainEnemy.GetHealthRate(), 1) << "the main enemy never grows";
  EXPECT_DOUBLE_EQ(w.controller.enemyPowerRate, once);

  for (float nothing : {0.0f, -5.0f}) {
    // A marker that differs from the real rate of 1.1, so that any refresh of enemyPowerRate would
    // show. Zero and negative percentages must both return without touching it.
    w.controller.enemyPowerRate = 0.5;
    w.controller.UpgradeEnemies(nothing);
    EXPECT_DOUBLE_EQ(w.goblinScaling.GetHealthRate(), once);
    EXPECT_DOUBLE_EQ(w.controller.enemyPowerRate, 0.5) << "not even the power rate is refreshed";
  }
}

TEST(ShowHideGameobjects, ThemeEnemiesJoinFromWaveSevenOnly) {
  BattleWorld w;
  GameObject& themeEnemy = w.MakeEnemyTemplate("enemies/theme", Kestrow::Stats::CharacterClass::ForestEnemy,
                                               w.goblinScaling);
  // With one candidate in the list, the enemy picked is certain whatever the random choice does.
  w.forest.themeEnemies = {&themeEnemy};
  w.Begin();
  struct Case {
    int index;
    int chance;
    bool joins;
  };
  // The index counts from 0, so 6 is wave seven. Chances of 100 and 0 take the luck out: the first
  // case is refused by its index alone, the last by its chance alone.
  for (Case c : {Case{5, 100, false}, Case{6, 100, true}, Case{30, 0, false}}) {
    // A fresh clone per case, so the component added in the second case cannot be found again in
    // the third.
    GameObject& clone = w.scene.Instantiate(w.spawnerTemplate);
    auto& spawner = *clone.GetComponent<EnemySpawner>();
    w.controller.currentEnemySpawnerIndex = c.index;
    w.controller.SpawnThemeEnemy(spawner, c.chance);
    auto* theme = clone.GetComponent<Kestrow::Spawner::ThemeEnemySpawner>();
    EXPECT_EQ(theme != nullptr, c.joins) << "wave index " << c.index << ", chance " << c.chance;
    if (theme) {
      EXPECT_EQ(theme->themeEnemy.get(), &themeEnemy);
      EXPECT_FLOAT_EQ(theme->totalTime, 0.5f + 2 * 0.25f + 0.5f);
    }
    w.scene.Destroy(clone);
  }
}

TEST(ShowHideGameobjects, SaveRecordCarriesWaveRewardAndPowerRate) {
  BattleWorld w;
  w.controller.currentEnemySpawnerIndex = 12;
  w.controller.reward = 1234.5;
  // The rate is set on the goblin's scaling and not on the controller: the capture has to read it
  // from there, and it also updates enemyPowerRate, as the last check shows. 1234.5 and 1.75 are
  // exact in binary, so the records compare equal without a tolerance.
  w.goblinScaling.SetDamageRate(1.75);
  EXPECT_EQ(w.controller.CaptureAsJToken(),
            Json::parse(R"({"spawnerIndex": 12, "lastCoinGained": 1234.5, "enemyPowerRate": 1.75})"));
  EXPECT_DOUBLE_EQ(w.controller.enemyPowerRate, 1.75);
}

// index, reward and powerRate are the values after the restore. The test starts from index 4,
// reward 250 and rate 0.99, so a row that repeats one of these says the field was kept.
struct RestoreCase {
  const char* name;
  const char* json;
  int index;
  double reward;
  double powerRate;
  bool warns;
};

class ControllerRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(ControllerRestore, ReadsWhatIsThereAndKeepsTheRest) {
  const RestoreCase& c = GetParam();
  BattleWorld w;
  w.controller.currentEnemySpawnerIndex = 4;
  // Opened after the world is set up, so that the warnings counted are those of the restore.
  engine::LogCapture log;
  w.controller.RestoreFromJToken(Json::parse(c.json));
  EXPECT_EQ(w.controller.currentEnemySpawnerIndex, c.index);
  EXPECT_DOUBLE_EQ(w.controller.reward, c.reward);
  EXPECT_DOUBLE_EQ(w.controller.enemyPowerRate, c.powerRate);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warns);
}

// Fields are judged separately: a bad reward does not stop index 9 from being taken, and a missing
// index does not stop the reward. A missing index warns, while a missing reward or rate is
// accepted silently. 9.5 is refused, not cut to 9.
INSTANTIATE_TEST_SUITE_P(
    Saves, ControllerRestore,
    ::testing::Values(
        RestoreCase{"Full", R"({"spawnerIndex": 9, "lastCoinGained": 80.5, "enemyPowerRate": 1.3})", 9, 80.5, 1.3, false},
        RestoreCase{"IndexOnly", R"({"spawnerIndex": 9})", 9, 250, 0.99, false},
        RestoreCase{"NoIndex", R"({"lastCoinGained": 80.5})", 4, 80.5, 0.99, true},
        RestoreCase{"IndexAsText", R"({"spawnerIndex": "9"})", 4, 250, 0.99, true},
        RestoreCase{"FractionalIndex", R"({"spawnerIndex": 9.5})", 4, 250, 0.99, true},
        RestoreCase{"NegativeIndex", R"({"spawnerIndex": -2})", 4, 250, 0.99, true},
        RestoreCase{"RewardAsText", R"({"spawnerIndex": 9, "lastCoinGained": "lots"})", 9, 250, 0.99, true},
        RestoreCase{"NotAnObject", R"([9])", 4, 250, 0.99, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowHideGameobjects, ManaTextShowsForOneAndAHalfSecondsOnce) {
  BattleWorld w;
  GameObject& manaText = w.scene.CreateObject("ManaText");
  manaText.SetTag("ManaText");
  w.Begin();
  w.StepSeconds(1);
  // Hidden again first, so that ShowManaText has to activate it.
  manaText.SetActive(false);
  w.controller.ShowManaText();
  EXPECT_TRUE(manaText.activeSelf());
  w.StepSeconds(1);
  w.controller.ShowManaText();  // already showing: does not extend it
  // This ends one frame short of 1.5 s after the first call. Had the second call, made at 1 s,
  // restarted the timer, the text would stay until 2.5 s and the last check would fail.
  w.StepSeconds(0.5 - kFrame);
  EXPECT_TRUE(manaText.activeSelf());
  w.Step();
  EXPECT_FALSE(manaText.activeSelf());
}

namespace {
// The volumes a voice of `clip` was given, in order, from its (last) start on; the last entry
// is -1 when the voice was stopped.
std::vector<float> VolumesOf(const engine::RecordingMixer& mixer, const char* clip) {
  std::vector<float> volumes;
  // Zero means that no Play of the clip has been seen yet, so calls of other voices are skipped. A
  // clip that never played gives an empty list.
  engine::VoiceId voice = 0;
  for (const auto& call : mixer.calls()) {
    if (call.kind == engine::RecordingMixer::Kind::Play && call.clip == clip) {
      voice = call.voice;
      // A later Play of the same clip starts the list again, which is why only the last start is
      // reported.
      volumes = {call.volume};
    } else if (voice != 0 && call.voice == voice) {
      volumes.push_back(call.kind == engine::RecordingMixer::Kind::Stop ? -1 : call.volume);
    }
  }
  return volumes;
}

// Every step of a fade moves the volume by `step` (the last one may be cut at 0 or 1).
::testing::AssertionResult StepsBy(const std::vector<float>& volumes, float step) {
  // Compares neighbours, so a list with fewer than two entries passes. Callers have to check
  // separately that a fade took place.
  for (size_t i = 1; i < volumes.size(); ++i) {
    if (volumes[i] < 0) continue;  // stopped
    // Clamped like the fade itself: from 0.98 a step of 0.05 is expected to give 1, not 1.03.
    float expected = std::clamp(volumes[i - 1] + step, 0.0f, 1.0f);
    if (std::fabs(volumes[i] - expected) > 1e-5f)
      return ::testing::AssertionFailure() << "step " << i << ": " << volumes[i - 1] << " -> " << volumes[i];
  }
  return ::testing::AssertionSuccess();
}
}  // namespace

TEST(ShowHideGameobjects, MusicFadesInAndOutThroughTheAudioLayer) {
  BattleWorld w;
  w.controller.currentEnemySpawnerIndex = 4;  // wave 5: boss music
  w.Begin();
  ASSERT_TRUE(w.StepUntil([&] { return w.menuMusic.volume() >= 1; }, 3));
  std::vector<float> menuIn = VolumesOf(w.mixer, "music_menu.ogg");
  EXPECT_EQ(menuIn.front(), 0) << "starts from silence";
  EXPECT_TRUE(StepsBy(menuIn, 0.05f));
  // The starting volume 0 plus twenty steps of 0.05 up to 1.
  EXPECT_EQ(menuIn.size(), 21u);
  // Each step waits 0.05 s of game time: twenty steps take a second or more.
  EXPECT_GE(w.scene.time().time, 1.0);
  w.StepSeconds(0.1);  // the fade's last wait

  w.controller.StartGame();
  EXPECT_EQ(w.controller.GetWarSound(), &w.bossMusic);
  ASSERT_TRUE(w.StepUntil([&] { return !w.menuMusic.isPlaying() && w.bossMusic.volume() >= 0.8f; }, 3));
  std::vector<float> menuOut = VolumesOf(w.mixer, "music_menu.ogg");
  // The fade-out runs on the same voice, so the list still begins with the fade-in. Dropping 21 -
  // 1 = 20 entries keeps the full volume as the base for the first downward step.
  menuOut.erase(menuOut.begin(), menuOut.begin() + long(menuIn.size()) - 1);
  EXPECT_TRUE(StepsBy(menuOut, -0.1f));
  EXPECT_EQ(menuOut.back(), -1) << "stopped once silent";
  // The boss fade has to be over before its volumes are read. Their number is used below to cut
  // off the fade-in, and a late upward step would be left among the downward ones.
  w.StepSeconds(0.1);
  std::vector<float> bossIn = VolumesOf(w.mixer, "music_boss.ogg");
  EXPECT_TRUE(StepsBy(bossIn, 0.05f));
  // Sixteen steps of 0.05 make about 0.8. If rounding leaves the sum just below, one more step
  // follows and still ends under 0.85.
  EXPECT_LT(w.bossMusic.volume(), 0.85f) << "overshoots by less than one step";
  EXPECT_EQ(w.mixer.PlayCount("music_battle.ogg"), 0);

  w.controller.LoadMenu(true, false);
  ASSERT_TRUE(w.StepUntil([&] { return !w.bossMusic.isPlaying(); }, 1));
  std::vector<float> bossOut = VolumesOf(w.mixer, "music_boss.ogg");
  bossOut.erase(bossOut.begin(), bossOut.begin() + long(bossIn.size()) - 1);
  EXPECT_TRUE(StepsBy(bossOut, -0.1f));
  EXPECT_EQ(bossOut.back(), -1);
  ASSERT_TRUE(w.StepUntil([&] { return w.menuMusic.isPlaying(); }, 3));
  // The win moved the index from 4 to 5, so the choice of music has already changed for the next
  // battle.
  EXPECT_EQ(w.controller.GetWarSound(), &w.warMusic) << "wave 6 is an ordinary wave";
}

TEST(ShowHideGameobjects, TheVictoryFlameSoundsAQuarterSecondAfterThePanel) {
  BattleWorld w;
  w.Begin();
  w.controller.StartGame();
  w.Step();
  w.controller.LoadMenu(true, false);
  EXPECT_NE(w.scene.Find("victory"), nullptr);
  EXPECT_EQ(w.mixer.PlayCount("reward.ogg"), 0);
  // Stops one frame before the quarter second. Together with the Step below it pins the sound to a
  // single frame.
  w.StepSeconds(0.25 - kFrame);
  EXPECT_EQ(w.mixer.PlayCount("reward.ogg"), 0);
  w.Step();
  EXPECT_EQ(w.mixer.PlayCount("reward.ogg"), 1);
}

TEST(ShowHideGameobjects, APassedWaveShowsItsPowerBonusForFourSeconds) {
  struct Case {
    Kestrow::UI::Languages language;
    float power;
    const char* text;
  };
  // The sign's place depends on the language: after the number in English, before it and behind a
  // space in Turkish. 25 is written without decimals, 12.5 keeps its one.
  for (Case c : {Case{Kestrow::UI::Languages::English, 25, "25%"}, Case{Kestrow::UI::Languages::Turkish, 12.5f, " %12.5"}}) {
    BattleWorld w;
    GameObject& banner = w.scene.CreateObject("PassInfo");
    auto& text = w.scene.CreateObject("PowerRate", &banner).AddComponent<engine::Text>();
    banner.SetActive(false);
    w.controller.wavePassInfo = &banner;
    w.controller.powerRateText = &text;
    w.controllerObject.GetComponent<Kestrow::Core::LanguageSettings>()->language = c.language;
    w.Begin();
    w.passPanel.wavePassedAmount = 5;
    w.passPanel.powerRange = c.power;
    w.passPanel.wavePassed.Raise();
    w.controller.StartGame();
    // Checked without a Step, because text and banner must be ready when StartGame returns; the
    // four seconds count from there.
    EXPECT_EQ(text.text, c.text);
    EXPECT_TRUE(banner.activeSelf());
    w.StepSeconds(4 - kFrame);
    EXPECT_TRUE(banner.activeSelf());
    w.Step();
    EXPECT_FALSE(banner.activeSelf());
  }
}
