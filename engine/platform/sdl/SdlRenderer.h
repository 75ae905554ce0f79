#pragma once
// The Renderer of the game window (or of an off-screen surface), on SDL_Renderer: sprites
// from assets/sprites/ through SDL2_image, texts from assets/fonts/ through SDL2_ttf.
#include <filesystem>

#include "engine/platform/sdl/SdlSpriteCache.h"
#include "engine/platform/sdl/SdlTextCache.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace engine::sdl {

class SdlRenderer : public Renderer {
 public:
  // `assets` is the content folder (sprites/ and fonts/ below it). The SDL_Renderer must
  // outlive this object.
  SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assets);

  Vec2 OutputSize() const override;
  void Clear(Color color) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void FillRect(const Rect& rect, Color color) override;
  void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) override;
  Vec2 SpriteSize(std::string_view sprite) override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) override;

  // After the frame is shown: lets the caches release what was not drawn for a while.
  void EndFrame();

  SdlSpriteCache& sprites() { return sprites_; }
  SdlTextCache& texts() { return texts_; }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  SDL_Renderer* renderer_;
  SdlSpriteCache sprites_;
  SdlTextCache texts_;
};

}  // namespace engine::sdl
