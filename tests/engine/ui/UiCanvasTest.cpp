/*
 * Checks how canvases and groups shape what is drawn, by reading the recorded calls after a frame.
 * The first two tests stay on the screen canvas and cover inherited alpha and an image with no
 * sprite. The last one hangs a world canvas on a moving object's child and checks its place, its
 * draw order among sprites and its answer to a hit test.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestScene.h"

using uitest::UiScene;

TEST(UiCanvasTest, CanvasGroupAlphaMultipliesIntoEverythingBelow) {
  UiScene t;
  engine::GameObject& panel = t.Element("panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  // The icon is a child of the panel that carries the group, so its own alpha of 0.8 times the
  // group's 0.5 gives the 0.4 expected below.
  engine::GameObject& icon = t.Element("icon", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {64, 64}, &panel);
  auto& image = icon.AddComponent<engine::Image>();
  image.sprite = "ui/icon_coin.svg";
  image.color = {1, 1, 1, 0.8f};
  group.alpha = 0.5f;
  t.Frame();
  EXPECT_FLOAT_EQ(t.renderer.FindSprite("ui/icon_coin.svg")->color.a, 0.4f);
  group.alpha = 0;  // a faded-out screen draws nothing at all
  t.Frame();
  EXPECT_EQ(t.renderer.FindSprite("ui/icon_coin.svg"), nullptr);
}

TEST(UiCanvasTest, ImageWithoutSpriteIsAPlainRectangle) {
  UiScene t;
  engine::GameObject& o = t.Element("fader", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  o.AddComponent<engine::Image>().color = engine::Color::Black();
  t.Frame();
  ASSERT_EQ(t.renderer.calls().size(), 1u);
  EXPECT_EQ(t.renderer.calls()[0].kind, engine::RecordingRenderer::Kind::Rect);
  // Anchors at opposite corners with a zero size delta make the element exactly as large as its
  // parent, here the full 1920x1080 canvas.
  EXPECT_EQ(t.renderer.calls()[0].rect, (engine::Rect{0, 0, 1920, 1080}));
}

TEST(UiCanvasTest, WorldCanvasFollowsItsUnitAndSortsAmongTheSprites) {
  UiScene t;
  engine::GameObject& enemy = t.scene.CreateObject("enemy");
  enemy.transform().SetPosition({2, 1});
  auto& body = enemy.AddComponent<engine::SpriteRenderer>();
  body.sprite = "goblin";
  body.SetSortingLayer("Enemy", 0);
  engine::GameObject& barObject = t.scene.CreateObject("bar", &enemy);
  // The enemy is at (2, 1) and the bar one unit above it, so the canvas centre is at (2, 2) in the
  // world. With y flipped on screen, that is 960 + 192 = 1152 and 540 - 192 = 348.
  barObject.transform().SetLocalPosition({0, 1});
  auto& canvas = barObject.AddComponent<engine::Canvas>();
  canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
  canvas.size = {1, 0.2f};
  canvas.sortingLayer = "Enemy";
  // Between the goblin's 0 and the smoke's 2 in the same layer, so both bar rectangles must be
  // drawn after the goblin and before the smoke.
  canvas.sortingOrder = 1;
  // No fillRect is set, so the slider draws two rectangles itself, which brings the total to four
  // calls.
  barObject.AddComponent<engine::Slider>().SetValue(1);
  engine::GameObject& behind = t.scene.CreateObject("behind");
  auto& other = behind.AddComponent<engine::SpriteRenderer>();
  other.sprite = "smoke";
  other.SetSortingLayer("Enemy", 2);
  t.Frame();
  const auto& calls = t.renderer.calls();
  ASSERT_EQ(calls.size(), 4u);  // goblin, bar back, bar fill, smoke
  EXPECT_EQ(calls[0].name, "goblin");
  EXPECT_EQ(calls[1].kind, engine::RecordingRenderer::Kind::Rect);
  EXPECT_EQ(calls[3].name, "smoke");
  // 1 x 0.2 units centred one unit above the enemy, at 96 pixels per unit.
  const float ppu = 96;
  EXPECT_NEAR(calls[1].rect.width, ppu, 0.01f);
  EXPECT_NEAR(calls[1].rect.height, 0.2f * ppu, 0.01f);
  EXPECT_NEAR(calls[1].rect.center().x, 960 + 2 * ppu, 0.01f);
  EXPECT_NEAR(calls[1].rect.center().y, 540 - 2 * ppu, 0.01f);
  // World canvases never take touches: the bar does not shield the enemy.
  EXPECT_EQ(t.scene.System<engine::UiSystem>().HitTest(calls[1].rect.center()), nullptr);
}
