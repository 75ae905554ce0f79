/*
 * Draws sprites, rectangles and texts through one SDL_Renderer, taking textures from the sprite
 * and text caches. A frame starts with Clear, which also begins the sprite cache's frame, goes on
 * with the draw calls and ends with EndFrame. Draws that would show nothing return before they
 * reach a cache, so they cause no loading or rasterising.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
// Maps 0..1 to 0..255, clamped and rounded to nearest: 0.5 gives 127.5 and so 128.
Uint8 Channel(float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assets)
    : renderer_(renderer), sprites_(renderer, assets / "sprites"), texts_(renderer, assets / "fonts") {
  // This blend mode covers FillRect only; textures carry their own.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

void SdlRenderer::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255);
  SDL_RenderClear(renderer_);
  sprites_.BeginFrame();
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) {
  if (d.dest.width <= 0 || d.dest.height <= 0 || d.tint.a <= 0) return;
  bool flat = d.material == SpriteMaterial::Silhouette;
  SDL_Texture* t = sprites_.Texture(d.sprite, {d.dest.width, d.dest.height}, flat);
  if (!t) return;
  // Colour and alpha mods stay on the texture, which other draws of the same sprite share, so they
  // are set before every copy.
  SDL_SetTextureColorMod(t, Channel(d.tint.r), Channel(d.tint.g), Channel(d.tint.b));
  SDL_SetTextureAlphaMod(t, Channel(d.tint.a));
  SDL_FRect dst{d.dest.x, d.dest.y, d.dest.width, d.dest.height};
  // SDL takes the pivot relative to the top left corner of dst, and the angle in degrees,
  // clockwise.
  SDL_FPoint centre{d.origin.x, d.origin.y};
  int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, nullptr, &dst, double(d.angle), &centre, SDL_RendererFlip(flip));
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  SDL_FRect rect{r.x, r.y, r.width, r.height};
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
  int size = int(std::lround(style.size));
  if (utf8.empty() || size <= 0 || style.color.a <= 0) return;
  // 0 means no wrapping, so a box narrower than one pixel wraps at 1 instead.
  int wrap = style.wrap ? std::max(1, int(box.width)) : 0;
  // Each slot counts halves of the spare room. For a 100 wide box at x = 10 and a 40 wide text,
  // slot 0 gives x = 10, slot 1 gives 40 and slot 2 gives 70.
  int h = HorizontalSlot(style.alignment), v = VerticalSlot(style.alignment);
  SdlTextCache::Rendered text = texts_.Get(style.font, size, utf8, wrap, h);
  if (!text.texture) return;
  SDL_SetTextureColorMod(text.texture, Channel(style.color.r), Channel(style.color.g), Channel(style.color.b));
  SDL_SetTextureAlphaMod(text.texture, Channel(style.color.a));
  // Whole pixels keep the glyphs crisp.
  float x = std::round(box.x + (box.width - float(text.width)) * 0.5f * float(h));
  float y = std::round(box.y + (box.height - float(text.height)) * 0.5f * float(v));
  SDL_FRect dst{x, y, float(text.width), float(text.height)};
  SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
}

Vec2 SdlRenderer::SpriteSize(std::string_view sprite) { return sprites_.NativeSize(sprite); }

// Rounds the size and cuts the width as DrawText does, so a text measured with its box's width
// wraps the same way when drawn. A maxWidth of 0 or less measures it unwrapped.
Vec2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  int size = int(std::lround(style.size));
  if (size <= 0) return {};
  int wrap = style.wrap && maxWidth > 0 ? std::max(1, int(maxWidth)) : 0;
  return texts_.Measure(style.font, size, utf8, wrap);
}

// Call it once per frame: the sprite cache counts idle time and renews its rasterising budget by
// these calls.
void SdlRenderer::EndFrame() {
  sprites_.EndFrame();
  texts_.EndFrame();
}

}  // namespace engine::sdl
