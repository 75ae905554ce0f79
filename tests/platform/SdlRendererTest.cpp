#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlSpriteCache.h"
#include "platform/PlatformTestSupport.h"

using engine::Color;
using engine::SpriteDraw;
using engine::SpriteMaterial;
using platformtest::Offscreen;
using platformtest::Rgba;

namespace {
SpriteDraw Coin(float x, float y, float size) {
  SpriteDraw d;
  d.sprite = "ui/icon_coin.svg";
  d.dest = {x, y, size, size};
  d.origin = {size / 2, size / 2};
  return d;
}
}  // namespace

TEST(SdlRenderTest, ReadsTheSizeOfAnSvg) {
  float w = 0, h = 0;
  EXPECT_TRUE(engine::sdl::ReadSvgSize(R"(<?xml version="1.0"?><svg xmlns="x" width="2560" height='1350px'>)", w, h));
  EXPECT_FLOAT_EQ(w, 2560);
  EXPECT_FLOAT_EQ(h, 1350);
  EXPECT_FALSE(engine::sdl::ReadSvgSize(R"(<svg viewBox="0 0 10 10">)", w, h));
  Offscreen o;
  EXPECT_EQ(o.renderer->SpriteSize("tower/tower.svg"), (engine::Vec2{260, 560}));
}

TEST(SdlRenderTest, DrawsSvgSpritesAndRasterisesNearbySizesOnce) {
  Offscreen o;
  o.renderer->Clear(Color::Black());
  o.renderer->DrawSprite(Coin(10, 10, 120));
  Rgba centre = o.Pixel(70, 70);
  EXPECT_GT(centre.r, 150);  // a golden coin
  EXPECT_GT(centre.g, 100);
  EXPECT_LT(centre.b, 120);
  EXPECT_GT(o.Ink(10, 10, 120, 120, {0, 0, 0, 255}), 120 * 120 / 2);
  o.renderer->DrawSprite(Coin(150, 10, 128));  // same quarter octave: same texture
  EXPECT_EQ(o.renderer->sprites().textureCount(), 1u);
  o.renderer->DrawSprite(Coin(150, 10, 40));
  EXPECT_EQ(o.renderer->sprites().textureCount(), 2u);
}

TEST(SdlRenderTest, SilhouetteAndTintColourThePicture) {
  Offscreen o;
  o.renderer->Clear(Color::Black());
  SpriteDraw flat = Coin(0, 0, 100);
  flat.material = SpriteMaterial::Silhouette;
  flat.tint = {1, 0, 0, 1};
  o.renderer->DrawSprite(flat);
  Rgba inside = o.Pixel(50, 50);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  EXPECT_EQ(inside.b, 0);
  Rgba corner = o.Pixel(1, 1);  // outside the round coin
  EXPECT_EQ(corner.r + corner.g + corner.b, 0);

  SpriteDraw plain = Coin(150, 0, 100);
  o.renderer->DrawSprite(plain);
  SpriteDraw dark = Coin(150, 0, 100);
  Rgba bright = o.Pixel(200, 50);
  dark.tint = {0.5f, 0.5f, 0.5f, 1};
  o.renderer->DrawSprite(dark);
  Rgba dim = o.Pixel(200, 50);
  EXPECT_NEAR(dim.r, bright.r / 2, 2);
  EXPECT_NEAR(dim.g, bright.g / 2, 2);
}

TEST(SdlRenderTest, MissingOrUnsafeSpritesDrawNothingAndSayWhyOnce) {
  Offscreen o;
  engine::LogCapture log;
  o.renderer->Clear(Color::Black());
  SpriteDraw d = Coin(0, 0, 50);
  d.sprite = "enemies/nobody.svg";
  o.renderer->DrawSprite(d);
  o.renderer->DrawSprite(d);
  d.sprite = "../project.json";
  o.renderer->DrawSprite(d);
  EXPECT_EQ(o.Ink(0, 0, 50, 50, {0, 0, 0, 255}), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains("nobody.svg"));
  EXPECT_TRUE(log.Contains("not a plain path"));
  EXPECT_EQ(o.renderer->SpriteSize("enemies/nobody.svg"), (engine::Vec2{0, 0}));
}

namespace {
// The pixel size of the texture the cache hands out for drawing `sprite` at `drawn`.
std::pair<int, int> RasterSize(engine::sdl::SdlSpriteCache& cache, const char* sprite, engine::Vec2 drawn) {
  int w = 0, h = 0;
  if (SDL_Texture* t = cache.Texture(sprite, drawn, false)) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return {w, h};
}
}  // namespace

// Each frame rasterises a bounded number of full-size pixels: past the budget a sprite is drawn from
// a stand-in (a quarter-size preview, or a size it already has) until a later frame makes its own.
TEST(SdlRenderTest, RasterisingPastTheFrameBudgetDrawsStandInsUntilALaterFrame) {
  Offscreen o;
  engine::sdl::SdlSpriteCache& cache = o.renderer->sprites();
  using Size = std::pair<int, int>;
  // sky.svg is 2560x1350: drawn 2048 wide it is 2.2 million pixels, more than a frame's budget.
  const engine::Vec2 wide{2048, 1080};
  ASSERT_GT(2048 * 1080, engine::sdl::SdlSpriteCache::kRasterPixelsPerFrame);

  // Too big for any frame: a preview first, the full size alone in the next frame.
  EXPECT_EQ(RasterSize(cache, "backgrounds/sky.svg", wide), (Size{512, 270}));
  cache.EndFrame();
  EXPECT_EQ(RasterSize(cache, "backgrounds/sky.svg", wide), (Size{2048, 1080}));
  EXPECT_EQ(cache.textureCount(), 1u) << "the preview goes once the full size is there";

  // That frame's budget is spent: a new sprite gets a preview, and a new size of the sky the
  // raster it has; both get their own in the next frame.
  EXPECT_EQ(RasterSize(cache, "ui/icon_coin.svg", {128, 128}), (Size{32, 32}));
  EXPECT_EQ(RasterSize(cache, "backgrounds/sky.svg", {1024, 540}), (Size{2048, 1080}));
  cache.EndFrame();
  EXPECT_EQ(RasterSize(cache, "ui/icon_coin.svg", {128, 128}), (Size{128, 128}));
  EXPECT_EQ(RasterSize(cache, "backgrounds/sky.svg", {1024, 540}), (Size{1024, 540}));
  EXPECT_EQ(cache.textureCount(), 3u);  // the coin, and the sky at two sizes

  // Small sprites fit the budget together, all at full size in one frame.
  cache.EndFrame();
  EXPECT_EQ(RasterSize(cache, "ui/icon_coin.svg", {64, 64}), (Size{64, 64}));
  EXPECT_EQ(RasterSize(cache, "tower/tower.svg", {238, 512}), (Size{238, 512}));
}
