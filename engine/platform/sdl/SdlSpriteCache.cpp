/*
 * Turns sprite files into textures and keeps them for reuse. Load reads a file once and keeps its
 * encoded bytes and native size; Texture then looks for a raster of the wanted size and silhouette
 * flag, or has AddRaster decode those bytes into a new one. SVGs are rasterised near their drawn
 * size under a per-frame pixel budget, other images at their native size. The cache owns the
 * textures, and both Texture and EndFrame may destroy some, so callers should ask again for each
 * draw.
 */
#include "engine/platform/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/ContentFile.h"

namespace engine::sdl {

namespace {
constexpr int kMaxRasterSide = 4096;

// Finds name="value" inside a tag and accepts only a number above 0; a unit after it is ignored,
// so "24px" gives 24. `out` is written only on success.
bool ReadAttribute(std::string_view tag, std::string_view name, float& out) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    // A match must start a word: looking for width skips the one inside stroke-width and searches
    // on.
    bool boundary = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r';
    size_t eq = at + name.size();
    while (eq < tag.size() && tag[eq] == ' ') ++eq;
    if (boundary && eq < tag.size() && tag[eq] == '=') {
      size_t q = tag.find_first_of("\"'", eq);
      if (q == std::string_view::npos) return false;
      std::string value(tag.substr(q + 1, tag.find(tag[q], q + 1) - q - 1));
      char* end = nullptr;
      float v = std::strtof(value.c_str(), &end);
      if (end == value.c_str() || !(v > 0)) return false;
      out = v;
      return true;
    }
    at += name.size();
  }
  return false;
}
}  // namespace

// Looks only inside the opening svg tag, so the sizes of inner shapes do not count. `width` may
// already be set when the height is missing, so use both only when this returns true.
bool ReadSvgSize(std::string_view svg, float& width, float& height) {
  size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return false;
  size_t end = svg.find('>', start);
  std::string_view tag = svg.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  return ReadAttribute(tag, "width", width) && ReadAttribute(tag, "height", height);
}

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

SdlSpriteCache::~SdlSpriteCache() {
  // Destroying an SDL renderer destroys its textures too, so the renderer must still exist here.
  for (auto& [name, e] : entries_)
    for (Raster& r : e.rasters) SDL_DestroyTexture(r.texture);
}

SdlSpriteCache::Entry* SdlSpriteCache::Load(std::string_view sprite) {
  auto it = entries_.find(sprite);
  if (it != entries_.end()) return it->second.failed ? nullptr : &it->second;
  Entry& e = entries_[std::string(sprite)];
  // Marked as failed until everything below has worked: each early return leaves the entry that
  // way, and later calls give null without reading the file or logging again.
  e.failed = true;
  if (!IsPlainContentPath(sprite)) {
    LogError("sprite '", sprite, "' is not a plain path inside sprites/");
    return nullptr;
  }
  std::optional<std::string> bytes = ReadContentFile(folder_ / std::string(sprite));
  if (!bytes) {
    LogError("cannot read sprite '", sprite, "'");
    return nullptr;
  }
  // Kept for the entry's life, since each new raster is decoded from these bytes and
  // SDL_RWFromConstMem reads them in place without a copy.
  e.bytes = std::move(*bytes);
  std::string lower(sprite);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  e.svg = lower.ends_with(".svg");
  float w = 0, h = 0;
  if (e.svg && ReadSvgSize(e.bytes, w, h)) {
    e.nativeSize = {w, h};
  } else {
    // Other images, and SVGs whose tag gives no usable size, are decoded once just to learn their
    // size.
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), int(e.bytes.size()));
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) {
      LogError("cannot load sprite '", sprite, "': ", IMG_GetError());
      return nullptr;
    }
    e.nativeSize = {float(s->w), float(s->h)};
    SDL_FreeSurface(s);
  }
  e.failed = false;
  return &e;
}

Vec2 SdlSpriteCache::NativeSize(std::string_view sprite) {
  Entry* e = Load(sprite);
  return e ? e->nativeSize : Vec2{};
}

SDL_Surface* SdlSpriteCache::Rasterise(Entry& e, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), int(e.bytes.size()));
  SDL_Surface* s = e.svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
  // Neither loader closes the stream here, so this is its one close, whether decoding worked or
  // not.
  SDL_RWclose(rw);
  return s;
}

// Makes a new surface with white pixels and the original alpha; the caller still owns the one
// passed in. White times the colour mod is the tint itself, so the shape is drawn in one flat
// colour.
SDL_Surface* SdlSpriteCache::MakeSilhouette(SDL_Surface* surface) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, which may be larger than width * 4.
    auto* row = static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    for (int x = 0; x < s->w; ++x) {
      uint8_t* p = row + size_t(x) * 4;
      p[0] = p[1] = p[2] = 255;  // RGBA32 is byte order R, G, B, A on every platform
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

SDL_Texture* SdlSpriteCache::Texture(std::string_view sprite, Vec2 drawn, bool silhouette) {
  Entry* e = Load(sprite);
  if (!e) return nullptr;
  int width = int(e->nativeSize.x), height = int(e->nativeSize.y);
  if (e->svg) {
    // Rasterise at the drawn size, rounded up to the next quarter octave of the longer side.
    float longest = std::max(std::fabs(drawn.x), std::fabs(drawn.y));
    float native = std::max(e->nativeSize.x, e->nativeSize.y);
    if (longest < 1) longest = 1;
    // Steps keep a slowly growing sprite from needing a new raster at every size. For a longest
    // side of 100, log2 is about 6.64, times 4 is 26.6, rounded up to 27, and 2^(27/4) is about
    // 107.6. A 50x25 sprite then gets a 108x54 raster.
    float stepped = std::exp2(std::ceil(std::log2(longest) * 4) / 4);
    stepped = std::min(stepped, float(kMaxRasterSide));
    float scale = stepped / native;
    width = std::max(1, int(std::lround(e->nativeSize.x * scale)));
    height = std::max(1, int(std::lround(e->nativeSize.y * scale)));
  }
  for (Raster& r : e->rasters)
    if (r.width == width && r.height == height && r.silhouette == silhouette && !r.preview) {
      r.lastUsed = frame_;
      return r.texture;
    }

  // Over budget, the sprite is drawn from the largest raster of it there is (a preview or another
  // size), else from a new preview, and asks for its full size again when it is drawn next frame.
  // A sprite larger than the whole budget gets it in a frame that has rasterised nothing else,
  // once a stand-in has shown it.
  Raster* stand = nullptr;
  for (Raster& r : e->rasters)
    if (r.silhouette == silhouette && (!stand || r.width * r.height > stand->width * stand->height)) stand = &r;
  const int64_t pixels = int64_t(width) * height;
  // With half the budget spent, a sprite needing three quarters of it has to wait, while at the
  // start of a frame it is rasterised at once.
  if (e->svg && rasterisedThisFrame_ + pixels > kRasterPixelsPerFrame && (rasterisedThisFrame_ > 0 || !stand)) {
    if (stand) {
      stand->lastUsed = frame_;
      return stand->texture;
    }
    // A quarter of each side is about a sixteenth of the pixels: 400x200 gets a 100x50 preview.
    return AddRaster(*e, sprite, std::max(1, width / 4), std::max(1, height / 4), silhouette, true);
  }
  rasterisedThisFrame_ += pixels;
  SDL_Texture* texture = AddRaster(*e, sprite, width, height, silhouette, false);
  // The full raster replaces the previews of the same kind; if making it failed, they stay.
  if (texture)
    std::erase_if(e->rasters, [&](const Raster& r) {
      if (!r.preview || r.silhouette != silhouette) return false;
      SDL_DestroyTexture(r.texture);
      return true;
    });
  return texture;
}

SDL_Texture* SdlSpriteCache::AddRaster(Entry& e, std::string_view sprite, int width, int height, bool silhouette,
                                       bool preview) {
  SDL_Surface* surface = Rasterise(e, width, height);
  if (!surface) {
    LogError("cannot rasterise sprite '", sprite, "': ", IMG_GetError());
    // Load gives null for this sprite from now on, so a file that cannot be decoded is not tried
    // again at every draw.
    e.failed = true;
    return nullptr;
  }
  if (silhouette) {
    SDL_Surface* flat = MakeSilhouette(surface);
    SDL_FreeSurface(surface);
    surface = flat;
    if (!surface) return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    LogError("cannot make a texture of sprite '", sprite, "': ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Stamped with the current frame, so a new raster starts with no idle time.
  e.rasters.push_back({width, height, silhouette, texture, frame_, preview});
  return texture;
}

// Sweeps only every 60th frame, so a raster can outlive its limit by a while. With a limit of 100,
// one last used in frame 30 survives the sweep at 120 (90 idle) and goes at 180 (150 idle). The
// entry and its bytes stay, so drawing the sprite again needs no file access.
void SdlSpriteCache::EndFrame(uint64_t maxIdleFrames) {
  ++frame_;
  rasterisedThisFrame_ = 0;
  if (frame_ % 60 != 0) return;
  for (auto& [name, e] : entries_)
    std::erase_if(e.rasters, [&](const Raster& r) {
      if (frame_ - r.lastUsed <= maxIdleFrames) return false;
      SDL_DestroyTexture(r.texture);
      return true;
    });
}

size_t SdlSpriteCache::textureCount() const {
  size_t n = 0;
  for (const auto& [name, e] : entries_) n += e.rasters.size();
  return n;
}

}  // namespace engine::sdl
