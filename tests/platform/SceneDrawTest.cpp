#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "platform/MainSceneOnScreen.h"
#include "platform/PlatformTestSupport.h"

// The authored main scene, drawn for real at the narrowest and the widest screens the game
// supports: every sprite and font it names loads, and the picture is not blank.
TEST(SdlRenderTest, MainSceneDrawsAt16By9And21By9) {
  engine::RegisterRenderTypes();
  engine::RegisterUiTypes();
  engine::RegisterAudioTypes();
  engine::RegisterPhysicsTypes();
  Kestrow::RegisterGameTypes();
  engine::AssetDatabase db;
  ASSERT_TRUE(db.LoadFolder(KESTROW_ASSETS_DIR)) << db.ErrorReport();
  for (auto [w, h] : {std::pair{640, 360}, std::pair{840, 360}}) {
    SCOPED_TRACE(w);
    platformtest::Offscreen o(w, h);
    engine::LogCapture log;
    engine::Scene scene;
    ASSERT_TRUE(platformtest::LoadMainSceneOnScreen(db, scene, o, w, h));
    // The screen fades in over its first seconds (real time): draw a frame after it.
    for (int i = 0; i < 180; ++i) scene.Step(1.0f / 60);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // Sky at the top, grass and earth at the bottom, both edges drawn.
    platformtest::Rgba sky = o.Pixel(w / 2, h / 3), ground = o.Pixel(w / 2, h - 5);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(ground.r, ground.b);
    EXPECT_GT(o.Ink(0, 0, 4, h, {0, 0, 0, 255}), h * 3);
    EXPECT_GT(o.Ink(w - 4, 0, 4, h, {0, 0, 0, 255}), h * 3);
  }
}
