/*
 * Checks the conversion between screen pixels, with y running down from the top-left corner, and
 * world units, with y running up around the camera, and then which camera a scene treats as its
 * main one. The tests use the camera of the shared render scene and, where drawing matters, read
 * what the recording renderer received.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderTestScene.h"

using engine::Camera;
using engine::Vec2;
using rendertest::RenderScene;

TEST(CameraTest, ScreenAndWorldPointsRoundTripOnEveryAspect) {
  struct Case {
    int width, height;
    float halfWidth;  // world units from the centre to the screen's side
  };
  // The visible height stays 11.25 units and the width follows the aspect: 2520 / 1080 * 11.25 =
  // 26.25, half of which is 13.125. The first and last sizes share one aspect, hence the same 10.
  for (Case c : {Case{1920, 1080, 10}, Case{2520, 1080, 13.125f}, Case{1280, 720, 10}}) {
    RenderScene t(c.width, c.height);
    Camera& cam = *t.camera->GetComponent<Camera>();
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The screen's corners: top-left is (-w, +5.625), bottom-right (+w, -5.625).
    Vec2 topLeft = cam.ScreenToWorldPoint({0, 0});
    Vec2 bottomRight = cam.ScreenToWorldPoint({float(c.width), float(c.height)});
    EXPECT_NEAR(topLeft.x, -c.halfWidth, 1e-4f);
    EXPECT_NEAR(topLeft.y, 5.625f, 1e-4f);
    EXPECT_NEAR(bottomRight.x, c.halfWidth, 1e-4f);
    EXPECT_NEAR(bottomRight.y, -5.625f, 1e-4f);
    for (Vec2 p : {Vec2{-8, -3.5f}, Vec2{3.25f, 1}, Vec2{0, 0}}) {
      Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-4f);
      EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
  }
}

TEST(CameraTest, MovingTheCameraShiftsTheViewForShakes) {
  RenderScene t;
  Camera& cam = *t.camera->GetComponent<Camera>();
  Vec2 before = cam.WorldToScreenPoint({0, 0});
  t.camera->transform().SetPosition({0.5f, -0.25f});
  Vec2 after = cam.WorldToScreenPoint({0, 0});
  const float ppu = 1080 / 11.25f;
  EXPECT_NEAR(after.x - before.x, -0.5f * ppu, 1e-3f);
  EXPECT_NEAR(after.y - before.y, -0.25f * ppu, 1e-3f);  // camera down: the world moves up on screen

  t.Sprite("s", "s");
  t.Frame();
  // This is the left edge: 960 for the centre, less 48 for half of a 100-pixel picture, less 48
  // for the camera's move, so 864.
  EXPECT_NEAR(t.renderer.FindSprite("s")->rect.x, 960 - 50 * ppu / 100 - 0.5f * ppu, 1e-3f);
}

TEST(CameraTest, MainCameraIsTheOneTaggedMainCamera) {
  RenderScene t;
  engine::GameObject& other = t.scene.CreateObject("Minimap");
  Camera& minimap = other.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(t.scene), t.camera->GetComponent<Camera>());
  t.camera->SetActive(false);
  // With the tagged camera inactive, the remaining untagged one takes over.
  EXPECT_EQ(Camera::main(t.scene), &minimap);
  minimap.backgroundColor = {0.2f, 0.3f, 0.4f, 1};
  t.Frame();
  EXPECT_EQ(t.renderer.clearColor(), minimap.backgroundColor);
}
