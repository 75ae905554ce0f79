// Themes and settings on the real content: a theme picked through the theme panel is saved and
// dresses the battlefield again after a restart; the settings window's apply writes settings.kv
// and asks the screen for the new resolution.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Theme/CloudControl.h"
#include "game/Theme/ThemeSettings.h"
#include "game/UI/Settings/GraphicsPanel.h"
#include "game/UI/Settings/SettingsPanel.h"
#include "game/UI/Settings/ThemePanel.h"
#include "game/UI/UIControl.h"
#include "tests/support/MainScene.h"

namespace {

namespace fs = std::filesystem;

// One launch of the game, with the scene lookups both tests share. Each lookup searches the live
// scene again, so it reports the state at the moment of the call.
struct GameRun : testsupport::MainSceneRun {
  template <typename T>
  T& Find() {
    T* t = scene.FindObjectOfType<T>(true);
    EXPECT_NE(t, nullptr);
    return *t;
  }
  std::string Picture() { return scene.FindWithTag("BackgroundImage")->GetComponent<engine::SpriteRenderer>()->sprite; }
  // Goes through CloudControl to the first cloud and the sprite renderer on or below it. Without a
  // renderer the result is an empty string, so a comparison with a picture name fails as an
  // ordinary expectation.
  std::string CloudSprite() {
    auto& clouds = Find<Kestrow::Theme::CloudControl>();
    auto* sprite = clouds.cloud1->GetComponentInChildren<engine::SpriteRenderer>();
    return sprite ? sprite->sprite : "";
  }
};

class ThemeSettingsTest : public ::testing::Test {
 protected:
  // Must run before a scene is loaded: the key-value store is bound to an empty folder and the
  // screen starts at 1920x1080, the size the resolution check counts from. The process id and the
  // test name in the folder's name keep tests running side by side apart.
  void SetUp() override {
    folder = fs::temp_directory_path() / ("kestrow-themes-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left, so no old save or setting is
    // picked up.
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::BindDefaultKeyValueStore(folder);
    // The settings test reads the screen's size straight after the click on apply, with no frame
    // in between, so a request has to take effect at once.
    engine::Screen().SetDeferRequests(false);
    engine::Screen().SetNative(1920, 1080);
    engine::Screen().SetSize(1920, 1080);
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    fs::remove_all(folder, ec);
  }
  fs::path folder;
};

TEST_F(ThemeSettingsTest, SnowPickedInTheThemePanelComesBackAfterARestart) {
  {
    // The block ends the first launch before the second is built, so the theme can reach the
    // second only through what was saved in the folder.
    GameRun run;
    ASSERT_TRUE(testsupport::LoadMainScene(run.db, run.scene, run.mixer, 5));
    run.StepSeconds(3);
    EXPECT_EQ(run.Picture(), "backgrounds/forest.svg");
    // The theme button on the menu's tower upgrade card.
    run.scene.Find("Battle Canvas/Upgrade Panel/Theme Button")->GetComponent<engine::Button>()->Click();
    auto& panel = run.Find<Kestrow::Settings::ThemePanel>();
    ASSERT_TRUE(panel.gameObject().activeInHierarchy());
    run.StepSeconds(0.1);
    // Two steps forward lead from forest to snow; the battlefield is checked only after apply.
    panel.forwardButton->Click();
    panel.forwardButton->Click();
    panel.applyChangeButton->Click();
    run.StepSeconds(0.1);
    EXPECT_EQ(run.Picture(), "backgrounds/snow.svg");
    EXPECT_EQ(run.scene.FindWithTag("Tower")->GetComponent<engine::SpriteRenderer>()->sprite, "tower/tower_snow.svg");
    panel.quitButton->Click();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // The second launch depends on this explicit save, since no battle is played here that could
    // end in one.
    ASSERT_TRUE(run.Find<Kestrow::Saving::SavingWrapper>().Save());
  }
  GameRun again;
  ASSERT_TRUE(testsupport::LoadMainScene(again.db, again.scene, again.mixer, 6));
  // Checked before any frame is stepped, so loading alone must have set the picture. The active
  // theme and the clouds are looked at a moment later.
  EXPECT_EQ(again.Picture(), "backgrounds/snow.svg") << "the picture at once";
  again.StepSeconds(0.1);
  EXPECT_EQ(again.Find<Kestrow::Theme::ThemeSettings>().GetActiveTheme(), Kestrow::Theme::ThemeType::Snow);
  EXPECT_EQ(again.CloudSprite(), "backgrounds/cloud_1.svg") << "snow clouds when they start";
}

TEST_F(ThemeSettingsTest, ApplyInTheSettingsWindowWritesTheStoreAndAsksForTheResolution) {
  GameRun run;
  ASSERT_TRUE(testsupport::LoadMainScene(run.db, run.scene, run.mixer, 5));
  run.StepSeconds(3);
  auto& ui = run.Find<Kestrow::UI::UIControl>();
  ui.settingsButton->Click();
  auto& window = run.Find<Kestrow::Settings::SettingsPanel>();
  ASSERT_TRUE(window.gameObject().activeInHierarchy());
  run.StepSeconds(0.1);
  window.graphicButton->Click();
  auto& graphics = run.Find<Kestrow::Settings::GraphicsPanel>();
  graphics.minusButtonQuality->Click();  // High -> Medium
  graphics.minusButtonFPS->Click();      // 60 -> 30
  // The minus buttons only change the choice inside the window; the screen keeps its width until
  // apply is clicked.
  EXPECT_EQ(engine::Screen().width(), 1920);
  window.applyButton->Click();
  // Medium divides both sides by 2, the rate stored below as graphicResolutionRate: 1920 / 2 = 960
  // and 1080 / 2 = 540.
  EXPECT_EQ(engine::Screen().width(), 960);
  EXPECT_EQ(engine::Screen().height(), 540);
  EXPECT_EQ(run.scene.time().targetFrameRate, 30);
  engine::BindDefaultKeyValueStore(folder);  // what the file holds, read back
  EXPECT_EQ(engine::DefaultKeyValueStore().GetInt("fps"), 30);
  EXPECT_EQ(engine::DefaultKeyValueStore().GetInt("graphicResolutionRate"), 2);
  // This setting was not touched in the window, so apply writes the unchanged values as well.
  EXPECT_EQ(engine::DefaultKeyValueStore().GetString("isHitEffectAvailable"), "true");
  window.quitButton->Click();
  EXPECT_FALSE(window.gameObject().activeSelf());
}

}  // namespace
