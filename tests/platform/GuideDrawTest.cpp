// The tutorial of a new game as a phone shows it (844 x 390): the aiming step, the knight step,
// and the upgrade guide's highlights on the battle screen, the buying panel and the special-stats
// panel. Every picture and text they name draws (a missing one is a console error).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Guide/PlayerGuide.h"
#include "game/Guide/UpgradeGuide.h"
#include "game/Stats/Health.h"
#include "platform/MainSceneOnScreen.h"
#include "platform/PlatformTestSupport.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Holds one whole run of the game, with helpers that advance it frame by frame and feed it touch
// input instead of calling button handlers.
class GuideScreens {
 public:
  // ASSERT macros cannot be used in a constructor, so load failures are recorded with EXPECT. The
  // types are registered before the assets and the scene that use them are loaded.
  GuideScreens() {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    Kestrow::RegisterGameTypes();
    EXPECT_TRUE(db.LoadFolder(KESTROW_ASSETS_DIR)) << db.ErrorReport();
    EXPECT_TRUE(platformtest::LoadMainSceneOnScreen(db, scene, o, 844, 390));
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
  }
  // Runs before the members are destroyed, so the scene is emptied while the renderer and the
  // assets still exist.
  ~GuideScreens() { scene.Clear(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  void TapAt(engine::Vec2 screen) {
    auto& input = scene.System<engine::Input>();
    // Down and up fall in separate frames, so the game sees a press and then a release. The id is
    // raised after the release, which makes each tap a new finger.
    input.QueueTouchDown(finger, screen);
    Step();
    input.QueueTouchUp(finger++, screen);
    Step(3);
  }
  // The parameter hides the member o. The search starts at the object itself and climbs to the
  // nearest RectTransform; a failed ASSERT here leaves only this helper, not the test.
  void Tap(const engine::GameObject& o) {
    const engine::GameObject* at = &o;
    while (at && !at->GetComponent<engine::RectTransform>()) at = at->parent();
    ASSERT_NE(at, nullptr);
    TapAt(at->GetComponent<engine::RectTransform>()->ScreenRect().center());
  }
  engine::Vec2 Screen(engine::Vec2 world) { return engine::Camera::main(scene)->WorldToScreenPoint(world); }
  void FellEnemies() {
    for (engine::GameObject* enemy : scene.FindGameObjectsWithTag("Enemy"))
      if (auto* health = enemy->GetComponent<Kestrow::Stats::Health>(); health && !health->IsDead())
        health->TakeDamage(nullptr, 1e9);
  }
  // KESTROW_SHOT_DIR keeps the pictures for a look.
  void Keep(const char* name) {
    const char* dir = std::getenv("KESTROW_SHOT_DIR");
    if (!dir) return;
    std::string error;
    EXPECT_TRUE(o.display->SaveScreenshot(std::string(dir) + "/" + name, error)) << error;
  }

  // Declared first, so errors from opening the display and loading count in the final check too.
  engine::LogCapture log;
  engine::AssetDatabase db;
  platformtest::Offscreen o{844, 390};
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  int64_t finger = 50;
};

}  // namespace

TEST(SdlRenderTest, TheGuidesOfANewGameDrawAtPhoneSize) {
  GuideScreens s;
  s.Step(120);
  auto* guide = s.scene.FindObjectOfType<Kestrow::Guide::PlayerGuide>(true);
  ASSERT_NE(guide, nullptr);
  s.Tap(*s.scene.Find("Battle Canvas/Start Wawe Button"));
  s.Step(120);
  ASSERT_TRUE(s.controller->isGameMode);

  s.Tap(*s.scene.Find("Slot Canvas/Slot 0/Button"));
  ASSERT_TRUE(guide->IsAimingStepOpen());
  // With these ten frames about 14 have passed since the touch, under a quarter of a second, so
  // the arrow is still within its first half second.
  s.Step(10);
  EXPECT_TRUE(guide->arrow->activeInHierarchy()) << "the arrow's first half second";
  s.Keep("guide-aiming.png");
  s.TapAt(s.Screen({3, -2}));
  ASSERT_FALSE(guide->IsAimingStepOpen());

  for (int i = 0; i < 60 * 20 && !guide->IsAbilityStepOpen(); ++i) s.Step();
  ASSERT_TRUE(guide->IsAbilityStepOpen());
  s.Step(10);
  s.Keep("guide-knight.png");
  s.Tap(guide->knightButton->gameObject());
  s.TapAt(s.Screen({4, -2.4f}));

  // Enemies are felled after each frame, so those that appear later in the battle are hit as well.
  // The limit is 7200 frames, two minutes of game time.
  for (int i = 0; i < 60 * 120 && !(s.controller->isInMenu && s.controller->isSaveable); ++i) {
    s.Step();
    s.FellEnemies();
  }
  ASSERT_TRUE(s.controller->isInMenu);
  s.Step(60 * 6);  // the battle's report clears itself
  auto* upgrader = s.scene.FindObjectOfType<Kestrow::Guide::UpgradeGuide>(true);
  ASSERT_TRUE(upgrader && upgrader->Highlighted());
  s.Keep("guide-slot-focus.png");
  const char* shots[] = {"guide-upgrade.png", "guide-specialize.png", "guide-critical.png"};
  // Each tap on the current highlight has to lead to another one, and the picture shows the state
  // after the tap. The last highlight is tapped after the loop, where no further one is required.
  for (const char* shot : shots) {
    s.Tap(*upgrader->Highlighted());
    s.Step(5);
    ASSERT_NE(upgrader->Highlighted(), nullptr) << shot;
    s.Keep(shot);
  }
  s.Tap(*upgrader->Highlighted());
  EXPECT_EQ(s.log.Count(engine::LogLevel::Error), 0u);
}
