#pragma once
// Sprite textures for the SDL renderer. An SVG is rasterised at the size it is drawn at,
// rounded up to a step of a quarter octave, so vector art stays sharp at any screen size
// while a sprite that grows or shrinks smoothly is not rasterised again every frame. A
// PNG is loaded once at its own size. The flat-colour silhouette of a sprite is a second
// texture, white where the picture is, tinted at draw time.
//
// Rasterising is the costly part of a first frame (a phone's screen at 3x is three million pixels
// per full-screen layer), so each frame rasterises at most kRasterPixelsPerFrame pixels at full
// size. A sprite that finds the budget spent is drawn from a raster it has at another size, or
// from a preview rasterised at a quarter of the size each way, and gets its own raster in a later
// frame; the preview goes once it has. A sprite larger than the whole budget takes a frame of
// its own. The count is in pixels, not time, so a run with fixed frames draws the same pictures
// every time.
//
// Textures not drawn for a while are released.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine::sdl {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class SdlSpriteCache {
 public:
  SdlSpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesFolder);
  ~SdlSpriteCache();
  SdlSpriteCache(const SdlSpriteCache&) = delete;
  SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

  // The sprite's own size in pixels; {0, 0} when it cannot be loaded.
  Vec2 NativeSize(std::string_view sprite);
  // A texture good for drawing the sprite at about this many pixels; null when it cannot
  // be loaded.
  SDL_Texture* Texture(std::string_view sprite, Vec2 drawnSize, bool silhouette);

  // Full-size pixels one frame may rasterise (a larger sprite takes a frame to itself).
  static constexpr int64_t kRasterPixelsPerFrame = 1'000'000;

  // A new picture starts (the renderer is cleared): the rasterising budget is whole again.
  void BeginFrame() { rasterisedThisFrame_ = 0; }
  // Call once per frame: releases textures unused for `maxIdleFrames` frames.
  void EndFrame(uint64_t maxIdleFrames = 600);
  size_t textureCount() const;

  // Turns a surface into its silhouette: every pixel white, alpha kept. Converts the
  // surface to 32-bit RGBA first; returns the new surface (the input is not freed).
  static SDL_Surface* MakeSilhouette(SDL_Surface* surface);

 private:
  struct Raster {
    int width, height;
    bool silhouette;
    SDL_Texture* texture;
    uint64_t lastUsed;
    bool preview = false;  // a stand-in until a full-size raster is made
  };
  struct Entry {
    bool failed = false;
    bool svg = false;
    std::string bytes;  // the file, kept so an SVG can be rasterised again at another size
    Vec2 nativeSize;
    std::vector<Raster> rasters;
  };

  Entry* Load(std::string_view sprite);
  SDL_Surface* Rasterise(Entry& e, int width, int height);
  // Rasterises `e` at this size into a new texture kept in e.rasters; null on failure.
  SDL_Texture* AddRaster(Entry& e, std::string_view sprite, int width, int height, bool silhouette, bool preview);

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_;
  uint64_t frame_ = 0;
  int64_t rasterisedThisFrame_ = 0;  // full-size pixels
};

// Reads width and height from an SVG's root element ("2560", "1350px"); false when absent.
bool ReadSvgSize(std::string_view svg, float& width, float& height);

}  // namespace engine::sdl
