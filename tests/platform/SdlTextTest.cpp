/*
 * Checks text drawing through SDL with the bundled DejaVu fonts, from glyph lookup to pixels on an
 * offscreen target. The tests go from the inside out: first whether the font has the glyphs, then
 * the ink of single rendered letters, then measuring and drawing a whole line, and last how colour
 * is applied. Each test builds its own Offscreen, so the texture count in the last one includes
 * nothing drawn by the others.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "platform/PlatformTestSupport.h"

using engine::Color;
using engine::TextAnchor;
using engine::TextStyle;
using platformtest::Offscreen;

namespace {
const char* const kTurkish = "Dalga 3 — Başla! İğne ışık Şeker";

// Opaque-ish pixels of a rendered text surface.
int Coverage(SDL_Surface* s) {
  // After conversion to RGBA32 the alpha is byte 3 of every pixel, whatever format the renderer
  // returned. Rows are stepped by pitch, not by width * 4, because they may be padded: with a
  // pitch of 512, pixel (2, 1) has its alpha at 512 + 8 + 3 = 523.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  int n = 0;
  for (int y = 0; y < c->h; ++y)
    for (int x = 0; x < c->w; ++x)
      n += static_cast<const Uint8*>(c->pixels)[size_t(y) * size_t(c->pitch) + size_t(x) * 4 + 3] > 128;
  SDL_FreeSurface(c);
  return n;
}
}  // namespace

TEST(SdlTextTest, BundledFontsHaveEveryTurkishLetter) {
  Offscreen o;
  for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    SCOPED_TRACE(font);
    EXPECT_TRUE(o.renderer->texts().MissingGlyphs(font, kTurkish).empty());
    EXPECT_TRUE(o.renderer->texts().MissingGlyphs(font, "ÇĞİÖŞÜ çğıöşü").empty());
  }
  // The check can fail: DejaVu Sans has no Chinese.
  EXPECT_EQ(o.renderer->texts().MissingGlyphs("DejaVuSans.ttf", "a漢字").size(), 2u);
}

TEST(SdlTextTest, TurkishLettersDrawTheirOwnShapes) {
  Offscreen o;
  auto& texts = o.renderer->texts();
  // Each pair differs only in the mark: a dotless ı has less ink than i, İ more than I.
  struct Pair {
    const char* turkish;
    const char* plain;
    bool moreInk;
  };
  for (Pair p : {Pair{"ş", "s", true}, Pair{"ğ", "g", true}, Pair{"ı", "i", false}, Pair{"İ", "I", true},
                 Pair{"Ş", "S", true}}) {
    SCOPED_TRACE(p.turkish);
    SDL_Surface* a = texts.RenderSurface("DejaVuSans.ttf", 64, p.turkish, 0, 0);
    SDL_Surface* b = texts.RenderSurface("DejaVuSans.ttf", 64, p.plain, 0, 0);
    // Coverage reads through the pointer, so a failed render has to stop the test here.
    ASSERT_TRUE(a && b);
    // The margin of 20 pixels keeps a stray difference at the edges from passing as a mark.
    if (p.moreInk) EXPECT_GT(Coverage(a), Coverage(b) + 20);
    else EXPECT_LT(Coverage(a) + 20, Coverage(b));
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
  }
}

TEST(SdlTextTest, TurkishTextIsMeasuredAndDrawnWithoutWarnings) {
  Offscreen o(640, 160);
  engine::LogCapture log;
  TextStyle style;
  style.font = "DejaVuSans.ttf";
  style.size = 28;
  style.alignment = TextAnchor::MiddleCenter;
  engine::Vec2 size = o.renderer->MeasureText(kTurkish, style, 0);
  EXPECT_GT(size.x, 400);
  EXPECT_LT(size.x, 640);
  EXPECT_GT(size.y, 28);
  // Wrapped at half its width it takes two lines.
  engine::Vec2 wrapped = o.renderer->MeasureText(kTurkish, style, size.x / 2 + 20);
  EXPECT_LE(wrapped.x, size.x / 2 + 20);
  // Two lines are about twice as high as one, so 1.5 separates them from a single line.
  EXPECT_GT(wrapped.y, size.y * 1.5f);

  o.renderer->Clear(Color::Black());
  o.renderer->DrawText(kTurkish, {0, 0, 640, 160}, style);
  // Centred: ink around the middle, none at the far edges.
  EXPECT_GT(o.Ink(100, 50, 440, 60, {0, 0, 0, 255}), 1000);
  EXPECT_EQ(o.Ink(0, 0, 40, 160, {0, 0, 0, 255}), 0);
  // Has to come before the next draw, which logs a warning on purpose.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

  o.renderer->DrawText("漢", {0, 0, 100, 100}, style);  // a missing glyph is reported
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no glyph"));
}

TEST(SdlTextTest, TextIsTintedAtDrawTimeFromOneTexture) {
  Offscreen o(200, 100);
  TextStyle style;
  style.font = "DejaVuSans-Bold.ttf";
  style.size = 60;
  style.alignment = TextAnchor::MiddleCenter;
  o.renderer->Clear(Color::Black());
  style.color = {0, 1, 0, 1};
  o.renderer->DrawText("■", {0, 0, 200, 100}, style);
  platformtest::Rgba green = o.Pixel(100, 50);
  style.color = {0, 0, 1, 1};
  o.renderer->DrawText("■", {0, 0, 200, 100}, style);
  // Nothing is cleared in between: the blue square has to cover the green one at the same spot.
  platformtest::Rgba blue = o.Pixel(100, 50);
  EXPECT_GT(green.g, 200);
  EXPECT_LT(green.b, 40);
  EXPECT_GT(blue.b, 200);
  EXPECT_LT(blue.g, 40);
  EXPECT_EQ(o.renderer->texts().textureCount(), 1u);
}
