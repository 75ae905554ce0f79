#pragma once
// Text for the SDL renderer, through SDL_ttf. Each distinct text is rendered once, in
// white, into a texture that is tinted at draw time, so a colour fade costs nothing; the
// texture is kept while the text keeps being drawn. Fonts are opened per pixel size.
//
// A text with letters the font does not have is reported once on the console (the letter
// would show as an empty box).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/sdl/SdlSpriteCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class SdlTextCache {
 public:
  SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontsFolder);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  struct Rendered {
    SDL_Texture* texture = nullptr;  // null for an empty text or a failure
    int width = 0, height = 0;
  };
  // `align` is 0 left, 1 centre, 2 right (for wrapped lines); wrapWidth 0 breaks only at "\n".
  Rendered Get(std::string_view font, int pixelSize, std::string_view utf8, int wrapWidth, int align);
  // The size the text would take, without making a texture.
  Vec2 Measure(std::string_view font, int pixelSize, std::string_view utf8, int wrapWidth);

  // Code points of the text the font has no glyph for (all of them when the font cannot be
  // opened); line breaks and tabs are not counted.
  std::vector<char32_t> MissingGlyphs(std::string_view font, std::string_view utf8);
  // Renders the text into a new surface (for tests and tools); free it with SDL_FreeSurface.
  SDL_Surface* RenderSurface(std::string_view font, int pixelSize, std::string_view utf8, int wrapWidth, int align);

  void EndFrame(uint64_t maxIdleFrames = 120);
  size_t textureCount() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture;
    int width, height;
    uint64_t lastUsed;
  };
  TTF_Font* Font(std::string_view font, int pixelSize);
  void CheckGlyphs(std::string_view font, std::string_view utf8);

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::vector<std::string> failedFonts_;
  std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_;
  std::unordered_map<std::string, bool, StringHash, std::equal_to<>> checked_;
  std::string key_;  // scratch, so a lookup does not allocate
  uint64_t frame_ = 0;
};

}  // namespace engine::sdl
