// The menu's preview of the next wave on the authored content: for waves 1, 5, 10 and 21
// (endless), the kinds it lists are exactly the kinds that wave then sends, and looking at it
// leaves the seeded random source where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/Combat/CarControl.h"
#include "game/Control/EnemyController.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/EnemyType.h"
#include "game/Spawner/WavePreview.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Theme/ThemeSettings.h"
#include "game/UI/NextWavePreview.h"
#include "game/UI/WawePassPanel.h"
#include "support/MainScene.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

class WavePreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 2121));
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    theme = controller->GetComponent<Kestrow::Theme::ThemeSettings>();
    for (int i = 0; i < 60; ++i) scene.Step(kFrame);
  }
  void TearDown() override {
    scene.Clear();
  }

  Kestrow::Spawner::WavePreview Preview() const {
    // The scene has no pass panel yet: its default first wave (index 20) holds.
    int minLevel = controller->wawePassPanel ? controller->wawePassPanel->minLevelToPass : 20;
    return Kestrow::Spawner::PreviewWave(*controller->spawnerData, controller->currentEnemySpawnerIndex, theme->BossTemplates(),
                                         minLevel);
  }

  // Plays the battle, every enemy falling as it appears; the kinds (classes) that came, the
  // boss apart.
  std::set<std::string> PlayAndSee(bool& bossCame) {
    std::set<std::string> seen;
    bossCame = false;
    carried.clear();
    controller->StartGame();
    for (int frame = 0; frame < 60 * 300 && !controller->isInMenu; ++frame) {
      scene.Step(kFrame);
      for (engine::GameObject* e : scene.FindGameObjectsWithTag("Enemy")) {
        auto* health = e->GetComponent<Kestrow::Stats::Health>();
        if (!health || health->IsDead() || !e->GetComponent<Kestrow::Stats::BaseStats>()->started()) continue;
        if (auto* car = e->GetComponent<Kestrow::Combat::CarControl>())
          for (const auto& passenger : car->selectedEnemies)
            if (passenger) carried.insert(ClassOf(*passenger));
        auto* enemy = e->GetComponent<Kestrow::Control::EnemyController>();
        if (enemy && enemy->GetEnemyType() == Kestrow::EnemyType::Boss) bossCame = true;
        else seen.insert(std::string(engine::EnumToString(e->GetComponent<Kestrow::Stats::BaseStats>()->characterClass)));
        health->TakeDamage(nullptr, 1e15);
      }
    }
    EXPECT_TRUE(controller->isInMenu) << "the battle never ended";
    return seen;
  }

  static std::string ClassOf(const engine::GameObject& o) {
    return std::string(engine::EnumToString(o.GetComponent<Kestrow::Stats::BaseStats>()->characterClass));
  }

  std::set<std::string> carried;  // the kinds the battle's cars had aboard
  testsupport::TempDataFolder data{"kestrow-e2e-preview"};  // saves and settings of this test only
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Theme::ThemeSettings* theme = nullptr;
};

}  // namespace

TEST_F(WavePreviewTest, ListsExactlyTheKindsTheWaveSendsAndDrawsNothingRandom) {
  // The theme's extra enemy is a draw of the battle, not of the plan.
  for (auto& t : theme->backgroundData->backgroundTypes) t.themeEnemies.clear();
  struct Case {
    int wave;
    bool boss, pass;
  } cases[] = {{1, false, false}, {5, true, false}, {10, true, false}, {21, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    controller->currentEnemySpawnerIndex = c.wave - 1;
    engine::Random().Seed(404);
    Kestrow::Spawner::WavePreview preview = Preview();
    uint64_t afterPreview = uint64_t(engine::Random().Range(0, 1 << 30));
    engine::Random().Seed(404);
    EXPECT_EQ(afterPreview, uint64_t(engine::Random().Range(0, 1 << 30))) << "the preview drew a random number";

    EXPECT_EQ(preview.wave, c.wave);
    EXPECT_EQ(preview.hasBoss, c.boss);
    EXPECT_EQ(preview.passMayBeOffered, c.pass);
    std::set<std::string> listed;
    for (const auto& kind : preview.kinds) {
      EXPECT_FALSE(kind.sprite.empty()) << kind.className;
      EXPECT_TRUE(listed.insert(kind.className).second) << kind.className << " listed twice";
    }
    if (preview.mayHaveCar) listed.insert("Car");
    bool bossCame = false;
    std::set<std::string> seen = PlayAndSee(bossCame);
    // A car that never rolled is no miss. Its passengers are a draw of the battle, like the
    // car itself: the preview promises the car, not what it carries.
    if (preview.mayHaveCar && !seen.count("Car")) listed.erase("Car");
    for (const std::string& kind : carried)
      if (!listed.count(kind)) seen.erase(kind);
    EXPECT_EQ(seen, listed);
    EXPECT_EQ(bossCame, c.boss);
  }
}

TEST_F(WavePreviewTest, TheMenuShowsThePreviewAndFollowsTheWaveNumber) {
  engine::GameObject* panel = scene.Find("Battle Canvas/Next Wave");
  ASSERT_NE(panel, nullptr) << "the preview is part of the menu";
  auto title = [&] { return scene.Find("Battle Canvas/Next Wave/Title")->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(title(), "NEXT: WAVE 1");
  EXPECT_EQ(scene.Find("Battle Canvas/Next Wave/Slot 1/Badge"), nullptr) << "no boss, no mini-boss on wave 1";
  controller->currentEnemySpawnerIndex = 4;
  scene.Step(kFrame);
  EXPECT_EQ(title(), "NEXT: WAVE 5");
  auto* badge = scene.Find("Battle Canvas/Next Wave/Slot 1/Badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->GetComponent<engine::Text>()->text, "BOSS") << "a boss wave leads with its boss";
  controller->StartGame();
  scene.Step(kFrame);
  EXPECT_EQ(scene.Find("Battle Canvas/Next Wave"), nullptr) << "hidden during the battle";
}
