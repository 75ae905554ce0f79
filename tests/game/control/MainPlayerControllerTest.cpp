// The pointer in world units: through the main camera, nothing without one.
#include <gtest/gtest.h>

#include "game/Control/MainPlayerController.h"
#include "game/ability/AimingWorld.h"

namespace {

// Puts the pointer over known world points and expects the controller to give them back within
// 0.02 units. Each pointer move is followed by a step before it is read. The camera is destroyed
// last because the earlier reads depend on it.
TEST(MainPlayerController, ThePointerIsConvertedThroughTheMainCamera) {
  abilitytest::AimingWorld w;
  auto& player = w.player.AddComponent<Kestrow::Control::MainPlayerController>();
  for (engine::Vec2 world : {engine::Vec2{0, 0}, engine::Vec2{-6.5f, -3}, engine::Vec2{7, 2.5f}}) {
    w.Pointer(world);
    w.Step();
    auto at = player.GetMousePosition();
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, world.x, 0.02f);
    EXPECT_NEAR(at->y, world.y, 0.02f);
  }
  w.scene.Destroy(w.cameraObject);
  w.Step();
  EXPECT_FALSE(player.GetMousePosition().has_value()) << "no camera, no point";
}

}  // namespace
