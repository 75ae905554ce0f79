#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/Control/TowerControl.h"
#include "game/GameTypes.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/ShopPanel.h"
#include "platform/MainSceneOnScreen.h"
#include "platform/PlatformTestSupport.h"

namespace {

void Tap(engine::Scene& scene, const std::string& path) {
  engine::GameObject* o = scene.Find(path);
  ASSERT_NE(o, nullptr) << path;
  engine::Vec2 at = o->GetComponent<engine::RectTransform>()->ScreenRect().center();
  auto& input = scene.System<engine::Input>();
  input.QueueTouchDown(5, at);
  scene.Step(1.0f / 60);
  input.QueueTouchUp(5, at);
  for (int i = 0; i < 10; ++i) scene.Step(1.0f / 60);
}

// KESTROW_SHOT_DIR keeps the pictures for a look.
void Keep(const platformtest::Offscreen& o, const char* name) {
  const char* dir = std::getenv("KESTROW_SHOT_DIR");
  if (!dir) return;
  std::string error;
  EXPECT_TRUE(o.display->SaveScreenshot(std::string(dir) + "/" + name, error)) << error;
}

}  // namespace

// The shop as a phone shows it (844 x 390): a touch on a slot opens the list of its kind, and on
// an occupied slot the buying panel over it; every picture and text they name draws.
TEST(SdlRenderTest, TheShopOpensFromTheSlotsAtPhoneSize) {
  engine::RegisterRenderTypes();
  engine::RegisterUiTypes();
  engine::RegisterAudioTypes();
  engine::RegisterPhysicsTypes();
  Kestrow::RegisterGameTypes();
  engine::AssetDatabase db;
  ASSERT_TRUE(db.LoadFolder(KESTROW_ASSETS_DIR)) << db.ErrorReport();
  const int w = 844, h = 390;
  platformtest::Offscreen o(w, h);
  engine::LogCapture log;
  engine::Scene scene;
  ASSERT_TRUE(platformtest::LoadMainSceneOnScreen(db, scene, o, w, h));
  for (int i = 0; i < 180; ++i) scene.Step(1.0f / 60);

  // The fixture slot is open, as the tower opens it at level 3.
  scene.FindWithTag("Tower")->GetComponent<Kestrow::Control::TowerControl>()->RestoreFromJToken(
      engine::Json{{"buttonAmount", 4}});
  scene.Step(1.0f / 60);
  Tap(scene, "Slot Canvas/Slot 3");
  EXPECT_NE(scene.Find("Shop Canvas/Shop Panel/FixtureShop Panel"), nullptr) << "an empty fixture slot opens the fixtures";
  Keep(o, "shop-fixtures.png");

  Tap(scene, "Slot Canvas/Slot 0");
  EXPECT_NE(scene.Find("Shop Canvas/Shop Panel/EntShop Panel"), nullptr);
  EXPECT_EQ(scene.Find("Shop Canvas/Shop Panel/FixtureShop Panel"), nullptr) << "one list at a time";
  auto* panel = scene.FindWithTag("BuyingInfoPanel")->GetComponent<Kestrow::UI::BuyingInfoPanel>();
  ASSERT_TRUE(panel->IsOpen()) << "an occupied slot opens its character";
  EXPECT_EQ(panel->nameText->text, "Flame Ent");
  EXPECT_NE(scene.Find("Shop Canvas/BuyingInfoPanel/Focus"), nullptr) << "the screen behind is dimmed";
  const platformtest::Rgba dimmed = o.Pixel(30, 110);  // sky beside the tower, behind the panel
  Keep(o, "buying-panel.png");
  // The frame is drawn over the battlefield: its middle is not sky.
  platformtest::Rgba middle = o.Pixel(w / 2, h / 2);
  EXPECT_FALSE(middle.b > middle.r + 40) << "the panel covers the middle of the screen";

  Tap(scene, "Shop Canvas/BuyingInfoPanel/Frame/Quit Button");
  EXPECT_FALSE(panel->IsOpen());
  const platformtest::Rgba clear = o.Pixel(30, 110);
  EXPECT_LT(dimmed.b, clear.b - 40) << "the open panel dims the screen behind it";
  Keep(o, "shop-ents.png");

  // Late in a campaign (wave 41) every card is open: each page of the list draws its cards, and
  // the last page has no way further.
  auto* controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
  controller->RestoreFromJToken(engine::Json{{"spawnerIndex", 40}});
  auto* list = scene.FindWithTag("EntShop Panel")->GetComponent<Kestrow::UI::ShopPanel>();
  list->ShowPage(0);
  scene.Step(1.0f / 60);
  ASSERT_GT(list->PageCount(), 1);
  for (int page = 1; page <= list->PageCount(); ++page) {
    EXPECT_EQ(list->currentPage, page - 1);
    Keep(o, ("shop-ents-page-" + std::to_string(page) + ".png").c_str());
    if (page < list->PageCount()) Tap(scene, "Shop Canvas/Shop Panel/EntShop Panel/Next Page");
  }
  EXPECT_EQ(scene.Find("Shop Canvas/Shop Panel/EntShop Panel/Next Page"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << (log.entries().empty() ? "" : log.entries()[0].message);
}
