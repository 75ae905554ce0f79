// The post-battle report on the authored content: a real wave fought by the starters, its
// statistics against what actually happened on the field, the victory panel showing them in
// both languages; and the boss of wave 5 standing on the ground line like every other enemy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/Control/EnemyController.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/EnemyType.h"
#include "game/Shop/Purse.h"
#include "game/Stats/BattleStatistics.h"
#include "game/Stats/Health.h"
#include "game/UI/BattleReportPanel.h"
#include "support/MainScene.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// Loads the main scene on an empty data folder for each test and lets it run for one simulated
// second before the test body starts.
class BattleReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id keep runs side by side out of each other's folder.
    folder = fs::temp_directory_path() / ("kestrow-e2e-report-" +
                                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                          "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Bound before the scene loads, so whatever loading reads from the store comes from the empty
    // folder.
    engine::BindDefaultKeyValueStore(folder);
    ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 515));
    engine::GameObject* controllerObject = scene.FindWithTag("GameController");
    controller = controllerObject->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    statistics = controllerObject->GetComponent<Kestrow::Stats::BattleStatistics>();
    purse = scene.FindWithTag("Player")->GetComponent<Kestrow::Shop::Purse>();
    ASSERT_NE(statistics, nullptr) << "the main scene's controller keeps the battle statistics";
    for (int i = 0; i < 60; ++i) scene.Step(kFrame);
  }
  void TearDown() override {
    // The scene goes first, while the folder its store is bound to still exists; the error code
    // keeps a failed removal from throwing.
    scene.Clear();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // Gives the same marker for a missing object and for one without a Text, so a failed expectation
  // prints a readable value instead of crashing on null.
  std::string PanelText(const char* path) {
    engine::GameObject* o = scene.Find(std::string("victory/Frame/") + path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<not shown>";
  }

  fs::path folder;
  // Members are destroyed in reverse order, so the scene goes before the database and the mixer it
  // was loaded with.
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  // These three point at components inside the scene and must not be used once TearDown has
  // cleared it.
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Stats::BattleStatistics* statistics = nullptr;
  Kestrow::Shop::Purse* purse = nullptr;
};

}  // namespace

// Plays wave 1 to its end while keeping its own tally of enemies, time and balances, then holds
// the report against that tally and the panel against the same figures.
TEST_F(BattleReportTest, AWonWaveIsReportedAsItWasFought) {
  // Both balances are read before the battle starts, so the differences below are exactly what it
  // paid.
  const double coinsBefore = purse->GetMoney();
  const int diamondsBefore = purse->GetDiamond();
  controller->StartGame();
  // Every enemy that enters, with its full health: the characters must account for all of it.
  // Handles, not addresses: a new enemy may be made where a destroyed one was.
  std::vector<std::pair<engine::Handle<engine::GameObject>, double>> enemies;
  double seconds = 0;
  // Gives up after 10800 frames, 180 simulated seconds, so a battle that hangs fails the assertion
  // below instead of blocking the run.
  for (int frame = 0; frame < 60 * 180 && !controller->isInMenu; ++frame) {
    scene.Step(kFrame);
    if (controller->isGameMode) seconds += kFrame;
    for (engine::GameObject* e : scene.FindGameObjectsWithTag("Enemy"))
      if (std::none_of(enemies.begin(), enemies.end(), [e](const auto& known) { return known.first.get() == e; }))
        enemies.emplace_back(e, e->GetComponent<Kestrow::Stats::Health>()->GetInitialHealth());
  }
  ASSERT_TRUE(controller->isInMenu) << "the battle never ended";
  ASSERT_EQ(controller->GetCurrentWawe(), 2) << "the starters win wave 1";

  const Kestrow::Stats::BattleReport& r = statistics->report();
  EXPECT_TRUE(r.finished);
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.wave, 1) << "the report names the finished wave, not the next one";
  EXPECT_EQ(r.enemiesDefeated, int(enemies.size()));
  // The tolerance of 0.1 s is about six frames of 1/60 s.
  EXPECT_NEAR(r.duration, seconds, 0.1);
  double health = 0;
  for (const auto& [enemy, full] : enemies) health += full;
  double dealt = 0;
  for (const Kestrow::Stats::DamageLine& line : r.damage) {
    EXPECT_GT(line.damage, 0) << line.className;
    EXPECT_FALSE(line.sprite.empty()) << line.className << " has a picture for the report";
    dealt += line.damage;
  }
  // The tolerance grows with the total: 10000 points of health allow a difference of 1, which
  // leaves room for rounding in the summed damage.
  EXPECT_NEAR(dealt, health, health * 1e-4) << "every point of enemy health, none of the overkill";
  ASSERT_GE(r.damage.size(), 3u) << "the three starters all hit something";
  EXPECT_NEAR(r.TotalCoins(), purse->GetMoney() - coinsBefore, 0.01) << "every coin of the battle has its source";
  EXPECT_GT(r.coins[int(Kestrow::Stats::IncomeSource::Drops)], 0);
  EXPECT_GT(r.coins[int(Kestrow::Stats::IncomeSource::Givers)], 0) << "the session's giver pays after the first wave";
  EXPECT_EQ(r.diamonds[int(Kestrow::Stats::IncomeSource::WaveReward)], 2);
  EXPECT_EQ(r.TotalDiamonds(), purse->GetDiamond() - diamondsBefore);

  // The panel shows the same figures, and switches language with the game.
  EXPECT_EQ(PanelText("Ribbon/Title"), "VICTORY!");
  EXPECT_EQ(PanelText("Wave"), "Wave 1 cleared");
  EXPECT_EQ(PanelText("Enemies Value"), std::to_string(enemies.size()));
  EXPECT_EQ(PanelText("Diamonds Value"), "+2");
  EXPECT_NE(PanelText("Row 1/Name"), "<not shown>");
  EXPECT_EQ(scene.Find("victory/Frame/Row 5"), nullptr) << "rows without a dealer are hidden";
  scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::LanguageSettings>()->language =
      Kestrow::UI::Languages::Turkish;
  // The language field is written directly, so the panel is refreshed before its texts are read
  // again.
  scene.FindObjectOfType<Kestrow::UI::BattleReportPanel>()->Refresh();
  EXPECT_EQ(PanelText("Ribbon/Title"), "ZAFER!");
  EXPECT_EQ(PanelText("Wave"), "Dalga 1 ge\u00e7ildi");
  EXPECT_EQ(PanelText("Time Label"), "S\u00fcre");
}

// Fells the ordinary enemies as they appear, noting the heights they walk at, until the boss
// enters; then gives it time to land and compares its height with theirs.
TEST_F(BattleReportTest, TheBossOfWaveFiveLandsOnTheGroundLineWhereTheOthersWalk) {
  // The index counts from 0, so 4 is wave 5; it is set before StartGame so that the battle opens
  // on that wave.
  controller->currentEnemySpawnerIndex = 4;
  controller->StartGame();
  engine::GameObject* boss = nullptr;
  // The limits start inverted, so the first ordinary enemy sets both. If none was seen they stay
  // at 1e9 and -1e9, and the band checks below fail instead of passing unnoticed.
  float lowestOther = 1e9f, highestOther = -1e9f;
  for (int frame = 0; frame < 60 * 240 && !boss; ++frame) {
    scene.Step(kFrame);
    for (engine::GameObject* e : scene.FindGameObjectsWithTag("Enemy")) {
      auto* enemy = e->GetComponent<Kestrow::Control::EnemyController>();
      if (enemy && enemy->GetEnemyType() == Kestrow::EnemyType::Boss) {
        boss = e;
      } else {
        // Measured before the blow below, so each enemy contributes its height at least once while
        // it is still alive.
        lowestOther = std::min(lowestOther, e->transform().position().y);
        highestOther = std::max(highestOther, e->transform().position().y);
      }
      // The others stay alive and out of the way only as long as the boss needs to come.
      if (auto* h = e->GetComponent<Kestrow::Stats::Health>(); e != boss && !h->IsDead()) h->TakeDamage(nullptr, 1e12);
    }
  }
  ASSERT_NE(boss, nullptr) << "wave 5 brings its boss";
  EXPECT_NEAR(boss->transform().position().y, 0, 0.5) << "it is still cloned at height 0";
  // 90 frames give the boss 1.5 simulated seconds to come down from where it was cloned.
  for (int i = 0; i < 90; ++i) scene.Step(kFrame);
  ASSERT_TRUE(boss->activeInHierarchy());
  float feet = boss->transform().position().y;
  EXPECT_GE(feet, lowestOther - 0.05f);
  EXPECT_LE(feet, highestOther + 0.05f) << "it stands in the band the others walk in";
  float x = boss->transform().position().x;
  for (int i = 0; i < 60; ++i) scene.Step(kFrame);
  // Compares to within a few units in the last place, so even a slow drift over this second would
  // show.
  EXPECT_FLOAT_EQ(boss->transform().position().y, feet) << "and stays there";
  EXPECT_LT(boss->transform().position().x, x) << "walking on towards the tower";
}
